#include <gtest/gtest.h>

#include "tests/rooms/kitchen/kitchen_support.h"

namespace eng::test {
namespace {

struct Fridge : KitchenFixture {
    Fridge() : KitchenFixture(fridgeScene(), {{"kitchen", 0}}) { h.frames(1); }
    FridgeView s() const { return fridge(); }
    // Past the germs and the trash, with the sponge in.
    void toStains() {
        killGerms();
        throwAllTrash();
    }
    // Past the stains, with the nine items on the bar.
    void toStock() {
        toStains();
        rubAllStains();
        waitForFood();
    }
};

TEST(FridgeScene, TrashWaitsForTheLastGermAndAGermForTheOneDying) {
    Fridge f;
    auto s = f.s();
    // A piece of trash dragged into the bin while germs live stays where it is.
    Vec2 place = s->trash(3)->position();
    f.h.drag(f.centre(s->trash(3)), f.centre(s->dropZone()), 10);
    f.h.seconds(1);
    EXPECT_EQ(s->trash(3)->position(), place);
    EXPECT_FALSE(s->trashGone(3));
    EXPECT_EQ(f.count("m_click.mp3"), 0);

    // A second germ tapped while the first is dying lives on.
    f.tap(s->germ(0));
    f.tap(s->germ(1));
    EXPECT_EQ(f.count("m_germ.mp3"), 1);
    f.h.seconds(0.5);
    EXPECT_TRUE(s->germ(0)->worldBox().empty());
    EXPECT_EQ(s->germ(0)->imageName(), "st_germs_dead_1.png");
    EXPECT_FALSE(s->germ(1)->worldBox().empty());
    f.tap(s->germ(1));
    f.h.seconds(0.5);
    f.tap(s->germ(2));
    f.h.seconds(0.5);
    EXPECT_TRUE(s->allGermsDead());
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);

    f.throwTrash(3);
    EXPECT_TRUE(s->trashGone(3));
    EXPECT_FALSE(s->trash(3)->visible());
    EXPECT_EQ(f.count("m_trash.mp3"), 1);
}

TEST(FridgeScene, TrashDroppedOutsideTheBinSaysTryAgainGoesBackAndRocks) {
    Fridge f;
    auto s = f.s();
    f.killGerms();
    Vec2 start = f.centre(s->trash(5));
    // Released beside the drop zone: the item was drawn there, but the finger never was inside.
    f.h.down(start);
    f.h.move({400, 200});
    EXPECT_EQ(s->trash(5)->position(), (Vec2{400, 220}));
    EXPECT_EQ(f.count("m_wrong.mp3"), 0);
    f.h.up({400, 200});
    EXPECT_EQ(f.count("m_wrong.mp3"), 1) << "a wrong drop is not silent";
    // On its way back the scene takes no other piece.
    int before = clicks(f.h);
    f.tap(s->trash(4));
    EXPECT_EQ(clicks(f.h), before);
    f.h.seconds(0.55);
    EXPECT_FALSE(s->trashGone(5));
    Vec2 back = s->trash(5)->position();
    EXPECT_NEAR(back.x, 723, 0.01);
    EXPECT_NEAR(back.y, 430, 10.01);
    f.h.seconds(0.15);
    EXPECT_NE(s->trash(5)->rotation(), 0.0f);
    // Picked up again it straightens and stops bobbing.
    f.h.down(f.centre(s->trash(5)));
    EXPECT_EQ(clicks(f.h), before + 1);
    EXPECT_EQ(s->trash(5)->rotation(), 0.0f);
    EXPECT_EQ(s->trash(5)->runningActions(), 0);
}

TEST(FridgeScene, TheTrashStageClosesOnceAndBringsTheSponge) {
    Fridge f;
    auto s = f.s();
    f.killGerms();
    for (int i = 0; i < Scene_Fridge::kTrash; ++i) f.throwTrash(i);
    EXPECT_EQ(s->dustbin()->position().x, 248);
    f.h.seconds(1.35);
    EXPECT_EQ(s->dustbin()->position().x, -252) << "the bin has slid away";
    f.h.seconds(1.4);
    // Idle bob and rock plus the entrance's second pair; a second close would have added more.
    EXPECT_EQ(s->sponge()->runningActions(), 4);
    EXPECT_NEAR(s->sponge()->position().x, 248, 0.01);
    EXPECT_TRUE(s->sponge()->worldBox().contains({248, 180}));
    EXPECT_EQ(f.count("m_sparking.mp3"), 1 + Scene_Fridge::kTrash);
}

TEST(FridgeScene, AStainFadesUnderTheSpongeAndVanishesOnItsFortySixthStroke) {
    Fridge f;
    auto s = f.s();
    f.toStains();
    Vec2 over = KitchenFixture::fingerOver(s, 0);
    f.h.down(f.centre(s->sponge()));
    f.scrub(over, 45);
    EXPECT_EQ(s->stainOpacity(0), 30);
    EXPECT_EQ(s->stain(0)->opacity(), 30);
    EXPECT_EQ(f.count("m_brush.mp3"), 4);
    f.scrub(over, 1);
    EXPECT_EQ(s->stainOpacity(0), 0);
    EXPECT_TRUE(s->stain(0)->worldBox().empty() || !s->stain(0)->worldBox().contains({548, 545}));
    EXPECT_EQ(s->stain(0)->position(), (Vec2{1448, 320}));
    for (const Event& e : f.h.events("log"))
        EXPECT_EQ(std::string(e.data["line"]).rfind("opacity", 0), std::string::npos) << "a stain rubbed away logs nothing";
    f.h.frames(1);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1 + Scene_Fridge::kTrash + 1);

    // The brush counts strokes over every stain together: 46 + 4 more make the fifth.
    f.scrub(KitchenFixture::fingerOver(s, 1), 4);
    EXPECT_EQ(f.count("m_brush.mp3"), 5);
    EXPECT_EQ(s->stainOpacity(1), 235);
}

TEST(FridgeScene, TheSpongeRubsFiftyPointsBelowTheFingerWhereItIsDrawn) {
    Fridge f;
    auto s = f.s();
    f.toStains();
    Rect stain = s->stain(2)->worldBox();
    f.h.down(f.centre(s->sponge()));
    // Finger inside the stain, but the point below it is not: nothing happens.
    f.scrub({stain.center().x, stain.y + 40}, 10);
    EXPECT_EQ(s->stainOpacity(2), 255);
    EXPECT_EQ(f.count("m_brush.mp3"), 0) << "ten strokes would have made the brush sound";
    // Finger above the stain, the point below it inside: it rubs, and the sponge is drawn there.
    f.scrub({stain.center().x, stain.y + stain.h + 30}, 10);
    EXPECT_EQ(s->stainOpacity(2), 205);
    const Vec2 rubbed{stain.center().x, stain.y + stain.h - 20};
    EXPECT_TRUE(s->sponge()->worldBox().contains(rubbed)) << "the rubbed point lies on the drawn sponge";
    EXPECT_NEAR(s->sponge()->worldBox().center().y, rubbed.y, 1.0);
    // Let go: the brush stops, the sponge spins home, the stain keeps what it reached.
    f.h.up({stain.center().x, stain.y + stain.h + 30});
    EXPECT_FALSE(f.h.events("stop_effects").empty());
    f.h.seconds(0.35);
    EXPECT_EQ(s->sponge()->position().x, 248);
    EXPECT_EQ(s->stainOpacity(2), 205);
    int before = clicks(f.h);
    f.h.down(f.centre(s->sponge()));
    EXPECT_EQ(clicks(f.h), before + 1) << "home again, it can be taken";
}

TEST(FridgeScene, FoodWaitsForTheLastStainAndFitsOnlyItsOwnPlace) {
    Fridge f;
    auto s = f.s();
    f.toStains();
    // Bring an item onto the bar early: it may not be picked up while a stain is left.
    s->food(0)->setPosition({98, 510});
    f.h.down(f.centre(s->sponge()));
    f.scrub(KitchenFixture::fingerOver(s, 0), 46);
    f.scrub(KitchenFixture::fingerOver(s, 1), 46);
    f.h.up({0, 0});
    f.h.seconds(0.4);
    f.h.drag({98, 510}, f.centre(s->silhouette(0)), 10);
    f.h.seconds(0.6);
    EXPECT_FALSE(s->foodPlaced(0));
    EXPECT_EQ(s->food(0)->position(), (Vec2{98, 510}));

    f.h.down(f.centre(s->sponge()));
    f.scrub(KitchenFixture::fingerOver(s, 2), 46);
    EXPECT_TRUE(s->stainsDone());
    f.h.up({0, 0});
    f.waitForFood();
    EXPECT_EQ(f.count("m_popup.mp3"), Scene_Fridge::kFood);
    EXPECT_EQ(s->silhouette(4)->opacity(), 40);

    // Food 1 over food 9's place goes back to the bar.
    f.h.drag(f.centre(s->food(0)), f.centre(s->silhouette(8)), 10);
    f.h.seconds(0.6);
    EXPECT_FALSE(s->foodPlaced(0));
    EXPECT_FALSE(s->foodPlaced(8));
    EXPECT_EQ(s->food(0)->position().x, 98);
    f.placeFood(0);
    EXPECT_TRUE(s->foodPlaced(0));
    EXPECT_FALSE(s->silhouette(0)->visible());
}

TEST(FridgeScene, StockingClosesTheDoorOnceAndNextReturnsToTheHub) {
    Fridge f;
    auto s = f.s();
    f.toStock();
    int clicks = f.count("m_click.mp3");
    for (int i = 0; i < Scene_Fridge::kFood; ++i) f.placeFood(i);
    EXPECT_TRUE(s->stockDone());
    EXPECT_TRUE(s->openFridge()->visible());
    int waited = 0;
    while (!s->closedFridge()->visible() && waited < 120) {
        f.h.frames(1);
        ++waited;
    }
    ASSERT_TRUE(s->closedFridge()->visible());
    EXPECT_FALSE(s->openFridge()->visible());
    EXPECT_GT(waited, 30);  // the bar first waits 1 s and slides away
    EXPECT_LT(s->bar()->position().x, -101.9f);
    f.h.frames(11);
    EXPECT_FALSE(s->nextButton()->visible());
    f.h.frames(1);
    EXPECT_TRUE(s->nextButton()->visible());
    // Nine pick-ups and the door: no second close.
    EXPECT_EQ(f.count("m_click.mp3"), clicks + Scene_Fridge::kFood + 1);
    EXPECT_EQ(f.h.store().getInt("kitchen", -1), 0);

    f.tap(s->nextButton());
    EXPECT_EQ(f.h.store().getInt("kitchen", -1), 1);
    f.h.seconds(1.1);
    EXPECT_EQ(f.h.layerClass(), "Scene_Kitchen");
    EXPECT_TRUE(f.hub()->arrow(1)->visible());
}

}  // namespace
}  // namespace eng::test
