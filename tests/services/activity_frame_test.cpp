/*
 * Runs a minimal activity scene in the test harness and checks the frame around it: story card,
 * next button and completion panel, praise sparkles, wallet, and the tray with its locked
 * thumbnails. Each frame test builds a Fixture, which fills the store before launch, then moves
 * time on by seconds or frames and reads effects, host messages, scene events and nodes back. Tray
 * tests call the scene directly to touch a thumbnail and tell an accepted touch by the growth of
 * the used list. Popups are worked with real taps. The Wallet test needs no scene and checks the
 * addition alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <map>

#include "services/activity_frame.h"
#include "services/effects.h"
#include "services/wallet.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {
namespace {

// A frame scene with a story card, a wallet, both popups and a two-category item tray; its play is a
// touch that picks thumbnail j by the touch's x (100 points per thumbnail).
class TestActivity : public ActivityScene {
public:
    // Both popups are built whatever the offer is, so a test can follow the coin popup into the
    // store popup. The offer decides which one a locked thumbnail opens first.
    static FrameSettings settingsFor(FrameSettings::Offer offer) {
        FrameSettings s;
        s.creationMessage = "cacheSlot3";
        s.storyImage = "sd_story.png";
        s.storyHold = 2.0;
        s.storyVoice = "m_dressup.mp3";
        s.wallet = s.coinPopup = s.storePopup = s.itemTray = true;
        s.offer = offer;
        s.itemKeys = &kDressUpItemKeys;
        s.categories = 2;
        // Six places make thumbnails 0 to 5, which is why the tests stop at j = 5.
        s.slotPlaces = {{{968, 520}, {968, 420}, {968, 320}, {968, 220}, {968, 120}, {968, 20}}};
        s.storePlaces = {{{548, 280}, {548, 240}, {788, 580}}};
        // Replay makes a plain TestActivity, so a replay started from a derived scene would come
        // back with the Store offer.
        s.replay = [] { return makeScene(createLayer<TestActivity>()); };
        return s;
    }
    TestActivity() : ActivityScene("TestActivity", settingsFor(FrameSettings::Offer::Store)) {}
    // Sets the category by hand before the touch, because the unlock key is worked out from
    // category and thumbnail together. The badges are refreshed for that category too, so a test
    // can read them straight afterwards.
    void touchThumbnail(int category, int j) {
        currentCategory_ = category;
        shop_.showBadges(category);
        thumbnailTouched(j);
    }
    void finishAll() { showNextButton(); }
    std::vector<std::pair<int, int>> used;
    bool playing = false;  // the story card's start-of-play callback has run

protected:
    void startPlay() override {
        playing = true;
        ActivityScene::startPlay();
    }
    // Records the use and ends it at once. Without clearing busy_ the scene would stay occupied by
    // the first item, and later touches in the same test would not count.
    void useItem(int g, int j) override {
        used.push_back({g, j});
        busy_ = false;
    }
};

// Same scene with the coin popup offered first. The offer is changed in the constructor body,
// after the base class has filled settings_.
class CoinOfferActivity : public TestActivity {
public:
    CoinOfferActivity() { settings_.offer = FrameSettings::Offer::Coin; }
};

struct TestView : FrameView<TestView> {
    using FrameView::FrameView;
    // Hides the base function of the same name, which needs the image name, so that tests need not
    // repeat it.
    Node* storyCard() const { return FrameView::storyCard("sd_story.png"); }
};

template <class T = TestActivity>
struct Fixture {
    // The harness is made without launching, so that prepare can write the store first. The scene
    // then finds those values while it is being built, as it would find values saved by an earlier
    // run.
    explicit Fixture(const std::function<void(Store&)>& prepare = {})
        : h([] { return std::make_unique<TestApp>([] { return makeScene(createLayer<T>()); }); },
            HarnessOptions{.launch = false}) {
        if (prepare) prepare(h.store());
        h.runtime().launch();
    }
    T* scene() { return h.layerAs<T>(); }
    TestView v() const { return TestView(h); }
    // The scene takes touches: a free thumbnail is used at once.
    bool takesTouches() {
        // This probe has side effects: it switches to category 0 and, when the touch is accepted,
        // adds {0, 0} to used. A test that compares the whole list must do so before calling it.
        size_t before = scene()->used.size();
        scene()->touchThumbnail(0, 0);
        return scene()->used.size() == before + 1;
    }
    // The emptiness check catches a tap on a node scaled to nothing, which would otherwise miss
    // without a word. ASSERT needs a void function and leaves only this one, so the calling test
    // goes on after a failure.
    void tap(Node* n) {
        Rect b = n->worldBox();
        ASSERT_FALSE(b.empty()) << n->imageName() << " has no area";
        h.tap(b.center());
    }
    Harness h;
};

TEST(ActivityFrame, BuildSendsTheCreationMessageAndLeavesEverythingHidden) {
    Fixture f;
    auto* s = f.scene();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(f.h.hostMessages().front(), R"({"calling_method_name":"cacheSlot3","calling_method_params":{}})");
    EXPECT_EQ(f.v()->completionPanel()->scale(), 0);
    EXPECT_FALSE(f.v()->nextButton()->visible());
    EXPECT_FALSE(f.v()->shop().coinPopup()->visible());
    EXPECT_FALSE(f.v()->shop().storePopup()->visible());
    EXPECT_FALSE(f.v()->shop().storeButton(2)->visible());
    EXPECT_FALSE(f.v()->shop().storeButton(2)->enabled());
    int storeLines = 0;
    // rfind with position 0 matches only at the start of the line, so this adds one for each log
    // line that begins with the prefix.
    for (auto& e : f.h.events("log"))
        storeLines += e.data["line"].get<std::string>().rfind("cc btn num: ", 0) == 0;
    EXPECT_EQ(storeLines, 3);
}

TEST(ActivityFrame, StoryCardBouncesInSpeaksAndEndsAboveTheScreen) {
    Fixture f;
    auto* card = f.v()->storyCard();
    EXPECT_EQ(card->position(), (Vec2{548, 1020}));
    f.h.seconds(1.5);
    EXPECT_EQ(card->position(), centerPos);
    f.h.seconds(0.4);
    EXPECT_EQ(f.h.effects().back(), "m_dressup.mp3");
    EXPECT_FALSE(f.scene()->playing);
    // hold 2 s + 0.5 s, 0.5 s up, 0.7 s: play starts 5.6 s after the build.
    f.h.frames(336 - 114 - 1);
    // At 60 frames a second 5.6 s is frame 336, and the 1.9 s already run are 114 frames. Running
    // 221 more stops on frame 335, so the next single frame must be the one that starts play.
    EXPECT_FALSE(f.scene()->playing);
    f.h.frames(1);
    EXPECT_TRUE(f.scene()->playing);
    f.h.seconds(2);
    EXPECT_EQ(card->position(), (Vec2{548, 1416}));
    // The card is moved off the screen but stays in the scene; it is not removed.
    EXPECT_EQ(f.h.find("sd_story.png").size(), 1u);
}

TEST(ActivityFrame, NextButtonCelebratesInPlaceAndThePanelPopsIn3_3sLater) {
    Fixture f;
    // Eight seconds is past the start of play at 5.6 s, so the story card is out of the way when
    // the button is tapped.
    f.h.seconds(8);
    f.scene()->finishAll();
    f.h.clearEvents();
    f.tap(f.v()->nextButton());
    EXPECT_FALSE(f.v()->nextButton()->visible());
    EXPECT_FALSE(f.takesTouches()) << "the celebration keeps the scene still";
    auto host = f.h.hostMessages();
    ASSERT_GE(host.size(), 2u);
    EXPECT_NE(host[0].find("showSlot3"), std::string::npos);
    EXPECT_NE(host[1].find("hideSlotBT"), std::string::npos);
    // The press lands one frame after the touch began; the celebration runs from the release.
    f.h.seconds(3.3 - 1.0 / 60);
    EXPECT_EQ(f.v()->completionPanel()->scale(), 0);
    auto fx = f.h.effects();
    EXPECT_NE(std::find(fx.begin(), fx.end(), "m_scene_done.mp3"), fx.end());
    f.h.seconds(0.8);
    EXPECT_FLOAT_EQ(f.v()->completionPanel()->scale(), 1.0f);
}

TEST(ActivityFrame, PanelRateAndMoreGamesStayHomeAndReplayLeave) {
    Fixture f;
    // The panel starts at scale 0 and could not be tapped, so it is opened by hand instead of
    // playing through the celebration. The scene made by the replay has a new panel, which is why
    // the scale is set again below.
    f.v()->completionPanel()->setScale(1);
    f.v()->completionPanel()->setVisible(true);
    f.h.clearEvents();
    f.tap(f.v()->panelButton(1));
    f.tap(f.v()->panelButton(4));
    EXPECT_EQ(f.h.hostMessages(), (std::vector<std::string>{
                                      R"({"calling_method_name":"rateUs","calling_method_params":{}})",
                                      R"({"calling_method_name":"moreGames","calling_method_params":{}})"}));
    EXPECT_EQ(f.h.layerClass(), "TestActivity");
    f.tap(f.v()->panelButton(2));  // replay
    auto scenes = f.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["layer"], "TestActivity");
    EXPECT_EQ(scenes[0].data["transition"], "fade");
    f.h.seconds(1.1);
    f.v()->completionPanel()->setScale(1);
    f.tap(f.v()->panelButton(0));  // home
    EXPECT_EQ(f.h.events("scene").back().data["layer"], "Scene_Home");
}

// The two praise sets the rooms use, as the game must have them: m_random_1..8, never 9 or 10, with
// 1 and 8 twice in the ten-way set and 8 twice in the nine-way set.
TEST(ActivityFrame, SparkingPraisesWithAVoiceOfTheGivenSetOneAtATime) {
    const std::vector<std::string> tenWay{"m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3", "m_random_4.mp3",
                                          "m_random_5.mp3", "m_random_6.mp3", "m_random_7.mp3", "m_random_8.mp3",
                                          "m_random_1.mp3", "m_random_8.mp3"};
    const std::vector<std::string> nineWay{"m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3",
                                           "m_random_4.mp3", "m_random_5.mp3", "m_random_6.mp3",
                                           "m_random_7.mp3", "m_random_8.mp3", "m_random_8.mp3"};
    EXPECT_EQ(std::vector<std::string>(kTenWayVoices.begin(), kTenWayVoices.end()), tenWay);
    EXPECT_EQ(std::vector<std::string>(kNineWayVoices.begin(), kNineWayVoices.end()), nineWay);

    Fixture f;
    f.h.clearEvents();
    // With a single voice in the set the random choice has one outcome, so the exact list of
    // effects can be compared.
    const std::array<const char*, 1> one{"m_toy.mp3"};
    for (int i = 0; i < 5; ++i) {
        f.scene()->sparking(one);
        f.h.frames(1);
    }
    f.scene()->sparking({});  // no set: nothing at all
    f.h.seconds(1.2);
    // Five sparkles in five frames, one voice: a praise never starts over another.
    EXPECT_EQ(f.h.effects(), (std::vector<std::string>{"m_sparking.mp3", "m_toy.mp3", "m_sparking.mp3", "m_sparking.mp3",
                                                       "m_sparking.mp3", "m_sparking.mp3"}));
    f.h.clearEvents();
    // The five frames and 1.2 s already run, plus this wait, come to kPraiseGap and one frame
    // since the first praise: 5/60 + 1.2 - 1.2 - 4/60 = 1/60 over.
    f.h.seconds(kPraiseGap - 1.2 - 4.0 / 60);  // the first praise's time is up: the next speaks
    f.scene()->sparking(one);
    f.h.frames(1);
    EXPECT_EQ(f.h.effects(), (std::vector<std::string>{"m_sparking.mp3", "m_toy.mp3"}));
    f.h.seconds(1.1);
    EXPECT_FALSE(f.v()->doneSparkle()->active());
}

TEST(ActivityFrame, PendingCoinsAreFoldedIntoTheWalletWithinAFifthOfASecond) {
    Fixture f([](Store& s) {
        s.setInt("coin", 20);
        s.setInt("COINS", 100);
    });
    // Read before any time passes: the label first shows the stored balance alone, and the pending
    // 100 arrives later.
    EXPECT_EQ(f.v()->shop().counterLabel()->text(), "20");
    f.h.seconds(0.2);
    EXPECT_EQ(f.h.store().getInt("coin"), 120);
    EXPECT_EQ(f.h.store().getInt("COINS"), 0);
    EXPECT_EQ(f.v()->shop().counterLabel()->text(), "120");
}

// Whatever the store holds, the wallet is never negative and an addition never wraps around.
TEST(ActivityFrame, TheWalletSaturatesAndIsNeverNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int coin, pending, balance;
    };
    // A negative balance counts as 0 before the pending coins are added, so -50 with 30 gives 30.
    // Negative pending coins are ignored, not taken off: 100 with -500 stays 100.
    for (const Case& c : {Case{kMax, 100, kMax}, Case{kMax - 50, 100, kMax}, Case{-50, 0, 0}, Case{-50, 30, 30},
                          Case{100, -500, 100}, Case{0, kMax, kMax}}) {
        SCOPED_TRACE(testing::Message() << "coin " << c.coin << " pending " << c.pending);
        Fixture f([&](Store& s) {
            s.setInt("coin", c.coin);
            s.setInt("COINS", c.pending);
        });
        f.h.seconds(0.2);
        EXPECT_EQ(f.h.store().getInt("coin"), c.balance);
        EXPECT_EQ(f.v()->shop().counterLabel()->text(), std::to_string(c.balance));
    }
}

TEST(Wallet, AddingStaysBetweenZeroAndTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr long long kHuge = std::numeric_limits<long long>::max();
    struct Case {
        int balance;
        long long amount;
        int want;
    };
    // Here a negative amount does subtract, stopping at 0: 10 - 9 is 1 and 10 - 20 is 0. A
    // negative balance is raised to 0 first, so -5 + 3 gives 3. The value -kHuge - 1 is the
    // smallest long long, which cannot be negated, and kHuge added to a positive balance would
    // overflow even in long long.
    const Case cases[] = {
        {10, -20, 0},   {10, -10, 0},           {10, -9, 1},    {kMax, 1, kMax},         {kMax - 1, 1, kMax},
        {-5, 3, 3},     {-5, -3, 0},            {INT_MIN, 0, 0}, {0, kMax + 5LL, kMax},  {0, kHuge, kMax},
        {kMax, kHuge, kMax}, {5, -kHuge - 1, 0}, {kMax, -kHuge - 1, 0}, {100, 0, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(wallet::add(c.balance, c.amount), c.want) << c.balance << " + " << c.amount;
}

TEST(ActivityFrame, FreeThumbnailsAreUsedAndLockedOnesOfferedEvenWithValuesOneToNine) {
    Fixture f([](Store& s) {
        // Thumbnail 3 of row 0 is guarded by key 0 * 6 + 3 - 2 = 1, which is dress2, as keys count
        // from 0. Thumbnail 2 of row 1 gives key 6, glasses1.
        s.setInt("dress2", 5);   // never written by the game: still locked
        s.setInt("glasses1", 50);
    });
    auto* s = f.scene();
    s->touchThumbnail(0, 1);
    s->touchThumbnail(1, 2);  // glasses1 bought before
    EXPECT_EQ(s->used, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    s->touchThumbnail(0, 3);
    EXPECT_TRUE(f.v()->shop().videoBadge(0, 1)->visible());
    // Touches are refused from the moment the locked thumbnail is touched, not only once the popup
    // has appeared.
    EXPECT_FALSE(f.takesTouches());
    f.h.seconds(1.1);
    EXPECT_TRUE(f.v()->shop().storePopup()->visible());
    EXPECT_EQ(f.v()->shop().storePopup()->position(), centerPos);
    EXPECT_EQ(f.v()->shop().priceLabel()->text(), "60");
    f.tap(f.v()->shop().storeButton(3));  // close
    EXPECT_FALSE(f.v()->shop().storePopup()->visible());
    EXPECT_TRUE(f.takesTouches());
}

// The unlock rule of every room's tray: thumbnails 0 and 1 are free; thumbnail j >= 2 of row g is
// guarded by key g * 6 + j - 2 of the scene's table and open once that value is 10 or more (1..9
// are never written by the game and count as locked).
TEST(ActivityFrame, EachPricedThumbnailIsOpenedByItsOwnKeyFromTen) {
    struct Case {
        int category, j;
        std::map<std::string, int> stored;
        bool open;
    };
    // The values 9 and 10 stand on either side of the limit. Thumbnails 2 to 5 use only the first
    // four of a row's six keys, so dress5 and dress6 open nothing here. For row 1, thumbnail 5
    // gives 6 + 5 - 2 = 9, which is glasses4, and the same place in another row must not open it.
    const Case cases[] = {
        {0, 0, {}, true},
        {0, 1, {}, true},
        {1, 1, {}, true},
        {0, 2, {}, false},
        {0, 2, {{"dress1", 1}}, false},
        {0, 2, {{"dress1", 9}}, false},
        {0, 2, {{"dress1", -50}}, false},
        {0, 2, {{"dress1", 10}}, true},
        {0, 2, {{"dress1", 50}}, true},
        {0, 3, {{"dress2", 60}}, true},
        {0, 3, {{"dress1", 50}, {"dress3", 80}}, false},
        {0, 4, {{"dress4", 100}}, false},
        {0, 5, {{"dress4", 100}}, true},
        {0, 5, {{"dress1", 50}, {"dress2", 60}, {"dress3", 80}, {"dress5", 100}, {"dress6", 100}}, false},
        {1, 2, {{"dress1", 50}}, false},
        {1, 2, {{"glasses1", 50}}, true},
        {1, 5, {{"glasses4", 10}}, true},
        {1, 5, {{"dress4", 100}, {"cap4", 100}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " thumbnail " << c.j);
        Fixture f([&](Store& s) {
            for (auto& [key, value] : c.stored) s.setInt(key, value);
        });
        auto* s = f.scene();
        s->touchThumbnail(c.category, c.j);
        // Thumbnails 0 and 1 are free and have no badge; badge numbers start at thumbnail 2.
        if (c.j >= 2) {
            EXPECT_EQ(f.v()->shop().videoBadge(c.category, c.j - 2)->visible(), !c.open);
        }
        using Used = std::vector<std::pair<int, int>>;
        EXPECT_EQ(s->used, (c.open ? Used{{c.category, c.j}} : Used{}));
        f.h.seconds(1.1);
        EXPECT_EQ(f.v()->shop().storePopup()->visible(), !c.open);
    }
}

TEST(ActivityFrame, VideoButtonUnlocksWith50AfterTheVideoScreenPopsItself) {
    Fixture f;
    auto* s = f.scene();
    s->touchThumbnail(0, 5);  // priced 100
    f.h.seconds(1.1);
    f.h.clearEvents();
    // Fetched before the tap, because the video screen becomes the top scene and a later search
    // would not look in the covered one. The push keeps that scene alive, so this pointer and s
    // stay valid.
    Node* popup = f.v()->shop().storePopup();  // under the video screen that follows
    f.tap(f.v()->shop().storeButton(1));
    auto scenes = f.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["op"], "push");
    EXPECT_EQ(scenes[0].data["layer"], "Reward_Video");
    EXPECT_FALSE(popup->visible());
    f.h.seconds(0.45);
    EXPECT_EQ(f.h.layerClass(), "Reward_Video");
    EXPECT_FALSE(f.h.store().has("dress4"));  // the covered scene is paused
    f.h.seconds(0.1);
    EXPECT_EQ(f.h.layerClass(), "TestActivity");
    f.h.seconds(0.35);
    // A video stores 50 whatever the price, here 100. That is enough, since any value from 10
    // opens the thumbnail.
    EXPECT_EQ(f.h.store().getInt("dress4"), 50);
    EXPECT_FALSE(f.v()->shop().videoBadge(0, 3)->visible());
    EXPECT_TRUE(f.takesTouches());
    s->touchThumbnail(0, 5);
    EXPECT_EQ(s->used.back(), (std::pair<int, int>{0, 5}));
}

TEST(ActivityFrame, BuyingNeedsThePriceAndStoresItUnderTheRowsKey) {
    struct Case {
        int coins, j;
        const char* key;
        bool bought;
        int stored, left;  // the unlock value stored is the price paid
    };
    // Each price is tried with exactly enough coins, and 50 and 100 also with one coin too few,
    // where neither the balance nor the key may change.
    const Case cases[] = {{49, 2, "dress1", false, 0, 49}, {50, 2, "dress1", true, 50, 0},
                          {60, 3, "dress2", true, 60, 0}, {80, 4, "dress3", true, 80, 0},
                          {100, 5, "dress4", true, 100, 0}, {99, 5, "dress4", false, 0, 99}};
    for (const auto& c : cases) {
        Fixture<CoinOfferActivity> f([&](Store& s) { s.setInt("coin", c.coins); });
        auto* s = f.scene();
        s->touchThumbnail(0, c.j);
        f.h.seconds(1.1);
        ASSERT_TRUE(f.v()->shop().coinPopup()->visible());
        f.h.clearEvents();
        f.tap(f.v()->shop().buyButton());
        auto fx = f.h.effects();
        bool wrong = std::find(fx.begin(), fx.end(), "m_wrong.mp3") != fx.end();
        EXPECT_EQ(wrong, !c.bought) << c.coins;
        EXPECT_EQ(f.h.store().getInt(c.key), c.stored) << c.coins;
        EXPECT_EQ(f.h.store().getInt("coin"), c.left) << c.coins;
        EXPECT_FALSE(f.h.store().has("dress5"));
        EXPECT_FALSE(f.h.store().has("dress6"));
        if (c.bought) {
            EXPECT_TRUE(f.takesTouches());
            f.h.seconds(0.6);
            EXPECT_EQ(f.v()->shop().counterLabel()->text(), std::to_string(c.left));
        } else {
            // After a refused purchase the scene stays closed to touches while the store popup
            // takes over from the coin popup, offering another way to unlock the item.
            EXPECT_FALSE(f.takesTouches());
            f.h.seconds(1.1);
            EXPECT_TRUE(f.v()->shop().storePopup()->visible());
        }
    }
}

}  // namespace
}  // namespace eng::test
