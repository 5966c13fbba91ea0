/*
 * Plays the hub, the fridge and two rounds of the sink in one run, with the stored "kitchen" and
 * "utensil" values carrying progress from scene to scene. The scene class is asserted before each
 * helper that works on that scene. The recorded events are then read back to check the order of
 * the writes and of the celebration.
 */
#include <gtest/gtest.h>

#include "tests/rooms/kitchen/kitchen_support.h"

namespace eng::test {
namespace {

// The whole kitchen from a fresh hub: the story card, the fridge, the sink twice, the hub's next
// button, the celebration and the panel.
TEST(KitchenPlaythrough, HubToTheCompletionPanel) {
    KitchenFixture f(hubScene());
    f.h.seconds(kHubStoryEnds + 0.2);
    f.tap(f.hub()->picture(0));
    f.h.seconds(2.0);
    ASSERT_EQ(f.h.layerClass(), "Scene_Fridge");
    f.playFridge();
    f.h.seconds(1.2);
    ASSERT_EQ(f.h.layerClass(), "Scene_Kitchen");
    EXPECT_EQ(f.h.store().getInt("kitchen", -1), 1);
    f.tap(f.hub()->picture(1));
    f.h.seconds(2.0);
    ASSERT_EQ(f.h.layerClass(), "Scene_sink");
    f.playSink();
    // The class is the same after the first round as before it, so only the dish's image shows
    // that the sink moved on.
    ASSERT_EQ(f.h.layerClass(), "Scene_sink");
    EXPECT_EQ(f.sink()->dish()->imageName(), "ssink_brtn_2.png") << "the second dish";
    f.playSink();
    ASSERT_EQ(f.h.layerClass(), "Scene_Kitchen");
    // The default of -1 tells a stored 0 from a key never written.
    EXPECT_EQ(f.h.store().getInt("kitchen", -1), 0);
    EXPECT_EQ(f.h.store().getInt("utensil", -1), 0);
    ASSERT_TRUE(f.hub()->nextButton()->visible());
    f.tap(f.hub()->nextButton());
    f.h.seconds(4.1);
    EXPECT_EQ(f.hub()->completionPanel()->scale(), 1.0f);

    std::vector<std::pair<std::string, int>> stored;
    for (const Event& e : f.h.events("store"))
        if (e.data["key"] == "kitchen" || e.data["key"] == "utensil") stored.emplace_back(e.data["key"], e.data["value"]);
    // Equality is exact, so a repeated or reordered write fails too; the final 0 alone would not
    // show that "kitchen" passed through 2.
    std::vector<std::pair<std::string, int>> expected{
        {"kitchen", 1}, {"utensil", 1}, {"utensil", 0}, {"kitchen", 2}, {"kitchen", 0}};
    EXPECT_EQ(stored, expected);

    // After the hub's write of 0: the celebration's ad request, then its sound.
    const auto& ev = f.h.events();
    // The search includes index from. A missed search passes on -1, which is clamped to 0, so the
    // next one scans from the start.
    auto after = [&ev](long from, auto pred) {
        for (long i = std::max(from, 0L); i < long(ev.size()); ++i)
            if (pred(ev[i])) return i;
        return -1L;
    };
    long reset = after(0, [](const Event& e) {
        return e.kind == "store" && e.data["key"] == "kitchen" && e.data["value"] == 0;
    });
    long slot3 = after(reset, [](const Event& e) {
        return e.kind == "host" && e.data["json"].get<std::string>().find("showSlot3") != std::string::npos;
    });
    long done = after(slot3, [](const Event& e) { return e.kind == "effect" && e.data["file"] == "m_scene_done.mp3"; });
    // With reset at 0 or more, a later miss of -1 fails its strict comparison.
    EXPECT_GE(reset, 0);
    EXPECT_GT(slot3, reset);
    EXPECT_GT(done, slot3);
}

}  // namespace
}  // namespace eng::test
