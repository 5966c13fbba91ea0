/*
 * Plays the bedroom from start to finish in one simulated session: touches are aimed at the drawn
 * images, and simulated time is advanced past each animation before the next touch. The stages
 * must run in order, since each one opens the next: trash, stains, toys, clothes, the aquarium
 * visit, then the two designs. Checks along the way catch a stalled stage early, and the recorded
 * events are searched at the end to prove the sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rooms/bedroom/bed_cleanup.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

// Only the horizontal range 0 to 1096 is tested, so a piece moved past either side counts as gone,
// as does one faded to opacity 0.
bool onScreen(Node* n) {
    Rect b = n->worldBox();
    return n->visibleInTree() && n->opacity() > 0 && !b.empty() && b.x < 1096 && b.x + b.w > 0;
}

// The whole bedroom on a fresh store, touching only what a child sees (hit areas are the real
// images' bounds), with one locked carpet unlocked through the video button on the way.
TEST(BedroomPlaythrough, FreshStoreThroughEveryStageToTheCompletionPanel) {
    Harness h([] { return std::make_unique<TestApp>([] { return Scene_Bed_Cleanup::createScene(); }); });
    // A missing image records a failure but yields the origin, so the run continues without
    // dereferencing null.
    auto at = [&h](const std::string& image) {
        Node* n = h.top(image);
        EXPECT_NE(n, nullptr) << image;
        return n ? n->worldBox().center() : Vec2{};
    };
    auto tap = [&](const std::string& image) { h.tap(at(image)); };
    // A piece lands 0.7 s after the drop, so 0.8 s leaves a margin; the final 2.6 s brings in the
    // next tool or container.
    auto putAway = [&](const std::string& prefix) {
        for (int i = 1; i <= 4; ++i) {
            h.drag(at(prefix + std::to_string(i) + ".png"), at("sr_rect.png"), 12);
            h.seconds(0.8);
        }
        h.seconds(2.6);
    };
    h.seconds(8.7);
    ASSERT_EQ(h.layerClass(), "Scene_Bed_Cleanup");

    putAway("sbc_trash_");
    h.down(at("st_foam_1.png"));
    for (Node* stain : h.find("st_dirt_2.png")) {
        // The centre is taken once, because a finished stain leaves its place. Moves then
        // alternate between x - 5 and x + 5, and the cap of 50 ends the loop if the stain never
        // clears.
        Vec2 c = stain->worldBox().center();
        for (int k = 0; k < 50 && onScreen(stain); ++k) h.move(c + Vec2{k % 2 ? 5.f : -5.f, 0});
    }
    h.up({548, 100});
    for (Node* stain : h.find("st_dirt_2.png")) EXPECT_FALSE(onScreen(stain));
    h.seconds(3.9);
    putAway("sbc_toys_");
    putAway("sbc_cloth_");

    for (Node* cloth : h.find("sbc_cloth_1.png")) ASSERT_FALSE(cloth->visible()) << "the clothes are put away";
    EXPECT_NE(h.top("c_arrow.png"), nullptr) << "the arrow points at the aquarium";
    tap("sbc_aquarium_2.png");
    ASSERT_EQ(h.layerClass(), "Scene_Aquarium");
    h.down(at("st_foam_1.png"));
    Vec2 glass = at("saquarium_dirt.png");
    for (int k = 0; k < 120 && onScreen(h.top("saquarium_dirt.png")); ++k) h.move(glass + Vec2{k % 2 ? 8.f : -8.f, 0});
    h.up({548, 100});
    h.seconds(2.6);
    tap("c_btn_next.png");
    h.frames(1);
    ASSERT_EQ(h.layerClass(), "Scene_Bed_Cleanup");
    h.seconds(2.4);

    tap("sbc_btn_1.png");
    tap("sbc_btn_1_4.png");  // locked: the store popup drops in
    h.seconds(1.2);
    tap("c_btn_store_1.png");
    h.seconds(1.0);  // the video screen pops itself after 0.5 s; the unlock follows 0.3 s later
    // The first tap on this design opened the store popup; this second one, after the unlock, lays
    // the carpet expected below.
    tap("sbc_btn_1_4.png");
    h.seconds(1.2);
    tap("sbc_btn_2.png");
    tap("sbc_btn_2_2.png");
    h.seconds(1.2);
    EXPECT_NE(h.top("sbc_carpet_4.png"), nullptr);
    EXPECT_NE(h.top("sbc_bed_2.png"), nullptr);
    tap("c_btn_next.png");
    h.seconds(4.2);
    tap("c_play_again.png");
    h.seconds(1.2);
    EXPECT_EQ(h.layerClass(), "Scene_Bed_Cleanup");

    const auto& ev = h.events();
    // Each search starts from the previous match, so the chain checks order as well as presence.
    long story = findEvent(ev, 0, isEffect("m_bedroom.mp3"));
    long trash = findEvent(ev, story, isEffect("m_trash.mp3"));
    long brush = findEvent(ev, trash, isEffect("m_brush.mp3"));
    long toy = findEvent(ev, brush, isEffect("m_toy.mp3"));
    long cloth = findEvent(ev, toy, isEffect("m_cloth.mp3"));
    long aquarium = findEvent(ev, cloth, isScene("push", "Scene_Aquarium"));
    long glassSound = findEvent(ev, aquarium, isEffect("m_glass.mp3"));
    long back = findEvent(ev, glassSound, isScene("pop", "Scene_Bed_Cleanup"));
    long video = findEvent(ev, back, isScene("push", "Reward_Video"));
    long unlock = findEvent(ev, video, isStore("bg2", 50));
    long slot3 = findEvent(ev, unlock, isHost("showSlot3"));
    long done = findEvent(ev, slot3, isEffect("m_scene_done.mp3"));
    long replay = findEvent(ev, done, isScene("replace", "Scene_Bed_Cleanup"));
    for (long i : {story, trash, brush, toy, cloth, aquarium, glassSound, back, video, unlock, slot3, done, replay})
        EXPECT_GE(i, 0);
    // One sparkle per trash piece, stain, toy and cloth, the glass, the aquarium's return and the two designs.
    EXPECT_EQ(std::count_if(ev.begin(), ev.end(), isEffect("m_sparking.mp3")), 4 * 4 + 1 + 1 + 2);
    // Zero is the default for both reads, so 50 must really have been stored, while an absent
    // cover1 also passes.
    EXPECT_EQ(h.store().getInt("bg2", 0), 50);
    EXPECT_EQ(h.store().getInt("cover1", 0), 0);
}

}  // namespace
}  // namespace eng::test
