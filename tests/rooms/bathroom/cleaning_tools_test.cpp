// The cleaning rules the three bathroom scenes share, exercised in the bath-tub, which has every
// kind of tool (released ones, the filling soap, the rinsing shower head).
#include "tests/rooms/bathroom/bathroom_support.h"

namespace eng::test {
namespace {

using Tub = Room<Scene_tub, TubView>;

TEST(CleaningRules, ATapOnTwoGermsKillsTheLowerOneAndTapsDuringTheDeathAreIgnored) {
    Tub f;
    auto s = f.s();
    // Put germ 3 over germ 2: one touch on both kills germ 2 only.
    s->germ(2)->stopAllActions();
    s->germ(2)->setPosition(s->germ(1)->position());
    f.h.tap(s->germ(1)->position());
    EXPECT_EQ(f.count("m_germ.mp3"), 1);
    EXPECT_EQ(s->germ(1)->imageName(), "st_germs_dead_2.png");
    EXPECT_EQ(s->germ(2)->imageName(), "st_germs_3.png");
    f.tap(s->germ(0));  // during the 0.4 s death
    EXPECT_EQ(f.count("m_germ.mp3"), 1);
    EXPECT_EQ(s->germ(0)->imageName(), "st_germs_1.png");
    f.h.seconds(0.4);
    EXPECT_TRUE(s->germDead(1));
    EXPECT_FALSE(s->germDead(0));
    EXPECT_TRUE(s->germ(1)->worldBox().empty()) << "a dead germ shrinks to nothing";
    f.h.tap(s->germ(2)->position());
    EXPECT_EQ(f.count("m_germ.mp3"), 2) << "taps count again once it has died";
    f.h.seconds(0.45);
    EXPECT_TRUE(s->germDead(2));
}

TEST(CleaningRules, TheLastGermSparklesAtItsPlaceAndBringsTheFirstTool) {
    Tub f;
    auto s = f.s();
    Vec2 start = s->sponge()->position();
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
    EXPECT_EQ(s->sponge()->position().x, start.x);
    f.h.seconds(1.3);
    EXPECT_NEAR(s->sponge()->position().x, 968, 1);
    EXPECT_NEAR(s->sponge()->position().y, 180, 11) << "resting bob of 10 points";
}

TEST(CleaningRules, AStainGoesOnItsHundredAndThirteenthRubStepWithASparkleBurst) {
    Tub f;
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    Node* stain = s->stain(0);
    const Vec2 place = stain->position();
    f.grab(s->sponge());
    f.rubOn(stain, kStepsToRemove - 1);
    EXPECT_EQ(s->sponge()->position(), (place + Vec2{1, 0})) << "taken in hand";
    EXPECT_EQ(stain->opacity(), 255 - 2 * 112);
    EXPECT_EQ(stain->position(), place);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{548, 190}));
    f.h.clearEvents();
    f.rubOn(stain, 1);
    EXPECT_EQ(stain->opacity(), 0);
    EXPECT_EQ(stain->position(), (Vec2{1448, 320}));
    EXPECT_TRUE(f.h.events("log").empty()) << "a stain rubbed away writes no log line";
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
    // The removed stain's old place no longer reacts: 226 strokes so far, and 10 more moves there
    // (which would pass 240) play no rub sound; the sponge stays in hand.
    f.h.clearEvents();
    for (int k = 0; k < 10; ++k) f.h.move(place + Vec2{float(k % 2), 0});
    EXPECT_EQ(f.count("m_brush.mp3"), 0);
    f.h.seconds(3);
    EXPECT_EQ(s->sponge()->position(), (place + Vec2{1, 0})) << "not finished: it does not leave";
}

TEST(CleaningRules, TheRubSoundPlaysOnEveryTenthRubStepOfTheSceneWhicheverTarget) {
    Tub f;
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    f.grab(s->sponge());
    f.rubOn(s->stain(0), 9);
    EXPECT_EQ(f.count("m_brush.mp3"), 0);
    f.rubOn(s->stain(1), 1);  // the tenth step, on the other stain
    EXPECT_EQ(f.count("m_brush.mp3"), 1);
    EXPECT_EQ(s->stain(1)->opacity(), 253);
    EXPECT_EQ(s->doneSparkle()->position(), s->stain(1)->position()) << "the sparkle waits at the stain rubbed";
    f.rubOn(s->stain(0), 9);
    EXPECT_EQ(f.count("m_brush.mp3"), 1);
    f.rubOn(s->stain(0), 1);
    EXPECT_EQ(f.count("m_brush.mp3"), 2);
    // Moves that miss every target are no rub steps: after them the sound still needs ten steps.
    for (int k = 0; k < 5; ++k) f.h.move({100.f + k, 600});
    f.rubOn(s->stain(1), 9);
    EXPECT_EQ(f.count("m_brush.mp3"), 2);
    f.rubOn(s->stain(1), 1);
    EXPECT_EQ(f.count("m_brush.mp3"), 3);
}

TEST(CleaningRules, ALiftedSpongeGoesHomeAndSpinsThenContinuesFromTheSameFade) {
    Tub f;
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    Sprite* sponge = s->sponge();
    Node* stain = s->stain(1);
    const Vec2 place = stain->position();
    f.grab(sponge);
    f.rubOn(stain, 50);
    f.h.clearEvents();
    f.h.up(place);
    EXPECT_EQ(f.h.events("stop_effects").size(), 1u);
    // Until it is back at the rest place a touch on it is refused.
    f.tap(sponge);
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    f.h.seconds(0.3);
    EXPECT_NEAR(sponge->position().x, 963, 1);
    float r1 = sponge->rotation();
    f.h.frames(5);
    EXPECT_NE(sponge->rotation(), r1) << "spinning";
    EXPECT_EQ(stain->opacity(), 155);
    f.grab(sponge);
    EXPECT_EQ(f.count("m_click.mp3"), 1) << "taken in hand again";
    EXPECT_EQ(sponge->rotation(), 0);
    f.rubOn(stain, kStepsToRemove - 50);
    EXPECT_TRUE(TubView::removed(stain));
}

TEST(CleaningRules, TheDusterRubsWhereItsTestPointLiesAndTakesTheArrowWithTheSmudge) {
    Tub f;
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    f.useUp(s->sponge(), {s->stain(0), s->stain(1)});
    EXPECT_FALSE(s->arrow(0)->visible());
    f.h.seconds(kNextToolIn);
    EXPECT_GT(s->sponge()->position().x, 1096) << "finished: it has left";
    EXPECT_TRUE(s->arrow(0)->visible());
    EXPECT_TRUE(s->arrow(1)->visible());
    Sprite* duster = s->duster();
    Node* smudge = s->smudge(0);
    f.grab(duster);
    // The finger on the smudge itself: the working point (80 left, 100 up) misses it.
    f.h.move(smudge->position());
    EXPECT_EQ(smudge->opacity(), 255);
    EXPECT_EQ(duster->position(), (smudge->position() + Vec2{-80, 80})) << "drawn 80 left and 80 up";
    f.rubOn(smudge, kStepsToRemove, kDusterReach);
    EXPECT_TRUE(TubView::removed(smudge));
    EXPECT_FALSE(s->arrow(0)->visible());
    EXPECT_TRUE(s->arrow(1)->visible());
}

TEST(CleaningRules, TheSoapStaysWhereTheFingerLiftsAndFillsEachPatchOnItsHundredAndEleventhStep) {
    Tub f;
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    f.useUp(s->sponge(), {s->stain(0), s->stain(1)});
    f.h.seconds(kNextToolIn);
    f.useUp(s->duster(), {s->smudge(0), s->smudge(1)}, kDusterReach);
    f.h.seconds(kNextToolIn);
    Sprite* soap = s->soap();
    ASSERT_NEAR(soap->position().x, 968, 1);
    f.grab(soap);
    f.h.move({500, 400});
    f.h.up({500, 400});
    EXPECT_EQ(soap->position(), (Vec2{500, 400})) << "the soap has no release";
    f.h.seconds(1);
    EXPECT_EQ(soap->position(), (Vec2{500, 400}));
    // While the soap is held no other tool reacts: bring the shower head on screen early and tap it.
    Sprite* shower = s->shower();
    shower->stopAllActions();
    shower->setPosition({300, 450});
    f.h.clearEvents();
    f.tap(shower);
    EXPECT_TRUE(f.h.effects().empty());
    // The next drag anywhere brings the soap back under the finger; the shower head stays.
    f.h.down({100, 100});
    f.h.move({110, 120});
    EXPECT_EQ(soap->position(), (Vec2{110, 120}));
    EXPECT_EQ(shower->position(), (Vec2{300, 450}));
    // The patches react on their unscaled bounds (drawn at 1.2): just inside the drawing but outside
    // the box does nothing.
    Node* p1 = s->froth(0);
    const Vec2 place = p1->position();
    Rect drawn = p1->worldBox();
    const float unscaledHalf = drawn.w / 1.2f / 2;
    EXPECT_GT(drawn.x + drawn.w, place.x + unscaledHalf + 3);
    f.h.move({place.x + unscaledHalf + 3, place.y});
    EXPECT_EQ(p1->opacity(), 0);
    f.rubOn(p1, kStepsToFill - 1);
    EXPECT_EQ(p1->opacity(), 220);
    f.rubOn(p1, 1);
    EXPECT_EQ(p1->opacity(), 255);
    EXPECT_TRUE(TubView::full(p1));
    f.h.seconds(3);
    EXPECT_EQ(soap->position(), place) << "not finished with one patch: it does not leave";
    f.rubOn(s->froth(1), kStepsToFill);
    EXPECT_EQ(s->froth(1)->opacity(), 255);
    f.h.up(s->froth(1)->position());
    // Finished: the soap no longer follows the finger, leaves, and the shower head comes in.
    f.h.drag({200, 200}, {210, 210}, 2);
    EXPECT_NE(soap->position(), (Vec2{210, 210}));
    f.h.seconds(kNextToolIn);
    EXPECT_GT(soap->position().x, 1096);
    EXPECT_NEAR(shower->position().x, 968, 1);
    EXPECT_NEAR(shower->position().y, 180, 1);
}

// A tool is finished only when every one of its targets is: rubbed or filled last one first, the
// last target alone does not send it away, and the next tool comes only after the first target too.
TEST(CleaningRules, ATargetsToolFinishesOnlyWithAllItsTargetsInAnyOrder) {
    Tub f;
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    struct Step {
        const char* tool;
        Sprite* held;
        std::vector<Node*> targets;  // in the tool's own order
        Vec2 reach;
        bool filling;
        Sprite* next;
    };
    const Step steps[] = {
        {"sponge", s->sponge(), {s->stain(0), s->stain(1)}, {0, 0}, false, s->duster()},
        {"duster", s->duster(), {s->smudge(0), s->smudge(1)}, kDusterReach, false, s->soap()},
        {"soap", s->soap(), {s->froth(0), s->froth(1)}, {0, 0}, true, s->shower()},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.tool);
        ASSERT_NEAR(st.held->position().x, 968, 1) << "the tool is waiting";
        f.useUp(st.held, {st.targets.back()}, st.reach, st.filling);
        f.h.seconds(kNextToolIn);
        EXPECT_LT(st.held->position().x, 1096) << "finished with one target of two";
        EXPECT_GT(st.next->position().x, 1096) << "the next tool came early";
        f.useUp(st.held, {st.targets.front()}, st.reach, st.filling);
        f.h.seconds(kNextToolIn);
        EXPECT_GT(st.held->position().x, 1096) << "finished: it leaves";
    }
    EXPECT_NEAR(s->shower()->position().x, 968, 1);
}

}  // namespace
}  // namespace eng::test
