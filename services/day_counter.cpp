/*
 * Turns a clock's date into at most one added play day per call. count() asks newDayReached(),
 * which has dayStep() judge today against the two stored dates and then stores what was reached.
 * Plain yyyymmdd ints already sort in date order, so dayNumber() is needed only to measure the gap
 * for a restart.
 */
#include "services/day_counter.h"

#include <algorithm>

#include "services/constants.h"

int bonusDueDay(int bonusCount) {
    if (bonusCount < 0 || bonusCount >= static_cast<int>(kBonusDays.size())) return -1;
    return kBonusDays[bonusCount];
}

int calendarDate(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return t < 0 ? 0 : kLatestDate;  // beyond what the calendar holds
    long long year = static_cast<long long>(local.tm_year) + 1900;
    if (year > kLatestDate / 10000) return kLatestDate;
    if (year < 0) return 0;
    return static_cast<int>(year * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

long long dayNumber(int date) {
    // Days from civil (proleptic Gregorian), on years as wide as long long.
    long long y = date / 10000;
    long long m = std::clamp(date / 100 % 100, 1, 12);
    long long d = std::clamp(date % 100, 1, 31);
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    // The year is taken to start in March, which puts the leap day last: 19700101 becomes year
    // 1969, doy 306, and the result is 0.
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DayStep dayStep(bool known, int reached, int restarted, int today) {
    if (!known) return DayStep::First;
    if (today == reached) return DayStep::Same;
    if (today > reached) return DayStep::NewDay;
    // With 20240303 reached, 20240301 is 2 days back and stays Behind; 20240229 is 3 back and
    // restarts, if later than the last restart.
    if (dayNumber(reached) - dayNumber(today) > kRestartGapDays && today > restarted) return DayStep::Restart;
    return DayStep::Behind;
}

DayStep newDayReached(Store& store, const DayKeys& keys, int today) {
    DayStep step = dayStep(store.has(keys.reached), store.getInt(keys.reached, 0), store.getInt(keys.restarted, 0), today);
    if (step == DayStep::First || step == DayStep::NewDay || step == DayStep::Restart) store.setInt(keys.reached, today);
    if (step == DayStep::Restart) store.setInt(keys.restarted, today);
    return step;
}

namespace {
DayCounter::Clock& processClock() {
    static DayCounter::Clock clock = &DayCounter::localToday;
    return clock;
}
}  // namespace

int DayCounter::localToday() { return calendarDate(std::time(nullptr)); }

DayCounter::Clock DayCounter::useClock(Clock clock) {
    Clock old = std::move(processClock());
    // An empty clock becomes localToday, so a counter made later always has something to call.
    processClock() = clock ? std::move(clock) : Clock(&DayCounter::localToday);
    return old;
}

DayCounter::DayCounter() : today_(processClock()) {}

void DayCounter::count(Store& store) const {
    // A hand-edited negative counter would never make a bonus due again: back to 0.
    int bonuses = store.getInt(keys::bonusCount, 0);
    if (bonuses < 0) store.setInt(keys::bonusCount, bonuses = 0);
    int cap = bonusDueDay(bonuses);
    int days = store.getInt(keys::dayCounter, 0);
    if (days < 0) store.setInt(keys::dayCounter, days = 0);

    // The date is stored even when the counter is at its cap, so days spent waiting are not added
    // later.
    if (newDayReached(store, {keys::lastPlayDate, keys::dayRestart}, today_()) != DayStep::NewDay) return;
    // After one bonus the cap is 3: 2 becomes 3 and stays there. With no bonus left the cap is -1
    // and nothing is added.
    if (days < cap) store.setInt(keys::dayCounter, days + 1);
}
