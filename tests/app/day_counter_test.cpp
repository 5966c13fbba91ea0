#include <gtest/gtest.h>

#include <filesystem>

#include "services/day_counter.h"
#include "screens/home.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

// A store of its own and a clock the test moves.
struct Days {
    Days() {
        dir = (std::filesystem::temp_directory_path() / "tidyhouse-days-XXXXXX").string();
        if (!mkdtemp(dir.data())) throw std::runtime_error("mkdtemp");
        store = std::make_unique<Store>(dir + "/store.json", nullptr);
    }
    ~Days() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // One start of the application on the given date; returns "DBCOUNT" afterwards.
    int startOn(int date) {
        DayCounter([date] { return date; }).countStart(*store);
        return store->getInt("DBCOUNT", 0);
    }
    std::string dir;
    std::unique_ptr<Store> store;
};

TEST(DayCounter, TheFirstStartOnlyRemembersTheDate) {
    Days d;
    d.store->setInt("ARRVAL", 1);
    EXPECT_EQ(d.startOn(20261222), 0);
    EXPECT_FALSE(d.store->has("DBCOUNT"));
    EXPECT_EQ(d.store->getInt("lastPlayDate"), 20261222);
}

TEST(DayCounter, CountsOnePerNewPlayDayUpToTheDayTheNextBonusWaitsFor) {
    struct Case {
        int bonusCount;
        std::vector<int> dates;     // starts, the first one included
        std::vector<int> expected;  // "DBCOUNT" after each start
    };
    const Case cases[] = {
        // Starts on the same day count once; a gap of days without play counts as one.
        {1, {20261222, 20261222, 20261223, 20261223, 20261230}, {0, 0, 1, 1, 2}},
        // After the first bonus the counter stops at 3, so the due bonus waits for the child.
        {1, {20261201, 20261202, 20261203, 20261204, 20261205, 20261206}, {0, 1, 2, 3, 3, 3}},
        {4, {20261201, 20261202, 20261203, 20261204, 20261205, 20261206, 20261207, 20261208},
         {0, 1, 2, 3, 4, 5, 6, 6}},
        {6, {20261231, 20270101}, {0, 1}},
        // Before the first bonus it is due at 0; after the seventh none is left to wait for.
        {0, {20261201, 20261202, 20261203}, {0, 0, 0}},
        {7, {20261201, 20261202, 20261203}, {0, 0, 0}},
        // A clock set back is another day too.
        {2, {20261210, 20261209}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ARRVAL " << c.bonusCount << ", from " << c.dates.front());
        Days d;
        d.store->setInt("ARRVAL", c.bonusCount);
        std::vector<int> got;
        for (int date : c.dates) got.push_back(d.startOn(date));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(d.store->getInt("lastPlayDate"), c.dates.back());
    }
}

TEST(DayCounter, ACounterAboveTheCapIsLeftAlone) {
    Days d;
    d.store->setInt("ARRVAL", 1);
    d.store->setInt("DBCOUNT", 9);
    d.startOn(20261201);
    EXPECT_EQ(d.startOn(20261202), 9);
}

TEST(DayCounter, BonusDueDays) {
    const int expected[] = {0, 3, 4, 5, 6, 7, 8, -1, -1};
    for (int n = 0; n < 9; ++n) EXPECT_EQ(bonusDueDay(n), expected[n]) << n;
    EXPECT_EQ(bonusDueDay(-1), -1);
}

TEST(DayCounter, EachStartOfTheGameCountsBeforeTheHomeScreenReadsTheCounter) {
    // Third day after the first bonus, last played on another day: this start makes the bonus due.
    Game g([](Store& st) {
        st.setInt("ARRVAL", 1);
        st.setInt("DBCOUNT", 2);
        st.setInt("lastPlayDate", 19991231);
    });
    EXPECT_EQ(g.h.store().getInt("DBCOUNT"), 3);
    EXPECT_EQ(g.h.store().getInt("lastPlayDate"), DayCounter::localToday());
    g.h.seconds(3);
    tapNode(g.h, HomeView(g.h)->playButton());
    g.h.seconds(0.3);
    EXPECT_EQ(sceneLayers(g.h).back(), "Scene_DailyBonus");
}

TEST(DayCounter, LocalTodayIsACalendarDate) {
    int today = DayCounter::localToday();
    EXPECT_GE(today / 10000, 2000);
    EXPECT_GE(today / 100 % 100, 1);
    EXPECT_LE(today / 100 % 100, 12);
    EXPECT_GE(today % 100, 1);
    EXPECT_LE(today % 100, 31);
}

}  // namespace
}  // namespace eng::test
