// Counts play days into "DBCOUNT", so that the daily bonuses after the first become due: at each
// start of the application, on coming back to the foreground and when the home screen's play button
// is pressed, a local calendar date later than the last one reached adds one day,
// up to the value the home screen waits for next.
//
// Days only move forward (newDayReached): a date before the last one reached counts nothing, so
// moving the clock back and forth (or between time zones) pays nothing. A clock once set far ahead
// must not hold the bonuses back for ever: a date more than kRestartGapDays behind the last one
// reached starts counting afresh from that date (counting nothing itself), at most once per date,
// and only for a date later than the one of the last such restart.
#pragma once
#include <array>
#include <ctime>
#include <functional>
#include <string>

#include "engine/game_api.h"

// The day counter value that makes the next daily bonus due, by bonuses already collected.
inline constexpr std::array<int, 7> kBonusDays{0, 3, 4, 5, 6, 7, 8};

// The value of "DBCOUNT" that opens the daily bonus after bonusCount collected bonuses, or -1 when
// no bonus is left (seven collected).
int bonusDueDay(int bonusCount);

// ---------------------------------------------------------------- calendar days, forward only
// Dates are local calendar dates written yyyymmdd, as ints: year 0 .. 214748 (the last that fits).
inline constexpr int kLatestDate = 2147481231;  // 31 December 214748
inline constexpr long long kRestartGapDays = 2;  // a clock put back by more than this was wrong before

// The local calendar date of a moment, clamped to 0 .. kLatestDate (a clock set to any year).
int calendarDate(std::time_t t);
// Days from 1 January 1970 to a yyyymmdd date (any int: the month and day are clamped to 1..12 and
// 1..31 first), in a type wide enough for every int.
long long dayNumber(int date);

enum class DayStep {
    First,    // no date was reached before: today is the first
    Same,     // today is the date last reached
    NewDay,   // today is later than the date last reached: one new day
    Restart,  // the clock was far ahead and is right again: counting starts afresh from today
    Behind,   // today is before the date last reached: nothing happens
};

// Where the dates of one forward-only count are kept: the last date reached, and the date of the
// last restart (see above). Each user of the rule keeps its own two keys.
struct DayKeys {
    const char* reached;
    const char* restarted;
};

// The rule alone: what today means after `reached` (known: a date was reached before) and the last
// restart's date (0: none).
DayStep dayStep(bool known, int reached, int restarted, int today);

// Applies the rule to the dates kept under keys and keeps what it reached: First, NewDay and Restart
// store today as reached (Restart also as restarted); Same and Behind write nothing. Anything that
// needs "once per new calendar day" asks here: a new day is NewDay (and, to start afresh, Restart).
DayStep newDayReached(Store& store, const DayKeys& keys, int today);

class DayCounter {
public:
    // Today's local calendar date as yyyymmdd.
    using Clock = std::function<int()>;
    static int localToday();
    // The clock of DayCounter() (localToday unless replaced, as tests replace it); returns the old one.
    static Clock useClock(Clock clock);

    DayCounter();
    explicit DayCounter(Clock today) : today_(std::move(today)) {}
    // Counts a new day if today is one (see above); called at each start and wherever the game may
    // have crossed midnight. The counter never passes the value the next bonus waits for, so a due
    // bonus cannot be skipped by days without play. A hand-edited negative "DBCOUNT" or "ARRVAL" is
    // set to 0, so that the bonuses go on.
    void count(Store& store) const;

private:
    Clock today_;
};
