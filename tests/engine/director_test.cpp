/*
 * Replaces, pushes and pops scenes while actions and touches are under way, and checks which layer
 * is current, which ones still run and what was recorded. The layers are empty and differ only in
 * their names, by which layerClass() and the scene events tell them apart. A change is not applied
 * inside the call that asks for it but at the end of the frame, so a test steps the game before it
 * looks at the result. Durations are counted at 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "support.h"

namespace eng::test {
namespace {

class FirstLayer : public Layer {
public:
    FirstLayer() : Layer("FirstLayer") {}
};
class SecondLayer : public Layer {
public:
    SecondLayer() : Layer("SecondLayer") {}
};
class CoverLayer : public Layer {
public:
    CoverLayer() : Layer("CoverLayer") {}
};

// Wraps a new layer in a scene that the caller owns until it is moved into the director.
template <class L>
std::unique_ptr<Scene> make() {
    return makeScene(std::make_unique<L>());
}

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.png("a.png", 10, 10);
        h = std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return make<FirstLayer>(); }); },
                                      HarnessOptions{assets.dir()});
    }
    Director& dir() { return h->engine().director; }
    FakeAssets assets;
    std::unique_ptr<Harness> h;
};

TEST_F(DirectorTest, RunAndReplaceAreRecordedWithTheNewLayerAndTransition) {
    EXPECT_EQ(h->layerClass(), "FirstLayer");
    dir().replaceScene(make<SecondLayer>(), Transition::Fade, 0.8);
    h->frames(1);
    auto ev = h->events("scene");
    // The launch has already recorded its own "run", so the replacement is the second event. The
    // size is asserted because the lines below index into the list.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].data["op"], "run");
    EXPECT_EQ(ev[0].data["layer"], "FirstLayer");
    EXPECT_EQ(ev[1].data["op"], "replace");
    EXPECT_EQ(ev[1].data["layer"], "SecondLayer");
    EXPECT_EQ(ev[1].data["transition"], "fade");
    EXPECT_DOUBLE_EQ(ev[1].data["duration"].get<double>(), 0.8);
}

TEST_F(DirectorTest, SceneChangeFromACallbackTakesEffectAfterItReturns) {
    std::string seenInside;
    h->layer()->run(seq(delay(0.1), call([&] {
                            dir().replaceScene(make<SecondLayer>());
                            seenInside = h->layerClass();  // still the old one
                        })));
    // Six frames are exactly the 0.1 s delay, so the change is applied at the end of the same
    // frame whose callback asked for it.
    h->frames(6);
    EXPECT_EQ(seenInside, "FirstLayer");
    EXPECT_EQ(h->layerClass(), "SecondLayer");
}

TEST_F(DirectorTest, OutgoingLayerKeepsRunningThroughTheFadeAndItsLastFrameActionFires) {
    // The game starts "wait 1 s, then send" together with a 1 s fade away: the send must happen.
    bool fired = false;
    h->layer()->run(seq(delay(0.5), call([&] {
                            dir().replaceScene(make<SecondLayer>(), Transition::Fade, 1.0);
                            // The replacement is still pending here, so this starts the action on
                            // the outgoing layer. Fade and delay both begin on the next frame and
                            // end together on frame 90, where the action must fire before the old
                            // scene goes.
                            h->layer()->run(seq(delay(1.0), call([&] { fired = true; })));
                        })));
    h->seconds(0.5);
    EXPECT_TRUE(dir().inTransition());
    h->frames(59);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(dir().inTransition());
    h->frames(1);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(dir().inTransition());
}

TEST_F(DirectorTest, IncomingSceneRunsDuringTheTransition) {
    auto scene = make<SecondLayer>();
    bool ran = false;
    // Started before the director has the scene, so its half second only begins once the
    // transition runs the scene.
    scene->layer()->run(seq(delay(0.5), call([&] { ran = true; })));
    dir().replaceScene(std::move(scene), Transition::PageTurn, 1.0);
    h->frames(1);  // applied at the end of this frame
    h->seconds(0.5);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dir().inTransition());
}

TEST_F(DirectorTest, PushPausesTheCoveredSceneUntilPop) {
    int ticks = 0;
    h->layer()->run(forever(seq(delay(0.1), call([&] { ++ticks; }))));
    h->seconds(0.5);
    EXPECT_EQ(ticks, 5);
    dir().pushScene(make<CoverLayer>());
    h->frames(1);
    EXPECT_EQ(h->layerClass(), "CoverLayer");
    // Taken after the frame that applied the push, since the covered scene could still run during
    // that frame.
    int atPush = ticks;
    h->seconds(1);
    EXPECT_EQ(ticks, atPush);
    h->layer()->run(seq(delay(0.5), call([&] { dir().popScene(); })));
    h->seconds(0.5);
    EXPECT_EQ(h->layerClass(), "FirstLayer");
    h->seconds(0.5);
    // Half a second holds five rounds of 6 frames. Four are enough here, as the round that the
    // push interrupted resumes partway through.
    EXPECT_GE(ticks, atPush + 4);
    auto ev = h->events("scene");
    EXPECT_EQ(ev.back().data["op"], "pop");
    // A pop is recorded with the layer it uncovers, not the one it removes.
    EXPECT_EQ(ev.back().data["layer"], "FirstLayer");
}

TEST_F(DirectorTest, ReplacingAPushedSceneReleasesTheScenesItCovered) {
    dir().pushScene(make<CoverLayer>());
    h->frames(1);
    EXPECT_EQ(dir().stackDepth(), 2u);
    dir().replaceScene(make<SecondLayer>(), Transition::Fade, 1.0);
    // 66 frames: one to apply the change, 60 for the fade and a few to spare.
    h->seconds(1.1);
    // Replacing drops the whole stack, not just its top, so the depth goes from 2 to 1 and the
    // covered first layer cannot come back.
    EXPECT_EQ(dir().stackDepth(), 1u);
    EXPECT_EQ(h->layerClass(), "SecondLayer");
    dir().popScene();  // nothing to pop back to
    h->frames(1);
    EXPECT_EQ(h->layerClass(), "SecondLayer");
}

TEST_F(DirectorTest, InputIsNotDeliveredDuringATransition) {
    int touches = 0;
    auto scene = make<SecondLayer>();
    scene->layer()->setTouchHandlers({[&](Vec2) { ++touches; return true; }, {}, {}});
    dir().replaceScene(std::move(scene), Transition::Fade, 1.0);
    // This frame applies the replacement, so the tap that follows falls inside the fade.
    h->frames(1);
    h->tap({10, 10});
    EXPECT_EQ(touches, 0);
    h->seconds(1);
    h->tap({10, 10});
    // The count is 1 and not 2: the tap made during the fade was dropped, not kept for later.
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, StoppedFrameLoopFreezesTimeUntilForeground) {
    int ticks = 0;
    h->layer()->run(forever(seq(delay(0.1), call([&] { ++ticks; }))));
    h->background();
    h->seconds(1);
    EXPECT_EQ(ticks, 0);
    h->foreground();
    h->seconds(1);
    // Exactly ten rounds of 6 frames: the second spent in the background is not made up
    // afterwards.
    EXPECT_EQ(ticks, 10);
}

}  // namespace
}  // namespace eng::test
