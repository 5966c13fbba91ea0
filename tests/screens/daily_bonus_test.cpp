/*
 * Collects the daily reward on boards that start from different stored values, then checks the
 * wallet, the day counters, the ticks and the scene that follows. The store is written as soon as
 * the button is tapped, while the coin's flight, the counter and the change to the age screen
 * follow over the next second. That gap is why some tests act again before the second is up: a
 * repeated tap or the back key must neither pay twice nor lose the coins.
 */
#include <gtest/gtest.h>

#include <limits>

#include "screens/daily_bonus.h"
#include "screens/home.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

using Bonus = ScreenFixture<Scene_DailyBonus, DailyBonusView>;

// The search also returns hidden ticks, so visibility is summed instead of counting the matches.
int visibleTicks(Harness& h) {
    int n = 0;
    for (Node* t : h.find("sdb_tick.png")) n += t->visible();
    return n;
}

TEST(DailyBonus, FreshBoardPays100TicksDayOneAndOpensTheAgeScreenASecondLater) {
    Bonus b;
    auto s = b.screen();
    EXPECT_EQ(visibleTicks(b.h), 0);
    EXPECT_EQ(s->counterLabel()->text(), "0");
    b.h.clearEvents();
    tapNode(b.h, s->collectButton());
    double collectedAt = b.h.time();
    EXPECT_EQ(b.h.store().getInt("coin"), 100);
    EXPECT_EQ(b.h.store().getInt("DAY"), 1);
    EXPECT_EQ(b.h.store().getInt("ARRVAL"), 1);
    EXPECT_TRUE(b.h.store().has("DBCOUNT"));
    // The default of -1 differs from the expected 0, so a missing key could not pass for a stored
    // zero.
    EXPECT_EQ(b.h.store().getInt("DBCOUNT", -1), 0);
    EXPECT_TRUE(s->tick(0)->visible());
    EXPECT_EQ(s->tick(0)->position(), (Vec2{178, 400}));
    // The coin starts on the day, flies to the counter, which lies wholly on screen, and the
    // counter follows it 0.5 s later.
    EXPECT_TRUE(s->flyingCoin()->visible());
    EXPECT_EQ(s->counterLabel()->text(), "0");
    const Rect screen{0, 0, 1096, 640};
    for (Node* n : {static_cast<Node*>(s->counterPlate()), static_cast<Node*>(s->counterLabel())}) {
        const Rect box = n->worldBox();
        // Both shapes are upright rectangles, so two opposite corners inside the screen put the
        // whole box inside.
        EXPECT_TRUE(screen.contains({box.x, box.y}) && screen.contains({box.x + box.w, box.y + box.h}))
            << n->imageName() << " is cut by the screen's edge";
    }
    // At 0.45 seconds the coin is already over the counter plate; 0.1 later, at 0.55, the 0.5
    // second mark has passed and the label must have changed.
    b.h.seconds(0.45);
    EXPECT_TRUE(s->counterPlate()->worldBox().contains(s->flyingCoin()->position()));
    b.h.seconds(0.1);
    EXPECT_EQ(s->counterLabel()->text(), "100");
    EXPECT_FALSE(s->flyingCoin()->visible());
    b.h.seconds(0.5);
    auto scenes = b.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["layer"], "Scene_Age");
    EXPECT_EQ(scenes[0].data["transition"], "fade");
    // The tolerance is one and a half frames, 0.025 seconds, since a scene can change only on a
    // frame.
    EXPECT_NEAR(scenes[0].time - collectedAt, 1.0, 1.5 / 60);
    auto fx = b.h.effects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_coin.mp3"), 1);
}

TEST(DailyBonus, TheRewardSaturatesAFullWalletAndANegativeOneCountsAsEmpty) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Each pair is the stored wallet and the expected result: adding 100 to kMax - 10 would
    // overflow, so it stops at kMax, and -500 gives 100, not -400.
    for (std::pair<int, int> c : {std::pair{kMax - 10, kMax}, std::pair{-500, 100}}) {
        Bonus b([c](Store& st) { st.setInt("coin", c.first); });
        tapNode(b.h, b.screen()->collectButton());
        EXPECT_EQ(b.h.store().getInt("coin"), c.second) << c.first;
    }
}

TEST(DailyBonus, CollectingTwicePaysOnce) {
    Bonus b([](Store& st) { st.setInt("coin", 30); });
    tapNode(b.h, b.screen()->collectButton());
    // The second tap falls inside the second before the age screen opens, while the board is still
    // up; 30 coins must become 130, not 230.
    tapNode(b.h, b.screen()->collectButton());
    EXPECT_EQ(b.h.store().getInt("coin"), 130);
    EXPECT_EQ(b.h.store().getInt("ARRVAL"), 1);
    b.h.seconds(1.1);
    EXPECT_EQ(sceneLayers(b.h).size(), 2u);  // the first run, then one change
}

TEST(DailyBonus, SeventhDayShowsSixTicksAndPays500) {
    Bonus b([](Store& st) {
        st.setInt("DAY", 6);
        st.setInt("ARRVAL", 6);
        st.setInt("DBCOUNT", 8);
        st.setInt("coin", 20);
    });
    auto s = b.screen();
    // Six days are already collected, so the seventh tick appears only with the tap, which pays
    // 500 on top of the 20 stored.
    EXPECT_EQ(visibleTicks(b.h), 6);
    EXPECT_FALSE(s->tick(6)->visible());
    s->collectButton()->activate();
    EXPECT_EQ(b.h.store().getInt("coin"), 520);
    EXPECT_EQ(b.h.store().getInt("DAY"), 7);
    EXPECT_EQ(b.h.store().getInt("ARRVAL"), 7);
    EXPECT_EQ(b.h.store().getInt("DBCOUNT"), 0);
    EXPECT_EQ(visibleTicks(b.h), 7);
    EXPECT_EQ(s->flyingCoin()->position(), (Vec2{518, 200}));
}

TEST(DailyBonus, BackKeyLeavesHomeWithoutCollectingAndTheBoardComesAgain) {
    Game g;
    g.h.seconds(3);
    tapNode(g.h, HomeView(g.h)->playButton());
    g.h.seconds(1.5);
    ASSERT_EQ(g.h.layerClass(), "Scene_DailyBonus");
    g.h.clearEvents();
    g.h.back();
    // The second press comes while the board is already leaving, and must add neither a scene
    // change nor a click.
    g.h.back();
    EXPECT_EQ(sceneLayers(g.h), (std::vector<std::string>{"Scene_Home"}));
    EXPECT_TRUE(g.h.events("store").empty());
    auto fx = g.h.effects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_click.mp3"), 1);
    EXPECT_FALSE(g.h.events("stop_effects").empty());
    g.h.seconds(4);
    tapNode(g.h, HomeView(g.h)->playButton());
    g.h.seconds(0.3);
    EXPECT_EQ(sceneLayers(g.h).back(), "Scene_DailyBonus");
}

TEST(DailyBonus, BackKeyAfterCollectingKeepsTheCoinsAndTheAgeScreenDoesNotFollow) {
    Bonus b;
    tapNode(b.h, b.screen()->collectButton());
    b.h.seconds(0.5);
    // Half a second after collecting, the age screen is still pending; the two seconds that follow
    // run well past its due time, so a change that was not dropped would show.
    b.h.back();
    b.h.seconds(2);
    EXPECT_EQ(b.h.layerClass(), "Scene_Home");
    EXPECT_EQ(sceneLayers(b.h), (std::vector<std::string>{"Scene_DailyBonus", "Scene_Home"}));
    EXPECT_EQ(b.h.store().getInt("coin"), 100);
}

}  // namespace
}  // namespace eng::test
