// The flow table: the ways between the screens. A screen that opens another asks the table for it
// instead of including it, so arrows run downward only: the application fills the table in at the
// top, the screens and rooms below read it. A new room is its folder plus one line of rooms.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/game_api.h"

using SceneFactory = std::unique_ptr<Scene> (*)();

// A scene of a room, by the class name the trace shows.
struct RoomScene {
    const char* name;
    SceneFactory create;
};

// What a room's story card says and how long it stays.
struct RoomStory {
    const char* voice;
    double hold;  // seconds between the card's landing and its leaving
};

// A room, as its own folder declares it (rooms/<room>/room.h); the room choice lays out however
// many rows there are, in the order of the table.
struct RoomRow {
    int number;                            // stored under "character" when chosen
    const char* button;                    // its card on the room choice
    const char* name;                      // the name stamped over the card
    std::vector<std::string> firstImages;  // shown in its first frame: decoded while the loading bar fills
    RoomStory story;
    std::vector<RoomScene> scenes;         // every scene of the room; the loading screen opens the first
    const char* pack;                      // the asset pack of its scenes (the browser fetches files in packs)

    std::unique_ptr<Scene> open() const { return scenes.front().create(); }
};

// The asset packs of the screens (the browser fetches files in packs, in the order a child meets
// them): the daily bonus and the age question, which play opens; the screens after them up to a
// room, the grown-ups' corner and what every room shares; the rest screen.
inline constexpr const char* kBonusPack = "bonus";
inline constexpr const char* kAgePack = "age";
inline constexpr const char* kScreensPack = "screens";
inline constexpr const char* kRestPack = "rest";
// A sequence step that waits until the pack is at hand (at once where it is).
ActionPtr untilPackIn(const char* pack);

struct Flow {
    SceneFactory home = nullptr;
    SceneFactory dailyBonus = nullptr;
    SceneFactory age = nullptr;
    SceneFactory selection = nullptr;
    SceneFactory loading = nullptr;
    SceneFactory rewardVideo = nullptr;  // pushed over an activity
    SceneFactory grownups = nullptr;     // the grown-ups' corner, pushed over any screen
    SceneFactory rest = nullptr;         // shown once the day's play time is used up
    // (each screen above also has its line in everyScreen())
    std::vector<RoomRow> rooms;          // in the order of the room choice
};

const Flow& flow();
void setFlow(Flow table);
// Every screen of the table by the name its trace shows: the screens around the rooms, then every
// scene of every room in the order of the choice. The tools that visit every screen take it from
// here (tidyhouse --screens); a screen added to Flow gets its line there too.
std::vector<RoomScene> everyScreen();
// The room stored under that number, or null when there is none.
const RoomRow* roomNumbered(int number);
// The room a stored "character" value opens: the room of that number, or, when no room has it (a
// damaged store), the first room of the choice, as an unknown room stage opens the first stage.
// Null only when there are no rooms at all.
const RoomRow* storedRoom(int stored);
