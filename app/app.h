// The application object and the native start hook: the top of the game, where the screens and
// the rooms are put together in the flow table.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/rooms.h"

#include "engine/game_api.h"
#include "services/day_counter.h"
#include "services/play_limit.h"

class AppDelegate : public Application {
public:
    using Rooms = std::function<std::vector<FolderRow>()>;
    // clock: the clocks the daily play-time limit counts days by; rooms: the rows of the room
    // folders. Launching refuses (false, one log line) when two rooms have the same number.
    explicit AppDelegate(PlayLimit::Clock clock = &PlayLimit::systemClock, Rooms rooms = roomRows);
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    PlayLimit playLimit_;
    Rooms rooms_;
};

// Fills the flow table in: every screen and every room, in the order of the room choice. The
// application does it at launch; a host or a test that starts single scenes calls it first.
void installFlow();
// The same with these rooms' rows; false when two of them have the same number (the flow table is
// filled in all the same).
bool installFlow(std::vector<FolderRow> rooms);

// The flow table's rooms as JSON text, for the tools that keep no list of their own (rooms/rooms.json
// is this text, checked by a test): number, card and name images, asset pack, story voice and hold,
// scenes, and the images of the first frame; one room a line.
std::string roomListJson();
// Every screen of the flow table as a JSON array (everyScreen()), each with its name and the pack of
// its room (null for the screens around the rooms), for the tools that visit every screen
// (scripts/monkey, bench/measure_screens.py).
std::string screenListJson();
// The link messages with their words and the default volumes, as JSON text (th_host_lists).
std::string hostListsJson();

// The native start hook: one log line under the tag "main", then the one application object.
std::unique_ptr<Application> nativeStart();
