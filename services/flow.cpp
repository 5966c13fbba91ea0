#include "services/flow.h"

namespace {
Flow& table() {
    static Flow f;
    return f;
}
}  // namespace

const Flow& flow() { return table(); }

void setFlow(Flow f) { table() = std::move(f); }

const RoomRow* roomNumbered(int number) {
    for (const RoomRow& r : table().rooms)
        if (r.number == number) return &r;
    return nullptr;
}

const RoomRow* storedRoom(int stored) {
    if (const RoomRow* r = roomNumbered(stored)) return r;
    return table().rooms.empty() ? nullptr : &table().rooms.front();
}
