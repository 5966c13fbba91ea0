// The flow table: the ways between the screens. A screen that opens another asks the table for it
// instead of including it, so arrows run downward only: the application fills the table in at the
// top, the screens and rooms below read it. A new room is its folder plus one row of rooms.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/game_api.h"

using SceneFactory = std::unique_ptr<Scene> (*)();

struct RoomRow {
    int number;          // stored under "character" when chosen
    const char* button;  // its button on the room choice
    const char* name;    // the name stamped over the button
    Vec2 place;          // where the button and its name stand on the room choice
    SceneFactory open;   // what the loading screen opens
    std::vector<std::string> firstImages;  // shown in its first frame: decoded while the loading bar fills
};

struct Flow {
    SceneFactory home = nullptr;
    SceneFactory dailyBonus = nullptr;
    SceneFactory age = nullptr;
    SceneFactory selection = nullptr;
    SceneFactory loading = nullptr;
    SceneFactory rewardVideo = nullptr;  // pushed over an activity
    SceneFactory grownups = nullptr;     // the grown-ups' corner, pushed over any screen
    SceneFactory rest = nullptr;         // shown once the day's play time is used up
    std::vector<RoomRow> rooms;          // in the order of the room choice
};

const Flow& flow();
void setFlow(Flow table);
// The room stored under that number, or null when there is none.
const RoomRow* roomNumbered(int number);
// The room a stored "character" value opens: the room of that number, or, when no room has it (a
// damaged store), the first room of the choice, as an unknown room stage opens the first stage.
// Null only when there are no rooms at all.
const RoomRow* storedRoom(int stored);
