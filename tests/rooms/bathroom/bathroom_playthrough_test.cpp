// The whole bathroom on a fresh store, from the room through the basin and the tub back to the
// room's completion panel, touching only what is drawn: every touch goes to the centre of the
// top-most visible node showing an image, so the hit areas are those of the real artwork.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "rooms/bathroom/bathroom.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

struct Child {
    Harness& h;

    Vec2 at(const std::string& image) {
        Node* n = h.top(image);
        return n ? n->worldBox().center() : Vec2{-1, -1};
    }
    // The visible nodes drawing any of the images, in drawing order.
    std::vector<Node*> all(std::initializer_list<const char*> images) {
        std::vector<Node*> out;
        for (const char* image : images)
            for (Node* n : h.find(image))
                if (n->visibleInTree()) out.push_back(n);
        return out;
    }
    void tap(const std::string& image) { h.tap(at(image)); }
    void germs() {
        for (const char* g : {"st_germs_1.png", "st_germs_2.png", "st_germs_3.png"}) {
            tap(g);
            h.seconds(0.5);
        }
    }
    // Picks the tool up and scrubs each target (found before the first rub) with the finger placed
    // so that the tool's working point lies on the target.
    void scrub(Node* tool, const std::vector<Node*>& targets, Vec2 reach = {0, 0}) {
        ASSERT_NE(tool, nullptr);
        ASSERT_FALSE(targets.empty());
        std::vector<Vec2> places;
        for (Node* t : targets) places.push_back(t->worldBox().center() - reach);
        h.down(tool->worldBox().center());
        for (Vec2 p : places)
            for (int k = 0; k < 120; ++k) h.move(p + Vec2{k % 2 ? 3.f : -3.f, 0});
        h.up(places.back());
    }
    void scrub(const std::string& tool, std::initializer_list<const char*> targets, Vec2 reach = {0, 0}) {
        scrub(h.top(tool), all(targets), reach);
    }
    Node* shower() {
        auto s = all({"st_shower.png", "st_shower_1.png", "st_shower_2.png"});
        return s.empty() ? nullptr : s.back();
    }
};

TEST(BathroomPlaythrough, FreshStoreThroughBasinAndTubToTheCompletionPanel) {
    Harness h([] { return std::make_unique<TestApp>([] { return Scene_Bathroom::createScene(); }); });
    Child c{h};
    const Vec2 duster{-80, 100}, basinDuster{0, 100};

    // The room: story, germs, four stains, two smudges, then the basin picture.
    h.seconds(15);
    c.germs();
    h.seconds(2.6);
    c.scrub("st_foam_1.png", {"st_dirt_1.png", "st_dirt_2.png", "st_dirt_3.png", "st_dirt_4.png"});
    h.seconds(4);
    c.scrub("st_duster.png", {"sbcl_color_1.png", "sbcl_color_2.png"}, duster);
    h.seconds(3);
    c.tap("sbath_btn_1.png");
    h.seconds(2);
    ASSERT_EQ(h.layerClass(), "Scene_basin");

    // The basin: germs, three stains, two cobwebs, the bottle's pour, soap, rinse, water.
    c.germs();
    h.seconds(2.6);
    c.scrub("st_foam.png", {"sb_dirt.png"});
    h.seconds(4);
    c.scrub("st_duster.png", {"st_web.png"}, basinDuster);
    h.seconds(4);
    h.drag(c.at("st_sink_foam.png"), c.at("sb_froth_1.png"), 20);
    h.seconds(7.5);
    c.scrub("st_soap.png", {"sb_froth_1.png", "sb_froth_2.png"});
    h.seconds(4);
    c.scrub(c.shower(), c.all({"sb_froth_1.png", "sb_froth_2.png"}));
    h.seconds(3);
    h.tap(c.shower()->worldBox().center());
    h.seconds(7);
    c.tap("c_btn_next.png");
    h.seconds(1.2);
    ASSERT_EQ(h.layerClass(), "Scene_Bathroom");

    // Back in the room, now clean: the tub picture.
    h.seconds(1);
    c.tap("sbath_btn_2.png");
    h.seconds(2);
    ASSERT_EQ(h.layerClass(), "Scene_tub");

    // The tub: germs, two stains, two smudges, soap, rinse, water, then a locked toy unlocked
    // through the video and placed.
    c.germs();
    h.seconds(2.6);
    c.scrub("st_foam_1.png", {"st_dirt_1.png", "st_dirt_2.png"});
    h.seconds(4);
    c.scrub("st_duster.png", {"st_dirt_4.png"}, duster);
    h.seconds(4);
    c.scrub("st_soap.png", {"st_froth_1.png", "st_froth_2.png"});
    h.seconds(4);
    c.scrub(c.shower(), c.all({"st_froth_1.png", "st_froth_2.png"}));
    h.seconds(3);
    h.tap(c.shower()->worldBox().center());
    h.seconds(8.5);
    c.tap("st_btn.png");
    c.tap("st_btn_1_3.png");
    h.seconds(1.2);
    c.tap("c_btn_store_1.png");
    h.seconds(1.0);
    c.tap("st_btn_1_3.png");
    h.seconds(0.5);
    c.tap("c_btn_next.png");
    h.seconds(1.2);
    ASSERT_EQ(h.layerClass(), "Scene_Bathroom");

    // The finished room: next button, celebration, panel, room selection.
    c.tap("c_btn_next.png");
    h.seconds(4.2);
    c.tap("c_next.png");
    h.seconds(1.2);
    EXPECT_EQ(h.layerClass(), "Scene_Selection");

    const auto& ev = h.events();
    long cache = findEvent(ev, 0, isHost("cacheSlot2"));
    long basin = findEvent(ev, cache, isScene("replace", "Scene_basin"));
    long drops = findEvent(ev, basin, isEffect("m_drops.mp3"));
    long stage1 = findEvent(ev, drops, isStore("bathroom", 1));
    long room1 = findEvent(ev, stage1, isScene("replace", "Scene_Bathroom"));
    long tub = findEvent(ev, room1, isScene("replace", "Scene_tub"));
    long video = findEvent(ev, tub, isScene("push", "Reward_Video"));
    long unlock = findEvent(ev, video, isStore("bg1", 50));
    long stage2 = findEvent(ev, unlock, isStore("bathroom", 2));
    long room2 = findEvent(ev, stage2, isScene("replace", "Scene_Bathroom"));
    // The room resets its stage while it is being built, before its scene replaces the tub's.
    long reset = findEvent(ev, stage2, isStore("bathroom", 0));
    long slot3 = findEvent(ev, room2, isHost("showSlot3"));
    long done = findEvent(ev, slot3, isEffect("m_scene_done.mp3"));
    long selection = findEvent(ev, done, isScene("replace", "Scene_Selection"));
    EXPECT_GE(cache, 0);
    EXPECT_GT(basin, cache);
    EXPECT_GT(drops, basin);
    EXPECT_GT(stage1, drops);
    EXPECT_GT(room1, stage1);
    EXPECT_GT(tub, room1);
    EXPECT_GT(video, tub);
    EXPECT_GT(unlock, video);
    EXPECT_GT(stage2, unlock);
    EXPECT_GT(room2, stage2);
    EXPECT_GT(reset, stage2);
    EXPECT_GT(slot3, reset);
    EXPECT_GT(done, slot3);
    EXPECT_GT(selection, done);
    EXPECT_EQ(h.store().getInt("bathroom", -1), 0);
    EXPECT_EQ(h.store().getInt("bg1", 0), 50);
}

}  // namespace
}  // namespace eng::test
