#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rooms/dressup/dressup.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

// The whole room on a fresh store, touching only what a child sees, with one locked dress unlocked
// through the video button on the way.
TEST(DressUpPlaythrough, FreshStoreToTheCompletionPanelAndTheRoomSelection) {
    Harness h([] { return std::make_unique<TestApp>([] { return Scene_DressUp::createScene(); }); });
    auto tap = [&h](const std::string& image) {
        Node* n = h.top(image);
        ASSERT_NE(n, nullptr);
        h.tap(n->worldBox().center());
    };
    h.seconds(19);
    ASSERT_EQ(h.layerClass(), "Scene_DressUp");

    tap("sd_btn_1.png");
    tap("sd_btn_1_3.png");  // locked: the store popup drops in
    h.seconds(1.2);
    tap("c_btn_store_1.png");
    h.seconds(1.0);  // the video screen pops itself after 0.5 s; the unlock follows 0.3 s later
    tap("sd_btn_1_3.png");
    h.seconds(1.2);
    tap("sd_btn_2.png");
    tap("sd_btn_2_1.png");
    h.seconds(1.2);
    tap("sd_btn_3.png");
    tap("sd_btn_3_2.png");
    h.seconds(1.2);
    tap("sd_btn_4.png");
    tap("sd_btn_4_1.png");
    h.seconds(1.2);
    tap("c_btn_next.png");
    h.seconds(4.2);
    tap("c_next.png");
    h.seconds(1.2);
    EXPECT_EQ(h.layerClass(), "Scene_Selection");

    const auto& ev = h.events();
    long cache = findEvent(ev, 0, isHost("cacheSlot3"));
    long push = findEvent(ev, cache, isScene("push", "Reward_Video"));
    long pop = findEvent(ev, push, isScene("pop", "Scene_DressUp"));
    long unlock = findEvent(ev, pop, isStore("dress1", 50));
    long slot3 = findEvent(ev, unlock, isHost("showSlot3"));
    long done = findEvent(ev, slot3, isEffect("m_scene_done.mp3"));
    long selection = findEvent(ev, done, isScene("replace", "Scene_Selection"));
    EXPECT_GE(cache, 0);
    EXPECT_GT(push, cache);
    EXPECT_GT(pop, push);
    EXPECT_GT(unlock, pop);
    EXPECT_GT(slot3, unlock);
    EXPECT_GT(done, slot3);
    EXPECT_GT(selection, done);
    // Four pieces worn, each with one sparkle.
    EXPECT_EQ(std::count_if(ev.begin(), ev.end(), isEffect("m_sparking.mp3")), 4);
    EXPECT_EQ(h.store().getInt("dress1", 0), 50);
    EXPECT_EQ(h.store().getInt("dress2", 0), 0);
}

}  // namespace
}  // namespace eng::test
