#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "rooms/dressup/dressup.h"
#include "services/effects.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {
namespace {

// The story card leaves and play starts 17.1 s after the build; the category buttons have slid
// in 1.6 s later.
constexpr double kPlayStarts = 17.1;
constexpr double kButtonsIn = kPlayStarts + 1.6;
constexpr int kFlightFrames = 60;

struct Fixture {
    explicit Fixture(const std::map<std::string, int>& stored = {})
        : h([] { return std::make_unique<TestApp>([] { return Scene_DressUp::createScene(); }); },
            HarnessOptions{.launch = false}) {
        for (auto& [key, value] : stored) h.store().setInt(key, value);
        h.runtime().launch();
    }
    DressUpView s() {
        EXPECT_NE(h.layerAs<Scene_DressUp>(), nullptr) << "running: " << h.layerClass();
        return DressUpView(h);
    }
    void tap(Node* n) {
        Rect b = n->worldBox();
        ASSERT_FALSE(b.empty()) << n->imageName() << " has no area";
        h.tap(b.center());
    }
    void toPlay() { h.seconds(kButtonsIn + 0.1); }
    void open(int c) { tap(s()->categoryButton(c)); }
    // Opens category c, touches thumbnail j and lets the piece land.
    void wear(int c, int j) {
        open(c);
        tap(s()->thumbnail(c, j));
        h.frames(kFlightFrames);
    }
    int count(const std::string& effect) {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    Harness h;
};

// The frame's parts at the build are checked with every scene's in tests/rooms/frame_builds_test.cpp.
TEST(DressUp, BuildsWithTheDressOnAndEverythingElseWaiting) {
    Fixture f;
    auto s = f.s();
    EXPECT_TRUE(s->wornLayer(0)->visible());
    EXPECT_EQ(s->wornLayer(0)->imageName(), "sd_dress_6.png");
    for (int c = 1; c < 4; ++c) EXPECT_FALSE(s->wornLayer(c)->visible()) << c;
    for (int c = 0; c < 4; ++c) {
        EXPECT_LT(s->categoryButton(c)->worldBox().x + s->categoryButton(c)->worldBox().w, 0) << "off screen " << c;
        for (int j = 0; j < 6; ++j) EXPECT_FALSE(s->thumbnail(c, j)->visible());
    }
    EXPECT_FALSE(s->sideBar()->visible());
    EXPECT_FALSE(s->flyingPiece()->visible());
}

TEST(DressUp, CategoriesIgnoreTouchesUntilTheStoryCardHasLeft) {
    Fixture f;
    auto s = f.s();
    // Bring a button to its place early: the touch must still be refused.
    s->categoryButton(0)->setPosition({78, 540});
    f.h.seconds(kPlayStarts - 0.2);
    f.tap(s->categoryButton(0));
    EXPECT_FALSE(s->categoryOpen(0));
    EXPECT_FALSE(s->thumbnail(0, 0)->visible());
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    f.h.seconds(1.8);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(s->categoryButton(c)->worldBox().x >= 0) << "slid in " << c;
    f.tap(s->categoryButton(0));
    EXPECT_TRUE(s->categoryOpen(0));
}

TEST(DressUp, OpeningACategoryShowsItsColumnAndAnOpenOneIgnoresTouches) {
    Fixture f;
    auto s = f.s();
    f.toPlay();
    f.open(1);
    EXPECT_TRUE(s->categoryOpen(1));
    EXPECT_TRUE(s->sideBar()->visible());
    for (int j = 0; j < 6; ++j) {
        EXPECT_TRUE(s->thumbnail(1, j)->visible());
        EXPECT_EQ(s->thumbnail(1, j)->position(), (Vec2{968, 570.f - 100 * j}));
    }
    // Fresh store: the four priced pieces carry their badge.
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(s->shop().videoBadge(1, b)->visible()) << b;
    f.h.clearEvents();
    f.open(1);
    EXPECT_TRUE(f.h.effects().empty()) << "an open category is not opened again";
    f.open(3);
    EXPECT_FALSE(s->categoryOpen(1));
    EXPECT_TRUE(s->categoryOpen(3));
    for (int j = 0; j < 6; ++j) {
        EXPECT_FALSE(s->thumbnail(1, j)->visible());
        EXPECT_TRUE(s->thumbnail(3, j)->visible());
    }
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(s->shop().videoBadge(1, b)->visible()) << b;
    EXPECT_EQ(f.count("m_click.mp3"), 1);
}

// The pieces follow the tray's unlock rule (see the activity frame's tests) with the room's own
// table of keys, down to its last row: a piece its key opens is worn on its own layer, its
// neighbour is offered.
struct UnlockCase {
    int category, j;
    std::map<std::string, int> stored;
    bool worn;  // else offered through the store popup
};
const UnlockCase kUnlockCases[] = {
    {0, 2, {{"dress1", 50}}, true},
    {1, 2, {{"glasses1", 50}}, true},
    {3, 5, {{"shoes4", 50}}, true},
    {3, 4, {{"shoes4", 50}}, false},
};

TEST(DressUp, FreePiecesAndThePiecesTheirKeysUnlockAreWornTheOthersOffered) {
    for (const auto& k : kUnlockCases) {
        SCOPED_TRACE(testing::Message() << "category " << k.category << " thumbnail " << k.j + 1);
        Fixture f(k.stored);
        auto s = f.s();
        f.toPlay();
        f.open(k.category);
        if (k.j >= 2) {
            EXPECT_EQ(s->shop().videoBadge(k.category, k.j - 2)->visible(), !k.worn);
        }
        f.tap(s->thumbnail(k.category, k.j));
        EXPECT_EQ(s->flyingPiece()->visible(), k.worn);
        // Whether it flies or is offered, the room takes no other touch meanwhile.
        const int other = (k.category + 1) % 4;
        auto otherOpens = [&] {
            f.tap(s->categoryButton(other));
            return s->categoryOpen(other);
        };
        EXPECT_FALSE(otherOpens());
        f.h.seconds(1.1);
        EXPECT_EQ(s->shop().storePopup()->visible(), !k.worn);
        EXPECT_EQ(f.count("m_sparking.mp3"), k.worn ? 1 : 0) << "a piece that lands is praised";
        if (k.worn) {
            EXPECT_EQ(s->wornLayer(k.category)->imageName(),
                      std::string(std::array{"sd_dress_", "sd_glasses_", "sd_cap_", "sd_shoes_"}[k.category]) +
                          std::to_string(k.j + 1) + ".png");
            EXPECT_TRUE(otherOpens()) << "landed: the room takes touches again";
        } else {
            EXPECT_EQ(s->shop().storePopup()->position(), centerPos);
            EXPECT_FLOAT_EQ(s->shop().storePopup()->scale(), 1.0f);
            EXPECT_FALSE(otherOpens()) << "the popup keeps the room still";
        }
    }
}

TEST(DressUp, APieceFliesFromItsThumbnailOntoTheBodyAndLandsOnce) {
    Fixture f;
    auto s = f.s();
    f.toPlay();
    f.open(2);
    f.h.clearEvents();
    f.tap(s->thumbnail(2, 1));
    Node* piece = s->flyingPiece();
    EXPECT_EQ(piece->imageName(), "sd_cap_2.png");
    // The flight started with the frame that delivered the touch, two frames ago.
    f.h.frames(kFlightFrames / 2 - 2);
    EXPECT_NEAR(piece->scale(), 0.5f, 0.01f);
    EXPECT_NEAR(piece->position().x, (968 + 548) / 2.f, 2);
    EXPECT_NEAR(piece->position().y, (470 + 320) / 2.f, 2);
    f.h.frames(kFlightFrames / 2 - 1);
    ASSERT_TRUE(piece->visible());
    EXPECT_NEAR(piece->scale(), 59.f / 60, 0.01f);
    f.h.frames(1);
    EXPECT_FALSE(piece->visible());
    EXPECT_EQ(piece->position(), centerPos);
    EXPECT_FLOAT_EQ(piece->scale(), 1.0f);
    Node* cap = s->wornLayer(2);
    EXPECT_TRUE(cap->visible());
    EXPECT_EQ(cap->imageName(), "sd_cap_2.png");
    EXPECT_EQ(cap->worldBox(), piece->worldBox()) << "the landed piece covers the worn layer exactly";
    // Both halves of the flight end in the same callback: one sparkle, one praise (the sparkle's
    // sequence begins on the next frame).
    f.h.frames(2);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    int voices = 0;
    for (auto& e : f.h.effects()) voices += e.rfind("m_random_", 0) == 0;
    EXPECT_EQ(voices, 1);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{668, 460}));
    EXPECT_FALSE(s->sideBar()->visible());
    for (int j = 0; j < 6; ++j) EXPECT_FALSE(s->thumbnail(2, j)->visible());
    EXPECT_FALSE(s->categoryOpen(2));
    // The column closed: the same category opens again with a touch.
    f.open(2);
    EXPECT_TRUE(s->categoryOpen(2));
}

TEST(DressUp, TheNextButtonWaitsForAPieceOfEachOfTheFourCategories) {
    Fixture f;
    auto s = f.s();
    f.toPlay();
    f.wear(0, 0);
    f.wear(0, 1);
    EXPECT_EQ(s->wornLayer(0)->imageName(), "sd_dress_2.png");
    f.wear(1, 0);
    f.wear(3, 1);
    f.wear(1, 1);
    EXPECT_FALSE(s->nextButton()->visible()) << "the cap is still missing";
    f.wear(2, 0);
    EXPECT_TRUE(s->nextButton()->visible());
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(s->wornLayer(c)->visible()) << c;
    EXPECT_EQ(f.count("m_sparking.mp3"), 6);
}

TEST(DressUp, StorePopupCloseLeavesThePieceLocked) {
    Fixture f;
    auto s = f.s();
    f.toPlay();
    f.open(0);
    f.tap(s->thumbnail(0, 2));
    f.h.seconds(1.1);
    ASSERT_TRUE(s->shop().storePopup()->visible());
    // While the popup is up the room ignores touches.
    f.tap(s->categoryButton(1));
    EXPECT_FALSE(s->categoryOpen(1));
    f.tap(s->shop().storeButton(3));
    EXPECT_FALSE(s->shop().storePopup()->visible());
    EXPECT_EQ(f.h.store().getInt("dress1", -1), -1);
    EXPECT_TRUE(s->shop().videoBadge(0, 0)->visible());
    f.tap(s->thumbnail(0, 2));
    EXPECT_FALSE(s->flyingPiece()->visible());
    f.h.seconds(1.1);
    EXPECT_TRUE(s->shop().storePopup()->visible()) << "offered again";
}

TEST(DressUp, VideoButtonUnlocksForFiftyAndThePieceIsWornOnTheNextTouch) {
    for (int j : {2, 5}) {
        SCOPED_TRACE(testing::Message() << "thumbnail " << j + 1);
        Fixture f({{"coin", 30}});
        auto s = f.s();
        f.toPlay();
        f.open(0);
        f.tap(s->thumbnail(0, j));
        f.h.seconds(1.1);
        f.h.clearEvents();
        f.tap(s->shop().storeButton(1));
        EXPECT_EQ(f.h.layerClass(), "Reward_Video");
        f.h.seconds(0.5);
        EXPECT_EQ(f.h.layerClass(), "Scene_DressUp");
        f.h.seconds(0.35);
        const std::string key = "dress" + std::to_string(j - 1);
        EXPECT_EQ(f.h.store().getInt(key, 0), 50);
        EXPECT_EQ(f.h.store().getInt("coin", 0), 30) << "the video costs nothing";
        EXPECT_FALSE(s->shop().videoBadge(0, j - 2)->visible());
        EXPECT_FALSE(s->shop().storePopup()->visible());
        // Unlocked, not worn: the column is still open and the dress unchanged.
        EXPECT_EQ(s->wornLayer(0)->imageName(), "sd_dress_6.png");
        EXPECT_TRUE(s->categoryOpen(0));
        f.tap(s->thumbnail(0, j));
        f.h.frames(kFlightFrames);
        EXPECT_EQ(s->wornLayer(0)->imageName(), "sd_dress_" + std::to_string(j + 1) + ".png");
    }
}

// r = lrand48() picks the praise: r % 10 in the ten-way table after a dress, r % 9 in the nine-way
// table after glasses, a cap or shoes.
TEST(DressUp, DressesPraiseFromTheTenWayTableTheOthersFromTheNineWay) {
    // The first praise voice after each seed: from the ten-way table for a dress, from the nine-way
    // table for glasses, a cap or shoes.
    struct Case {
        long seed;
        const char* dress;
        const char* other;
    };
    const Case cases[] = {{1, "m_random_5.mp3", "m_random_2.mp3"},
                          {2, "m_random_4.mp3", "m_random_5.mp3"},
                          {8, "m_random_7.mp3", "m_random_8.mp3"}};
    Fixture f;
    auto s = f.s();
    f.toPlay();
    for (const Case& k : cases) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "seed " << k.seed << " category " << c);
            f.h.seconds(kPraiseGap);  // the last praise has had its time
            f.open(c);
            srand48(k.seed);
            f.tap(s->thumbnail(c, 0));
            f.h.clearEvents();
            f.h.frames(kFlightFrames);
            EXPECT_EQ(f.h.effects(), (std::vector<std::string>{"m_sparking.mp3", c == 0 ? k.dress : k.other}));
        }
    }
}

TEST(DressUp, TheNextButtonCelebratesAndThePanelReplaysAFreshRoom) {
    Fixture f;
    auto s = f.s();
    f.toPlay();
    for (int c = 0; c < 4; ++c) f.wear(c, 1);
    f.h.seconds(1.1);
    ASSERT_TRUE(s->nextButton()->visible());
    f.h.clearEvents();
    f.tap(s->nextButton());
    EXPECT_FALSE(s->nextButton()->visible());
    EXPECT_NE(f.h.hostMessages().at(0).find("showSlot3"), std::string::npos);
    // Play is over: the categories no longer open.
    f.open(0);
    EXPECT_FALSE(s->categoryOpen(0));
    f.h.seconds(4.1);
    EXPECT_EQ(f.count("m_scene_done.mp3"), 1);
    EXPECT_FLOAT_EQ(s->completionPanel()->scale(), 1.0f);
    f.tap(s->panelButton(2));  // replay
    EXPECT_EQ(f.h.events("scene").back().data["layer"], "Scene_DressUp");
    f.h.seconds(1.1);
    auto again = f.s();
    EXPECT_EQ(again->wornLayer(0)->imageName(), "sd_dress_6.png") << "the wardrobe is not kept";
    EXPECT_FALSE(again->wornLayer(1)->visible());
}

}  // namespace
}  // namespace eng::test
