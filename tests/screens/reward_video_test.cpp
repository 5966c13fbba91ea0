/*
 * Pushes Reward_Video over a plain scene and watches it leave again, either by itself after half a
 * second or after a host reply handed straight to its handler. The scene underneath counts its
 * frames, which shows whether it rests while covered and resumes afterwards. A reply sent through
 * the message channel is checked as well, and it reaches no handler.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/reward_video.h"
#include "services/messages.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

// A covered scene whose layer counts its frames.
struct Covered {
    Covered()
        : h([this] {
              return std::make_unique<TestApp>([this] {
                  return sceneOf([this](TestLayer& l) {
                      layer = &l;
                      l.schedule([this] { ++ticks; }, 0);
                  });
              });
          }) {}
    // These must stay above the harness: members are initialised in this order, and the scene
    // built while the harness starts sets the pointer and the count. Placed below it, their
    // initial values would overwrite both.
    TestLayer* layer = nullptr;
    int ticks = 0;
    Harness h;
};

// The push takes effect in the first frame, the next 29 leave the screen up and one more brings
// the pop, 30 frames or 0.5 s after the push.
TEST(RewardVideo, PopsItselfAfterHalfASecondWhileTheCoveredSceneWaits) {
    Covered c;
    c.h.frames(3);
    int before = c.ticks;
    ASSERT_GT(before, 0);
    c.h.clearEvents();
    director().pushScene(Reward_Video::createScene());
    c.h.frames(1);
    ASSERT_EQ(c.h.layerClass(), "Reward_Video");
    double pushed = c.h.events("scene")[0].time;
    c.h.frames(29);
    EXPECT_EQ(c.h.layerClass(), "Reward_Video");
    c.h.frames(1);
    EXPECT_EQ(c.h.layerClass(), "TestLayer");
    auto scenes = c.h.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].data["op"], "pop");
    // Allows one and a half frames of drift, 0.025 s.
    EXPECT_NEAR(scenes[1].time - pushed, 0.5, 1.5 / 60);
    // One tick is tolerated for the frame in which the scenes change over.
    EXPECT_LE(c.ticks - before, 1) << "the covered scene ran while the video screen was up";
    EXPECT_TRUE(c.h.hostMessages().empty());
    c.h.frames(5);
    EXPECT_GT(c.ticks - before, 3);
}

// The message names the same method that the next test calls directly, yet nothing is stored,
// nothing is asked of the host and the screen stays up.
TEST(RewardVideo, TheHostReplyHandlerIsRegisteredNowhere) {
    Covered c;
    director().pushScene(Reward_Video::createScene());
    c.h.frames(1);
    c.h.clearEvents();
    messages::receive(R"({"calling_method_name":"gameTestMethod","calling_method_params":{"test_response":"video_watched"}})");
    c.h.frames(2);
    EXPECT_TRUE(c.h.events("store").empty());
    EXPECT_TRUE(c.h.hostMessages().empty());
    EXPECT_EQ(c.h.layerClass(), "Reward_Video");
}

TEST(RewardVideo, AWatchedVideoReplyAsksForTheNextAdAndCreditsPendingCoins) {
    for (const char* response : {"video_watched", "closed"}) {
        SCOPED_TRACE(response);
        Covered c;
        director().pushScene(Reward_Video::createScene());
        c.h.frames(1);
        auto* video = c.h.layerAs<Reward_Video>();
        ASSERT_NE(video, nullptr);
        c.h.clearEvents();
        HostValue params{HostValue::Map{{"test_response", HostValue{std::string(response)}}}};
        video->gameTestMethod(video, params);
        bool watched = std::string(response) == "video_watched";
        // The fallback is the opposite of the expected value, so a key that was not written fails
        // the check instead of passing by default.
        EXPECT_EQ(c.h.store().getBool("Video_Watched", !watched), watched);
        EXPECT_EQ(c.h.store().getInt("COINS"), watched ? 100 : 0);
        std::vector<std::string> asked;
        if (watched) asked = {"showSlot3", "hideSlotBT"};
        EXPECT_EQ(hostNames(c.h), asked);
        ASSERT_FALSE(c.h.events("log").empty());
        EXPECT_EQ(c.h.events("log")[0].data["line"], std::string("Response sent from native: ") + response + " ,");
        auto labels = nodesInDrawingOrder(video);
        bool shown = std::any_of(labels.begin(), labels.end(), [&](Node* n) {
            auto* l = dynamic_cast<Label*>(n);
            return l && l->text() == response && l->position() == centerPos;
        });
        EXPECT_TRUE(shown);
        // A reply of either kind ends the screen in the next frame, well before its own half
        // second is over.
        c.h.frames(1);
        EXPECT_EQ(c.h.layerClass(), "TestLayer");
    }
}

}  // namespace
}  // namespace eng::test
