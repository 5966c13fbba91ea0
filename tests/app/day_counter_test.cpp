#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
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
        DayCounter([date] { return date; }).count(*store);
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
        // Days only move forward: a clock put back a day or two (another time zone), or moved back
        // and forth, counts nothing until a later date comes.
        {2, {20261210, 20261209, 20261210, 20261208, 20261210, 20261211}, {0, 0, 0, 0, 0, 1}},
        // Two dates far apart, again and again: the far-back one starts afresh once, which pays one
        // day, and never again on that date.
        {1, {20261210, 20261201, 20261210, 20261201, 20261210, 20261201, 20261210}, {0, 0, 1, 1, 1, 1, 1}},
        // A clock once set years ahead, then put right: counting goes on from the right date, and
        // after a second such mistake from a later right date too.
        {3, {20261201, 20300101, 20261202, 20261203, 20310101, 20261210, 20261211}, {0, 1, 1, 2, 3, 3, 4}},
        // Across the end of a month and a year; a date that no int calendar holds further ahead.
        {2, {20261231, 20270101, 20261230, 20261229, 20261230}, {0, 1, 1, 1, 2}},
        {2, {kLatestDate, 20261201, 20261202}, {0, 0, 1}},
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

// A hand-edited negative counter is set to 0 at the next count, so the bonuses come due again;
// other values are left as they are (a counter above the day waited for stays, as the home
// screen's rule asks for the exact day).
TEST(DayCounter, NegativeCountersAreSetToZero) {
    struct Case {
        int bonusCount, dayCounter;  // as found
        int wantBonus, wantDays;     // after a start on the same day
    };
    const Case cases[] = {
        {-5, 2, 0, 2}, {-1, -1, 0, 0}, {1, -3, 1, 0}, {INT_MIN, INT_MIN, 0, 0}, {7, -4, 7, 0},
        {1, 9, 1, 9},  {3, 5, 3, 5},   {1, 2, 1, 2}, {9, 20, 9, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ARRVAL " << c.bonusCount << ", DBCOUNT " << c.dayCounter);
        Days d;
        d.store->setInt("lastPlayDate", 20261201);
        d.store->setInt("ARRVAL", c.bonusCount);
        d.store->setInt("DBCOUNT", c.dayCounter);
        EXPECT_EQ(d.startOn(20261201), c.wantDays);
        EXPECT_EQ(d.store->getInt("ARRVAL"), c.wantBonus);
    }
}

// The forward-only rule alone, as other per-day rules use it.
TEST(DayCounter, TheDayStepRule) {
    using S = DayStep;
    struct Case {
        bool known;
        int reached, restarted, today;
        DayStep want;
    };
    const Case cases[] = {
        {false, 0, 0, 20261225, S::First},
        {true, 20261225, 0, 20261225, S::Same},
        {true, 20261225, 0, 20261226, S::NewDay},
        {true, 20261225, 0, 20261224, S::Behind},
        {true, 20261225, 0, 20261223, S::Behind},   // two days back: still a time zone or two
        {true, 20261225, 0, 20261222, S::Restart},  // three: the clock was wrong
        {true, 20270101, 0, 20261230, S::Behind},   // two days, across a year
        {true, 20270101, 0, 20261229, S::Restart},
        {true, 20260301, 0, 20260226, S::Restart},  // 28 February 2026 has no 29th after it
        {true, 20240301, 0, 20240228, S::Behind},   // 2024 has
        {true, 20261225, 20261222, 20261222, S::Behind},  // one restart per date
        {true, 20261225, 20261222, 20261221, S::Behind},  // and never to an earlier one
        {true, kLatestDate, 0, 101, S::Restart},
        {true, INT_MAX, INT_MIN, INT_MIN + 1, S::Restart},
        {true, INT_MIN, 0, INT_MAX, S::NewDay},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayStep(c.known, c.reached, c.restarted, c.today), c.want)
            << c.reached << " (restarted " << c.restarted << ") then " << c.today;
}

// Dates of any moment fit an int: the year is computed wide and clamped.
TEST(DayCounter, CalendarDatesOfAnyMoment) {
    const char* oldTz = std::getenv("TZ");
    std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const long long yearSeconds = 31556952;  // an average Gregorian year
    const std::pair<long long, int> cases[] = {
        {0, 19700101},
        {951825600, 20000229},
        {1798243199, 20261225},
        {(214749LL - 1970) * yearSeconds + yearSeconds / 2, kLatestDate},
        {(300000LL - 1970) * yearSeconds, kLatestDate},
        {100000000000000000LL, kLatestDate},  // beyond what the calendar holds at all
        {-100000000000000000LL, 0},
        {(-5LL - 1970) * yearSeconds, 0},
    };
    for (const auto& [t, want] : cases) EXPECT_EQ(calendarDate(static_cast<std::time_t>(t)), want) << t;
    EXPECT_EQ(calendarDate(static_cast<std::time_t>((214748LL - 1970) * yearSeconds + yearSeconds / 2)) / 10000, 214748);
    if (oldTz) setenv("TZ", savedTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(dayNumber(19700101), 0);
    EXPECT_EQ(dayNumber(kLatestDate) - dayNumber(kLatestDate - 1), 1);
    EXPECT_GT(dayNumber(kLatestDate), dayNumber(20261225));
    EXPECT_LT(dayNumber(INT_MIN), dayNumber(0));
}

// The game counts a new day wherever it may have crossed midnight: on coming back from the
// background, and on the home screen (shown anew, or its play pressed after midnight).
TEST(DayCounter, AGameKeptOpenAcrossMidnightCountsTheNewDay) {
    int today = 20261201;
    auto restore = DayCounter::useClock([&today] { return today; });
    {
        Game g([](Store& st) {
            st.setInt("ARRVAL", 1);
            st.setInt("DBCOUNT", 1);
            st.setInt("lastPlayDate", 20261201);
        });
        g.h.seconds(1);
        today = 20261202;
        g.h.background();
        g.h.seconds(1);
        EXPECT_EQ(g.h.store().getInt("DBCOUNT"), 1);  // nothing runs in the background
        g.h.foreground();
        EXPECT_EQ(g.h.store().getInt("DBCOUNT"), 2);
        EXPECT_EQ(g.h.store().getInt("lastPlayDate"), 20261202);
        // Still on the home screen when the third day comes: play opens the bonus.
        g.h.seconds(3);
        today = 20261203;
        tapNode(g.h, HomeView(g.h)->playButton());
        g.h.seconds(0.3);
        EXPECT_EQ(g.h.store().getInt("DBCOUNT"), 3);
        EXPECT_EQ(sceneLayers(g.h).back(), "Scene_DailyBonus");
    }
    DayCounter::useClock(restore);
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
