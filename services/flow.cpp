/*
 * Holds one flow table for the whole program, created on first use and empty until setFlow fills
 * it. Lookups walk the rooms in order, so the first row with a number wins.
 */
#include "services/flow.h"

namespace {
Flow& table() {
    static Flow f;
    return f;
}
}  // namespace

const Flow& flow() { return table(); }

ActionPtr untilPackIn(const char* pack) {
    // Keeps the pointer, not a copy, so the text must outlive the wait.
    return waitUntil([pack] { return packAvailable(pack); });
}

// Replaces the whole table, so room pointers from earlier lookups must not be used afterwards.
void setFlow(Flow f) { table() = std::move(f); }

std::vector<RoomScene> everyScreen() {
    const Flow& f = table();
    std::vector<RoomScene> out = {
        {"Scene_Home", f.home},         {"Scene_DailyBonus", f.dailyBonus}, {"Scene_Age", f.age},
        {"Scene_Selection", f.selection}, {"Scene_Loading", f.loading},      {"Reward_Video", f.rewardVideo},
        {"Scene_Grownups", f.grownups}, {"Scene_Rest", f.rest},
    };
    for (const RoomRow& row : f.rooms) out.insert(out.end(), row.scenes.begin(), row.scenes.end());
    return out;
}

const RoomRow* roomNumbered(int number) {
    for (const RoomRow& r : table().rooms)
        if (r.number == number) return &r;
    return nullptr;
}

const RoomRow* storedRoom(int stored) {
    if (const RoomRow* r = roomNumbered(stored)) return r;
    return table().rooms.empty() ? nullptr : &table().rooms.front();
}
