// The cleaning rules the three bathroom scenes share, exercised in the bath-tub, which has every
// kind of tool (released ones, the filling soap, the rinsing shower head).
#include "tests/rooms/bathroom/bathroom_support.h"

namespace eng::test {
namespace {

using Tub = Room<Scene_tub>;

TEST(CleaningRules, ATapOnTwoGermsKillsTheLowerOneAndTapsDuringTheDeathAreIgnored) {
    Tub f;
    auto* s = f.s();
    // Put germ 3 over germ 2: one touch on both kills germ 2 only.
    s->germ(2)->stopAllActions();
    s->germ(2)->setPosition(s->germ(1)->position());
    f.h.tap(s->germ(1)->position());
    EXPECT_EQ(f.count("m_germ.mp3"), 1);
    EXPECT_EQ(s->germ(1)->imageName(), "st_germs_dead_2.png");
    EXPECT_EQ(s->germ(2)->imageName(), "st_germs_3.png");
    EXPECT_TRUE(s->busy());
    f.tap(s->germ(0));  // during the 0.4 s death
    EXPECT_EQ(f.count("m_germ.mp3"), 1);
    f.h.seconds(0.4);
    EXPECT_TRUE(s->germDead(1));
    EXPECT_FALSE(s->germDead(0));
    EXPECT_FALSE(s->busy());
    EXPECT_TRUE(s->germ(1)->worldBox().empty()) << "a dead germ shrinks to nothing";
    f.h.tap(s->germ(2)->position());
    f.h.seconds(0.45);
    EXPECT_TRUE(s->germDead(2));
}

TEST(CleaningRules, TheLastGermSparklesAtItsPlaceAndBringsTheFirstTool) {
    Tub f;
    auto* s = f.s();
    Vec2 start = s->sponge()->sprite->position();
    f.tap(s->germ(2));
    f.h.seconds(0.45);
    f.tap(s->germ(0));
    f.h.seconds(0.45);
    EXPECT_FALSE(s->allGermsDead());
    EXPECT_EQ(f.count("m_sparking.mp3"), 0);
    f.tap(s->germ(1));
    f.h.seconds(0.45);
    EXPECT_TRUE(s->allGermsDead());
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{348, 190})) << "the place for germ index 1";
    // The sponge waits 1 s after the last death before it moves in.
    f.h.seconds(0.9);
    EXPECT_EQ(s->sponge()->sprite->position().x, start.x);
    f.h.seconds(1.3);
    EXPECT_NEAR(s->sponge()->sprite->position().x, 968, 1);
    EXPECT_NEAR(s->sponge()->sprite->position().y, 180, 11) << "resting bob of 10 points";
}

TEST(CleaningRules, AStainGoesOnItsHundredAndThirteenthRubStepWithASparkleBurst) {
    Tub f;
    auto* s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    const Tool* sponge = s->sponge();
    f.grab(sponge);
    EXPECT_TRUE(sponge->held);
    f.rubOn(sponge, s->stain(0), kStepsToRemove - 1);
    EXPECT_EQ(s->stain(0).value, 255 - 2 * 112);
    EXPECT_EQ(s->stain(0).sprite->opacity(), 31);
    EXPECT_FALSE(s->stain(0).done);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{548, 190}));
    EXPECT_FALSE(f.logged("opacity 225"));
    f.h.clearEvents();
    f.rubOn(sponge, s->stain(0), 1);
    EXPECT_TRUE(s->stain(0).done);
    EXPECT_EQ(s->stain(0).sprite->opacity(), 0);
    EXPECT_EQ(s->stain(0).sprite->position(), (Vec2{1448, 320}));
    EXPECT_TRUE(f.logged("opacity 225"));
    EXPECT_TRUE(f.logged("opacity 255"));
    // The burst: 0.5 s later, the sparkle sound and one of the first three praise voices.
    f.h.seconds(0.45);
    EXPECT_EQ(f.count("m_sparking.mp3"), 0);
    f.h.seconds(0.1);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    auto fx = f.h.effects();
    EXPECT_TRUE(std::any_of(fx.begin(), fx.end(), [](const std::string& e) {
        return e == "m_random_1.mp3" || e == "m_random_2.mp3" || e == "m_random_3.mp3";
    }));
    for (const char* v : {"m_random_4.mp3", "m_random_5.mp3", "m_random_6.mp3"}) EXPECT_EQ(f.count(v), 0) << v;
    // The removed stain's old place no longer reacts.
    int counter = s->rubCounter();
    f.rubOn(sponge, s->stain(0), 5);
    EXPECT_EQ(s->rubCounter(), counter);
    EXPECT_FALSE(s->sponge()->finished);
}

TEST(CleaningRules, TheRubSoundPlaysOnEveryTenthRubStepOfTheSceneWhicheverTarget) {
    Tub f;
    auto* s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    const Tool* sponge = s->sponge();
    f.grab(sponge);
    f.rubOn(sponge, s->stain(0), 9);
    EXPECT_EQ(f.count("m_brush.mp3"), 0);
    f.rubOn(sponge, s->stain(1), 1);  // the tenth step, on the other stain
    EXPECT_EQ(s->rubCounter(), 20);
    EXPECT_EQ(f.count("m_brush.mp3"), 1);
    EXPECT_EQ(s->currentIndex(), 1);
    f.rubOn(sponge, s->stain(0), 9);
    EXPECT_EQ(f.count("m_brush.mp3"), 1);
    f.rubOn(sponge, s->stain(0), 1);
    EXPECT_EQ(f.count("m_brush.mp3"), 2);
    // Moves that miss every target are no rub steps.
    f.h.move({100, 600});
    EXPECT_EQ(s->rubCounter(), 40);
}

TEST(CleaningRules, ALiftedSpongeGoesHomeAndSpinsThenContinuesFromTheSameFade) {
    Tub f;
    auto* s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    Tool* sponge = s->sponge();
    f.grab(sponge);
    f.rubOn(sponge, s->stain(1), 50);
    f.h.clearEvents();
    f.h.up(s->stain(1).home);
    EXPECT_FALSE(sponge->held);
    EXPECT_EQ(f.h.events("stop_effects").size(), 1u);
    EXPECT_TRUE(s->busy()) << "busy until it is back at the rest place";
    f.tap(sponge->sprite);
    EXPECT_FALSE(sponge->held);
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    f.h.seconds(0.3);
    EXPECT_FALSE(s->busy());
    EXPECT_NEAR(sponge->sprite->position().x, 963, 1);
    float r1 = sponge->sprite->rotation();
    f.h.frames(5);
    EXPECT_NE(sponge->sprite->rotation(), r1) << "spinning";
    EXPECT_EQ(s->stain(1).value, 155);
    f.grab(sponge);
    EXPECT_TRUE(sponge->held);
    EXPECT_EQ(sponge->sprite->rotation(), 0);
    f.rubOn(sponge, s->stain(1), kStepsToRemove - 50);
    EXPECT_TRUE(s->stain(1).done);
}

TEST(CleaningRules, TheDusterRubsWhereItsTestPointLiesAndTakesTheArrowWithTheSmudge) {
    Tub f;
    auto* s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    f.useUp(s->sponge());
    EXPECT_TRUE(s->sponge()->finished);
    EXPECT_FALSE(s->smudgeArrow(0)->visible());
    f.h.seconds(kNextToolIn);
    EXPECT_TRUE(s->smudgeArrow(0)->visible());
    EXPECT_TRUE(s->smudgeArrow(1)->visible());
    Tool* duster = s->duster();
    f.grab(duster);
    // The finger on the smudge itself: the test point (80 left, 100 up) misses it.
    f.h.move(s->smudge(0).home);
    EXPECT_EQ(s->smudge(0).value, 255);
    f.rubOn(duster, s->smudge(0), kStepsToRemove);
    EXPECT_TRUE(s->smudge(0).done);
    EXPECT_FALSE(s->smudgeArrow(0)->visible());
    EXPECT_TRUE(s->smudgeArrow(1)->visible());
}

TEST(CleaningRules, TheSoapStaysWhereTheFingerLiftsAndFillsEachPatchOnItsHundredAndEleventhStep) {
    Tub f;
    auto* s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    f.useUp(s->sponge());
    f.h.seconds(kNextToolIn);
    f.useUp(s->duster());
    f.h.seconds(kNextToolIn);
    Tool* soap = s->soap();
    ASSERT_NEAR(soap->sprite->position().x, 968, 1);
    f.grab(soap);
    f.h.move({500, 400});
    f.h.up({500, 400});
    EXPECT_TRUE(soap->held) << "the soap has no release";
    EXPECT_EQ(soap->sprite->position(), (Vec2{500, 400}));
    f.h.seconds(1);
    EXPECT_EQ(soap->sprite->position(), (Vec2{500, 400}));
    // While the soap is held no other tool reacts: bring the shower head on screen early and tap it.
    Tool* shower = s->shower();
    shower->sprite->stopAllActions();
    shower->sprite->setPosition({300, 450});
    f.h.clearEvents();
    f.tap(shower->sprite);
    EXPECT_FALSE(shower->held);
    EXPECT_TRUE(f.h.effects().empty());
    EXPECT_TRUE(soap->held);
    // The next drag anywhere brings it back under the finger.
    f.h.down({100, 100});
    f.h.move({110, 120});
    EXPECT_EQ(soap->sprite->position(), (Vec2{110, 120}));
    // The patches react on their unscaled bounds: just inside the drawing but outside the box.
    const cleanup::RubTarget& p1 = s->froth(0);
    Rect drawn = p1.sprite->boundingBox();
    EXPECT_GT(drawn.w, p1.box.w);
    f.h.move({p1.box.x + p1.box.w + 3, p1.home.y});
    EXPECT_EQ(p1.fill, 0);
    f.rubOn(soap, p1, kStepsToFill - 1);
    EXPECT_EQ(p1.fill, 220);
    EXPECT_FALSE(p1.full);
    f.rubOn(soap, p1, 1);
    EXPECT_TRUE(p1.full);
    EXPECT_EQ(p1.sprite->opacity(), 255);
    EXPECT_FALSE(soap->finished);
    f.rubOn(soap, s->froth(1), kStepsToFill);
    EXPECT_TRUE(soap->finished);
    EXPECT_FALSE(soap->held);
    EXPECT_FALSE(s->busy());
}

}  // namespace
}  // namespace eng::test
