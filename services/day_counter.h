// Counts play days into "DBCOUNT", so that the daily bonuses after the first become due: once per
// start of the application, a local calendar date different from the one stored last time adds one
// day, up to the value the home screen waits for next.
#pragma once
#include <array>
#include <functional>

#include "engine/game_api.h"

// The day counter value that makes the next daily bonus due, by bonuses already collected.
inline constexpr std::array<int, 7> kBonusDays{0, 3, 4, 5, 6, 7, 8};

// The value of "DBCOUNT" that opens the daily bonus after bonusCount collected bonuses, or -1 when
// no bonus is left (seven collected).
int bonusDueDay(int bonusCount);

class DayCounter {
public:
    // Today's local calendar date as yyyymmdd.
    using Clock = std::function<int()>;
    static int localToday();

    explicit DayCounter(Clock today = localToday) : today_(std::move(today)) {}
    // Called once at each start. The first start only stores the date. The counter never passes the
    // value the next bonus waits for, so a due bonus cannot be skipped by days without play.
    void countStart(Store& store) const;

private:
    Clock today_;
};
