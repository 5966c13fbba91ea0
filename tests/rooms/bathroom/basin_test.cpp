#include "tests/rooms/bathroom/bathroom_support.h"

namespace eng::test {
namespace {

using Basin = Room<Scene_basin, BasinView>;

void useSponge(Basin& f) {
    auto s = f.s();
    f.useUp(s->sponge(), {s->stain(0), s->stain(1), s->stain(2)});
}

// Germs, sponge and duster, then the soap bottle waiting at its arrival place.
void toBottle(Basin& f) {
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    useSponge(f);
    f.h.seconds(kNextToolIn);
    f.useUp(s->duster(), {s->cobweb(0), s->cobweb(1)}, kBasinDusterReach);
    f.h.seconds(kNextToolIn);
}

// Drags the bottle from its arrival place onto froth patch 1: the pour starts on entering the box.
void pourBottle(Basin& f) {
    auto s = f.s();
    f.grab(s->bottle());
    f.h.move(s->froth(0)->position());
    f.h.up(s->froth(0)->position());
}

// The bottle's pour and exit (1 + 0.5 + 2 + 0.5 + 0.5 + 1 s) and the soap's arrival 4 (1.3 s).
constexpr double kPourToSoap = 5.5 + 1.5;

// The frame's parts at the build are checked with every scene's in tests/rooms/frame_builds_test.cpp.
TEST(Basin, BuildsWithNoWaterFoamOrBubblesYet) {
    Basin f;
    auto s = f.s();
    EXPECT_EQ(s->water()->opacity(), 0);
    EXPECT_EQ(s->foam()->opacity(), 0);
    for (int k = 0; k < Scene_basin::kBubbles; ++k) {
        EXPECT_FALSE(s->bubble(k)->visible()) << k;
        EXPECT_EQ(s->bubble(k)->opacity(), 150);
    }
}

TEST(Basin, TheSpongeCannotBePickedUpWhileAGermLives) {
    Basin f;
    auto s = f.s();
    Sprite* sponge = s->sponge();
    f.tap(s->germ(0));
    f.h.seconds(0.45);
    f.tap(s->germ(1));
    f.h.seconds(0.45);
    // Bring the sponge on screen by hand: with germ 3 alive the touch on it is refused, and a drag
    // from it leaves it where it is.
    sponge->stopAllActions();
    sponge->setPosition({200, 500});
    f.h.clearEvents();
    f.h.drag({200, 500}, {300, 400}, 3);
    EXPECT_EQ(sponge->position(), (Vec2{200, 500}));
    for (const std::string& e : f.h.effects()) EXPECT_NE(e, "m_click.mp3") << "not taken in hand";
    f.tap(s->germ(2));
    f.h.seconds(0.45);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{648, 280})) << "at the home of the last germ";
    f.h.seconds(kFirstToolIn);
    f.h.clearEvents();
    f.grab(sponge);
    EXPECT_EQ(f.count("m_click.mp3"), 1) << "taken in hand";
    f.h.move({300, 400});
    EXPECT_EQ(sponge->position(), (Vec2{300, 400}));
}

TEST(Basin, TheDusterRubsStraightAboveTheFingerWithItsFeathersDrawnThere) {
    Basin f;
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    useSponge(f);
    f.h.seconds(kNextToolIn);
    EXPECT_TRUE(s->arrow(0)->visible());
    Sprite* duster = s->duster();
    Node* cobweb = s->cobweb(1);
    f.grab(duster);
    Vec2 finger = cobweb->position() - Vec2{0, 100};
    f.h.move(finger);
    // The feathers, up and left in the picture, cover the point it dusts.
    EXPECT_EQ(duster->position(), (finger + Vec2{25, 75}));
    EXPECT_EQ(cobweb->opacity(), 253);
    f.rubOn(cobweb, kStepsToRemove - 1, kBasinDusterReach);
    EXPECT_TRUE(BasinView::removed(cobweb));
    EXPECT_EQ(s->cobweb(0)->opacity(), 255);
    EXPECT_FALSE(s->arrow(1)->visible());
    EXPECT_TRUE(s->arrow(0)->visible());
}

TEST(Basin, TheBottlePoursOnEnteringTheFirstPatchAndTheBubblesFollow) {
    Basin f;
    auto s = f.s();
    toBottle(f);
    Sprite* bottle = s->bottle();
    ASSERT_NEAR(bottle->position().x, 968, 1);
    f.grab(bottle);
    f.h.move({300, 500});
    EXPECT_EQ(bottle->position(), (Vec2{300, 500}));
    f.h.seconds(0.5);
    EXPECT_EQ(bottle->position(), (Vec2{300, 500})) << "no pour outside the patch";
    f.h.clearEvents();
    // Just entering patch 1's box is enough; the finger goes on moving, but the bottle no longer
    // follows it: it goes to pour.
    Rect box = s->froth(0)->worldBox();
    f.h.move({box.x + 2, box.y + 2});
    f.h.move({100, 100});
    EXPECT_NE(bottle->position(), (Vec2{100, 100}));
    f.h.up({100, 100});
    f.h.seconds(1.5);
    EXPECT_NEAR(bottle->position().x, 718, 0.5);
    EXPECT_NEAR(bottle->rotation(), -70, 0.5);
    auto loops = f.h.events("effect");
    ASSERT_FALSE(loops.empty());
    EXPECT_EQ(loops.back().data["file"], "m_drops.mp3");
    EXPECT_EQ(loops.back().data["loop"], true);
    f.h.seconds(1.0);
    EXPECT_GT(s->foam()->opacity(), 100);
    EXPECT_FALSE(s->bubble(0)->visible());
    // The bubbles appear 3.5 s after the pour began, with the sparkle and the end of the sound.
    f.h.seconds(0.95);
    f.h.frames(2);  // the sparkle's own sequence starts on the frame after the callback
    for (int k = 0; k < Scene_basin::kBubbles; ++k) EXPECT_TRUE(s->bubble(k)->visible()) << k;
    EXPECT_EQ(s->foam()->opacity(), 255);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    EXPECT_FALSE(f.h.events("stop_effects").empty());
    // Touching the leaving bottle does not pick it up to pour again.
    f.h.clearEvents();
    f.tap(bottle);
    EXPECT_TRUE(f.h.effects().empty());
    f.h.seconds(kPourToSoap - 3.5);
    EXPECT_NEAR(bottle->position().x, 1468, 0.5) << "gone";
    EXPECT_NEAR(s->soap()->position().x, 968, 1);
    // The bubbles keep circling round their places.
    Vec2 p0 = s->bubble(0)->position();
    f.h.seconds(0.5);
    EXPECT_NE(s->bubble(0)->position(), p0);
}

TEST(Basin, TheFoamGoesWithTheSecondFullPatchThenRinseAndWaterWithoutAClick) {
    Basin f;
    auto s = f.s();
    toBottle(f);
    pourBottle(f);
    f.h.seconds(kPourToSoap);
    Sprite* soap = s->soap();
    f.grab(soap);
    f.rubOn(s->froth(0), kStepsToFill);
    EXPECT_TRUE(BasinView::full(s->froth(0)));
    EXPECT_TRUE(s->foam()->visible());
    f.rubOn(s->froth(1), kStepsToFill);
    EXPECT_FALSE(s->foam()->visible());
    EXPECT_EQ(s->shower()->imageName(), "st_shower_2.png");
    f.h.up({0, 0});
    f.h.seconds(kNextToolIn);
    Sprite* shower = s->shower();
    ASSERT_NEAR(shower->position().x, 968, 1);
    f.useUp(shower, {s->froth(0), s->froth(1)});
    EXPECT_TRUE(BasinView::removed(s->froth(1)));
    EXPECT_GT(f.count("m_shower.mp3"), 0) << "the shower's rub sound";
    f.h.seconds(2.6);
    EXPECT_NEAR(shower->position().x, 968, 1);
    EXPECT_NEAR(shower->position().y, 220, 1);
    float r = shower->rotation();
    f.h.frames(6);
    EXPECT_NE(shower->rotation(), r) << "rocking at its stand";
    // A further drag does not move it.
    f.h.down({100, 100});
    f.h.move({120, 120});
    f.h.up({120, 120});
    EXPECT_NEAR(shower->position().x, 968, 1);

    f.h.clearEvents();
    f.tap(shower);
    EXPECT_EQ(f.count("m_click.mp3"), 0) << "the basin's fill plays no click";
    EXPECT_EQ(shower->imageName(), "st_shower.png");
    f.h.seconds(1.0);
    EXPECT_NEAR(shower->position().x, 718, 0.5);
    f.h.seconds(4.0);
    EXPECT_EQ(s->water()->opacity(), 255);
    EXPECT_FALSE(s->nextButton()->visible());
    // A tap while it leaves does not pour again.
    f.tap(shower);
    EXPECT_EQ(f.count("m_shower.mp3"), 1);
    f.h.seconds(1.6);
    EXPECT_NEAR(shower->position().x, 1468, 0.5);
    EXPECT_NEAR(shower->position().y, 220, 0.5);
    EXPECT_TRUE(s->nextButton()->visible());
    EXPECT_EQ(s->nextButton()->position().y, 520);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);

    f.tap(s->nextButton());
    EXPECT_EQ(f.h.store().getInt("bathroom", -1), 1);
    f.h.seconds(1.1);
    ASSERT_EQ(f.h.layerClass(), "Scene_Bathroom");
    // The room opens at the tub's turn: clean, with the arrow over the tub's picture.
    BathroomView room(f.h);
    EXPECT_EQ(room->storyCard(), nullptr);
    EXPECT_TRUE(room->arrow(1)->visible());
    EXPECT_EQ(room->arrow(1)->position().x, 678);
}

}  // namespace
}  // namespace eng::test
