#include "tests/rooms/bathroom/bathroom_support.h"

namespace eng::test {
namespace {

using Tub = Room<Scene_tub, TubView>;

// The whole cleaning chain up to the shower head rocking at its stand.
void toWaterTap(Tub& f) {
    auto s = f.s();
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    f.useUp(s->sponge(), {s->stain(0), s->stain(1)});
    f.h.seconds(kNextToolIn);
    f.useUp(s->duster(), {s->smudge(0), s->smudge(1)}, kDusterReach);
    f.h.seconds(kNextToolIn);
    f.useUp(s->soap(), {s->froth(0), s->froth(1)}, {0, 0}, true);
    f.h.seconds(kNextToolIn);
    f.useUp(s->shower(), {s->froth(0), s->froth(1)});
    f.h.seconds(2.6);
}

// The water tap, the 6.5 s fill and exit, and the category button sliding in (0.8 s + 1 s).
void toTray(Tub& f) {
    toWaterTap(f);
    f.tap(f.s()->shower());
    f.h.seconds(6.5 + 1.9);
}

// The toy tray takes touches again: a free toy floats at once.
void expectTrayTakesTouches(Tub& f) {
    f.h.clearEvents();
    f.tap(f.s()->thumbnail(0));
    f.h.frames(2);
    EXPECT_EQ(f.s()->toy()->imageName(), "st_toy_1.png");
    EXPECT_TRUE(f.s()->toy()->visible());
    EXPECT_EQ(f.count("m_click.mp3"), 1);
}

// The frame's parts at the build are checked with every scene's in tests/rooms/frame_builds_test.cpp.
TEST(Tub, BuildsWithTheFrothAndTheToyTrayWaiting) {
    Tub f;
    auto s = f.s();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s->froth(i)->opacity(), 0);
        EXPECT_FLOAT_EQ(s->froth(i)->scale(), 1.2f);
    }
    for (int j = 0; j < Scene_tub::kToys; ++j) {
        EXPECT_FALSE(s->thumbnail(j)->visible());
        EXPECT_EQ(s->thumbnail(j)->position(), (Vec2{968, 570.f - 100 * j}));
    }
    EXPECT_LT(s->categoryButton()->worldBox().x + s->categoryButton()->worldBox().w, 0) << "off screen";
    EXPECT_FALSE(s->rose()->visible());
    EXPECT_FALSE(s->toy()->visible());
}

TEST(Tub, TheSpongeIsOffScreenUntilTheThirdGermHasDied) {
    Tub f;
    auto s = f.s();
    f.tap(s->germ(0));
    f.h.seconds(0.45);
    f.tap(s->germ(1));
    f.h.seconds(3);
    EXPECT_GT(s->sponge()->worldBox().x, 1096);
    f.tap(s->germ(2));
    f.h.seconds(kFirstToolIn);
    EXPECT_LT(s->sponge()->worldBox().x, 1096);
}

TEST(Tub, TheShowerRinsesThenATapFillsTheTubWithAClickAndASecondTapDoesNothing) {
    Tub f;
    auto s = f.s();
    toWaterTap(f);
    Sprite* shower = s->shower();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s->froth(i)->opacity(), 0);
        EXPECT_EQ(s->froth(i)->position(), (Vec2{1448, 320}));
    }
    EXPECT_NEAR(shower->position().x, 968, 1);
    EXPECT_NEAR(shower->position().y, 180, 1);
    // Before the water, the category button is off screen and a touch at its place does nothing.
    f.h.clearEvents();
    f.h.tap({78, 420});
    EXPECT_TRUE(f.h.effects().empty());

    f.tap(shower);
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    EXPECT_EQ(shower->imageName(), "st_shower.png");
    f.h.seconds(0.5);
    f.tap(shower);
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    f.h.seconds(0.55);
    EXPECT_NEAR(shower->position().x, 878, 0.5);
    auto fx = f.h.events("effect");
    ASSERT_FALSE(fx.empty());
    EXPECT_EQ(fx.back().data["file"], "m_shower.mp3");
    EXPECT_EQ(fx.back().data["loop"], true);
    f.h.seconds(3.0);
    EXPECT_EQ(s->water()->opacity(), 255);
    EXPECT_TRUE(f.h.events("stop_effects").empty()) << "still pouring";
    f.h.seconds(1.0);
    EXPECT_FALSE(f.h.events("stop_effects").empty());
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    f.h.seconds(1.5);
    EXPECT_NEAR(shower->position().x, 1468, 0.5);
    EXPECT_NEAR(shower->position().y, 220, 0.5);
    f.h.seconds(1.9);
    EXPECT_EQ(s->categoryButton()->position(), (Vec2{78, 420}));
}

TEST(Tub, FreeToysFloatAtOnceAndLockedOnesOpenTheStorePopup) {
    Tub f;
    auto s = f.s();
    toTray(f);
    f.h.clearEvents();
    f.tap(s->categoryButton());
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(s->thumbnail(j)->visible()) << j;
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(s->shop().videoBadge(0, b)->visible()) << b;
    // An open tray is not opened again.
    f.tap(s->categoryButton());
    EXPECT_EQ(f.count("m_click.mp3"), 1);

    f.tap(s->thumbnail(1));
    EXPECT_TRUE(s->rose()->visible());
    f.h.frames(2);
    EXPECT_TRUE(s->toy()->visible());
    EXPECT_EQ(s->toy()->imageName(), "st_toy_2.png");
    EXPECT_FALSE(s->trayOpen());
    for (int j = 0; j < 6; ++j) EXPECT_FALSE(s->thumbnail(j)->visible());
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(s->shop().videoBadge(0, b)->visible());
    EXPECT_TRUE(s->nextButton()->visible());
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{548, 260}));
    f.h.frames(2);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);

    // Toy 6 is locked: price 100 and the store popup; nothing is placed, and the toys behind the
    // popup take no touch while it is up.
    f.tap(s->categoryButton());
    f.tap(s->thumbnail(5));
    EXPECT_EQ(s->shop().priceLabel()->text(), "100");
    EXPECT_TRUE(s->shop().storePopup()->visible());
    f.h.seconds(1.1);
    f.h.clearEvents();
    f.tap(s->thumbnail(0));
    f.h.frames(2);
    EXPECT_EQ(s->toy()->imageName(), "st_toy_2.png");
    EXPECT_TRUE(f.h.effects().empty());
    // The close button gives the touches back; toy 1 (free) then floats instead.
    f.tap(s->shop().storeButton(3));
    EXPECT_FALSE(s->shop().storePopup()->visible());
    expectTrayTakesTouches(f);
    f.h.frames(2);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    EXPECT_TRUE(s->nextButton()->visible());
}

// The tub's toys follow the tray's unlock rule (see the activity frame's tests) with the room's
// first row of keys: one toy its own key opens, one its neighbour's does not.
struct ToyCase {
    int j;
    std::map<std::string, int> stored;
    bool placed;
};
const ToyCase kToyCases[] = {
    {5, {{"bg4", 100}}, true},
    {3, {{"bg1", 50}}, false},
};

TEST(Tub, ToysThreeToSixAreUnlockedByTheirOwnKey) {
    for (const auto& c : kToyCases) {
        SCOPED_TRACE(testing::Message() << "toy " << c.j + 1);
        Tub f(c.stored);
        auto s = f.s();
        toTray(f);
        f.tap(s->categoryButton());
        EXPECT_EQ(s->shop().videoBadge(0, c.j - 2)->visible(), !c.placed);
        f.tap(s->thumbnail(c.j));
        f.h.frames(2);
        EXPECT_EQ(s->toy()->visible(), c.placed);
        if (c.placed) {
            EXPECT_EQ(s->toy()->imageName(), "st_toy_" + std::to_string(c.j + 1) + ".png");
        }
        EXPECT_EQ(s->shop().storePopup()->visible(), !c.placed);
    }
}

TEST(Tub, TheVideoUnlocksAToyForFiftyAndASecondTapPlacesIt) {
    Tub f({{"coin", 500}});
    auto s = f.s();
    toTray(f);
    f.tap(s->categoryButton());
    f.tap(s->thumbnail(4));
    EXPECT_EQ(s->shop().priceLabel()->text(), "80");
    f.h.seconds(1.1);
    Node* popup = s->shop().storePopup();  // the tub's, under the video screen that follows
    f.tap(s->shop().storeButton(1));
    EXPECT_FALSE(popup->visible());
    f.h.seconds(1.0);
    EXPECT_EQ(f.h.layerClass(), "Scene_tub");
    EXPECT_EQ(f.h.store().getInt("bg3", 0), 50);
    EXPECT_EQ(f.h.store().getInt("coin", 0), 500) << "the video costs nothing";
    EXPECT_FALSE(s->shop().videoBadge(0, 2)->visible());
    EXPECT_FALSE(s->toy()->visible()) << "not placed by itself";
    f.tap(s->thumbnail(4));
    f.h.frames(2);
    EXPECT_TRUE(s->toy()->visible()) << "the tray takes touches again";
    EXPECT_EQ(s->toy()->imageName(), "st_toy_5.png");
}

TEST(Tub, TheNextButtonStoresStageTwoAndTheBathroomOpensFinished) {
    Tub f({{"bathroom", 1}});
    auto s = f.s();
    toTray(f);
    f.tap(s->categoryButton());
    f.tap(s->thumbnail(0));
    f.h.frames(2);
    ASSERT_TRUE(s->nextButton()->visible());
    EXPECT_EQ(s->nextButton()->position().y, 520);
    MenuItemImage* next = s->nextButton();  // the tub's, while the room fades in over it
    f.tap(next);
    EXPECT_FALSE(next->visible());
    auto stores = f.h.events("store");
    ASSERT_FALSE(stores.empty());
    bool wroteStage = false;
    for (auto& e : stores) wroteStage = wroteStage || (e.data["key"] == "bathroom" && e.data["value"] == 2);
    EXPECT_TRUE(wroteStage);
    f.h.seconds(1.1);
    ASSERT_EQ(f.h.layerClass(), "Scene_Bathroom");
    // The room opens finished: the finished bath on its picture and its next button up.
    BathroomView room(f.h);
    EXPECT_EQ(room->picture(1)->imageName(), "sbath_btn_2_1.png");
    EXPECT_TRUE(room->nextButton()->visible());
    EXPECT_EQ(f.h.store().getInt("bathroom", -1), 0);
}

}  // namespace
}  // namespace eng::test
