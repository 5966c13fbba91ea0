/*
 * Runs actions on one sprite and checks the frame on which their callbacks fire and the values
 * they leave behind. Time is counted in frames, 60 to a second, so a duration becomes an exact
 * frame number: frames() and seconds() move the game on, and a callback reads frameCount() to note
 * when it ran. A fresh game is built for each test, so the counts start from zero.
 */
#include <gtest/gtest.h>

#include "support.h"

namespace eng::test {
namespace {

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The image must exist before the sprite that names it is created.
        assets.png("a.png", 10, 10);
        h = std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return sceneOf(); }); },
                                      HarnessOptions{assets.dir()});
        s = h->layer()->addChild(Sprite::create("a.png"));
    }
    // Declared before the harness, so it is destroyed after the game that uses its directory.
    FakeAssets assets;
    std::unique_ptr<Harness> h;
    Sprite* s = nullptr;
};

TEST_F(ActionsTest, SixtyFramesMakeOneSecond) {
    long firedAt = -1;
    s->run(seq(delay(1.0), call([&] { firedAt = h->engine().director.frameCount(); })));
    h->frames(59);
    EXPECT_EQ(firedAt, -1);
    h->frames(1);
    EXPECT_EQ(firedAt, 60);
}

TEST_F(ActionsTest, ChainedStepsDoNotDrift) {
    // Ten steps of 0.1 s (6 frames each) end exactly on frame 60; five of 0.3 s on frame 90.
    std::vector<long> at;
    auto mark = [&] { at.push_back(h->engine().director.frameCount()); };
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 10; ++i) steps.push_back(moveBy({1, 0}, 0.1));
    steps.push_back(call(mark));
    for (int i = 0; i < 5; ++i) steps.push_back(delay(0.3));
    steps.push_back(call(mark));
    s->setPosition({0, 0});
    s->run(sequence(std::move(steps)));
    h->frames(200);
    // The first mark takes no time of its own: 10 x 6 = 60 frames, then 5 x 18 = 90 more, which
    // makes 150.
    EXPECT_EQ(at, (std::vector<long>{60, 150}));
    EXPECT_NEAR(s->position().x, 10, 1e-4);
}

TEST_F(ActionsTest, InterpolatedActionsReachTheirTargetsAndMidpoints) {
    s->setPosition({0, 0});
    s->setScale(1);
    s->setOpacity(0);
    // Four actions run side by side, each on its own property. After 30 of 60 frames x is halfway
    // from 0 to 100, the vertical scale is 2 on its way from 1 to 3, and the rotation is 45.
    s->run(moveTo({100, 50}, 1.0));
    s->run(scaleTo(2, 3, 1.0));
    s->run(rotateTo(90, 1.0));
    s->run(fadeIn(1.0));
    h->frames(30);
    EXPECT_NEAR(s->position().x, 50, 1e-3);
    EXPECT_NEAR(s->scaleY(), 2, 1e-3);
    EXPECT_NEAR(s->rotation(), 45, 1e-3);
    h->frames(30);
    // The end is compared exactly: the last step must land on the target, with no rounding left
    // over from the steps before.
    EXPECT_EQ(s->position(), (Vec2{100, 50}));
    EXPECT_FLOAT_EQ(s->scaleX(), 2);
    EXPECT_FLOAT_EQ(s->scaleY(), 3);
    EXPECT_FLOAT_EQ(s->rotation(), 90);
    EXPECT_EQ(s->opacity(), 255);
    EXPECT_EQ(s->runningActions(), 0);
}

TEST_F(ActionsTest, RelativeMovesOnOneNodeAddUp) {
    s->setPosition({0, 0});
    // Each move adds its own share per frame. If each set a position worked out from its start,
    // one would overwrite the other and x would end at 10 instead of 20.
    s->run(moveBy({10, 0}, 0.3));
    s->run(moveBy({10, 0}, 0.3));
    s->run(rotateBy(30, 0.3));
    s->run(rotateBy(30, 0.3));
    h->frames(18);
    EXPECT_NEAR(s->position().x, 20, 1e-3);
    EXPECT_NEAR(s->rotation(), 60, 1e-3);
}

TEST_F(ActionsTest, RepeatRunsItsInnerActionNTimes) {
    int n = 0;
    // A round of 0.25 s is 15 frames, so the calls fall on frames 15, 30 and 45, and the two
    // seconds run well past the last.
    s->run(repeat(seq(delay(0.25), call([&] { ++n; })), 3));
    h->frames(14);
    EXPECT_EQ(n, 0);
    h->frames(1);
    EXPECT_EQ(n, 1);
    h->seconds(2);
    EXPECT_EQ(n, 3);
}

TEST_F(ActionsTest, ForeverKeepsGoingWithoutDrift) {
    int n = 0;
    s->run(forever(seq(delay(0.5), call([&] { ++n; }))));
    h->seconds(10);
    // The twentieth call is due on frame 600, the last one run, so a delay of a single frame would
    // leave 19.
    EXPECT_EQ(n, 20);
}

TEST_F(ActionsTest, ACallbackInTwoParallelSequencesRunsTwice) {
    int n = 0;
    auto cb = [&] { ++n; };
    // Both sequences finish on frame 30, so the two calls fall in the same frame and both must
    // count.
    s->run(seq(moveTo({5, 5}, 0.5), call(cb)));
    s->run(seq(scaleTo(0, 0.5), call(cb)));
    h->seconds(1);
    EXPECT_EQ(n, 2);
}

TEST_F(ActionsTest, StoppingOwnActionsFromACallbackEndsTheRestOfTheSequence) {
    int after = 0;
    s->run(seq(delay(0.1), call([&] { s->stopAllActions(); }), call([&] { ++after; })));
    s->run(forever(seq(delay(0.05), call([&] { ++after; }))));
    h->frames(6);
    // The 0.05 s loop may already have counted by the time of the stop on frame 6, so the count is
    // noted here and must not grow afterwards.
    int seen = after;
    h->seconds(1);
    EXPECT_EQ(after, seen);
    EXPECT_EQ(s->runningActions(), 0);
    // New actions started after the stop run normally.
    s->run(seq(delay(0.1), call([&] { after = 100; })));
    h->frames(6);
    EXPECT_EQ(after, 100);
}

TEST_F(ActionsTest, ActionsStartedInACallbackBeginOnTheNextFrame) {
    long doneAt = 0;
    s->run(seq(delay(0.5), call([&] {
                   s->run(seq(delay(0.5), call([&] { doneAt = h->engine().director.frameCount(); })));
               })));
    h->seconds(2);
    // 30 frames before the callback and 30 after it. An inner sequence stepped in the frame that
    // started it would end on 59.
    EXPECT_EQ(doneAt, 60);
}

TEST_F(ActionsTest, ActionsStartedOnAnotherNodeFromACallbackAlsoBeginOnTheNextFrame) {
    // The other node comes later in the tree, so it is stepped after the callback in the same frame.
    auto* later = h->layer()->addChild(Sprite::create("a.png"), 10);
    long doneAt = 0;
    s->run(seq(delay(0.5), call([&] {
                   later->run(seq(delay(0.5), call([&] { doneAt = h->engine().director.frameCount(); })));
                   // Both are due on frame 60, where the action must come first: a tick that still
                   // finds 0 writes -1. A tick on frame 59 would do the same.
                   later->schedule([&] { if (!doneAt) doneAt = -1; }, 0.5);  // must not tick first
               })));
    h->seconds(2);
    EXPECT_EQ(doneAt, 60);
}

TEST_F(ActionsTest, SpawnEndsWithItsLongestPart) {
    long at = 0;
    s->run(seq(spawn(moveBy({10, 0}, 0.2), delay(0.5)), call([&] { at = h->engine().director.frameCount(); })));
    h->seconds(1);
    // The parts take 12 and 30 frames, and the sequence goes on only after the longer one.
    EXPECT_EQ(at, 30);
}

TEST_F(ActionsTest, ScheduleRunsEveryFifthOfASecond) {
    std::vector<long> at;
    h->layer()->schedule([&] { at.push_back(h->engine().director.frameCount()); }, 0.2);
    h->seconds(1);
    // The first tick comes after a full interval of 12 frames, not at once.
    EXPECT_EQ(at, (std::vector<long>{12, 24, 36, 48, 60}));
}

}  // namespace
}  // namespace eng::test
