#include <gtest/gtest.h>

#include "tests/rooms/kitchen/kitchen_support.h"

namespace eng::test {
namespace {

int sceneChanges(const Harness& h, const std::string& layer) {
    int n = 0;
    for (const Event& e : h.events("scene")) n += e.data["op"] == "replace" && e.data["layer"] == layer;
    return n;
}

bool sent(const Harness& h, const std::string& cmd) {
    auto host = h.hostMessages();
    return std::any_of(host.begin(), host.end(),
                       [&cmd](const std::string& m) { return m.find("\"" + cmd + "\"") != std::string::npos; });
}

// What the hub shows straight after it is built, for each stored stage.
TEST(KitchenHub, EachStageShowsItsWayOn) {
    struct Case {
        int stored;
        bool story, fridgeArrow, sinkArrow, next, ready;
        int storedAfter;
    };
    const Case cases[] = {
        {0, true, false, false, false, false, 0},
        {1, false, false, true, false, true, 1},
        {2, false, false, false, true, true, 0},  // written back to 0 at once
        // A stage the hub does not know is the first one, not a dead end.
        {5, true, false, false, false, false, 5},
        {-1, true, false, false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        KitchenFixture f(hubScene(), {{"kitchen", c.stored}});
        f.h.frames(1);
        auto hub = f.hub();
        EXPECT_EQ(hub->storyCard() != nullptr, c.story);
        EXPECT_EQ(hub->arrow(0)->visible(), c.fridgeArrow);
        EXPECT_EQ(hub->arrow(1)->visible(), c.sinkArrow);
        EXPECT_EQ(hub->nextButton()->visible(), c.next);
        EXPECT_EQ(f.h.store().getInt("kitchen", 99), c.storedAfter);
        EXPECT_NE(f.h.hostMessages().at(0).find("cacheSlot3"), std::string::npos);
        // Ready: a picture answers a tap with a click.
        f.tap(hub->picture(0));
        EXPECT_EQ(f.count("m_click.mp3"), c.ready ? 1 : 0);
    }
}

TEST(KitchenHub, StoryCardThenEitherPictureOpensTheFridgeOnce) {
    KitchenFixture f(hubScene());
    auto hub = f.hub();
    f.h.seconds(5);
    ASSERT_EQ(f.count("m_kitchen.mp3"), 1);
    // A tap while the card is up only cuts the voice short.
    f.tap(hub->picture(1));
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    EXPECT_FALSE(f.h.events("stop_effects").empty());
    f.h.seconds(kHubStoryEnds - 5 - 0.2);
    EXPECT_FALSE(hub->arrow(0)->visible());
    f.h.seconds(0.3);
    EXPECT_TRUE(hub->arrow(0)->visible());
    EXPECT_FALSE(hub->arrow(1)->visible());
    EXPECT_EQ(hub->storyCard()->position(), (Vec2{548, 1416}));

    // The sink picture, tapped twice quickly, still opens the fridge, and only once.
    f.tap(hub->picture(1));
    f.tap(hub->picture(1));
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    EXPECT_TRUE(hub->doneSparkle()->active());
    f.h.seconds(0.9);
    EXPECT_EQ(f.h.layerClass(), "Scene_Kitchen");
    f.h.seconds(1.0);
    EXPECT_EQ(f.h.layerClass(), "Scene_Fridge");
    EXPECT_EQ(sceneChanges(f.h, "Scene_Fridge"), 1);
}

TEST(KitchenHub, StageOneOpensTheSinkFromEitherPicture) {
    KitchenFixture f(hubScene(), {{"kitchen", 1}});
    f.h.frames(1);
    f.tap(f.hub()->picture(0));
    f.h.seconds(2);
    EXPECT_EQ(f.h.layerClass(), "Scene_sink");
    EXPECT_EQ(f.h.store().getInt("kitchen", -1), 1);
}

TEST(KitchenHub, StageTwoCelebratesAndThePanelReplaysFromTheStoryCard) {
    KitchenFixture f(hubScene(), {{"kitchen", 2}});
    f.h.frames(1);
    auto hub = f.hub();
    // The pictures only click while the next button waits.
    f.tap(hub->picture(0));
    f.h.seconds(2);
    EXPECT_EQ(f.h.layerClass(), "Scene_Kitchen");
    EXPECT_EQ(f.count("m_click.mp3"), 1);

    f.tap(hub->nextButton());
    EXPECT_FALSE(hub->nextButton()->visible());
    EXPECT_TRUE(sent(f.h, "showSlot3"));
    f.h.seconds(3.2);
    EXPECT_EQ(hub->completionPanel()->scale(), 0.0f);
    f.h.seconds(0.8);
    EXPECT_EQ(hub->completionPanel()->scale(), 1.0f);
    EXPECT_EQ(f.count("m_scene_done.mp3"), 1);
    // The pictures stay inert under the panel.
    int clicks = f.count("m_click.mp3");
    f.h.tap({978, 150});
    EXPECT_EQ(f.count("m_click.mp3"), clicks);

    f.tap(hub->panelButton(2));  // replay
    f.h.seconds(1.1);
    ASSERT_EQ(f.h.layerClass(), "Scene_Kitchen");
    EXPECT_NE(f.hub()->storyCard(), nullptr) << "a fresh hub at the first stage tells the story";
}

}  // namespace
}  // namespace eng::test
