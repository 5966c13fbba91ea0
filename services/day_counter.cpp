#include "services/day_counter.h"

#include <ctime>

#include "services/constants.h"

int bonusDueDay(int bonusCount) {
    if (bonusCount < 0 || bonusCount >= static_cast<int>(kBonusDays.size())) return -1;
    return kBonusDays[bonusCount];
}

int DayCounter::localToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void DayCounter::countStart(Store& store) const {
    int today = today_();
    bool firstStart = !store.has(keys::lastPlayDate);
    int last = store.getInt(keys::lastPlayDate, 0);
    store.setInt(keys::lastPlayDate, today);
    if (firstStart || last == today) return;
    int cap = bonusDueDay(store.getInt(keys::bonusCount, 0));
    int count = store.getInt(keys::dayCounter, 0);
    if (count < cap) store.setInt(keys::dayCounter, count + 1);
}
