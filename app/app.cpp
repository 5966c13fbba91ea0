/*
 * Builds the flow table that names the game's screens and rooms, and runs the application's life
 * cycle on it. Launching fills the table from the room folders' rows, sets up the director and
 * picks the first scene; going to the background and coming back save and recheck the day's state.
 * The JSON lists for outside tools read the same table, so the two that depend on it install it
 * first. Rooms are sorted by number on the way in, and a shared number stops a launch but still
 * leaves a filled table.
 */
#include "app/app.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/rooms.h"
#include "engine/log.h"
#include "screens/age.h"
#include "screens/daily_bonus.h"
#include "screens/grownups.h"
#include "screens/home.h"
#include "screens/loading.h"
#include "screens/rest.h"
#include "screens/reward_video.h"
#include "screens/selection.h"
#include "services/constants.h"
#include "services/day_counter.h"
#include "services/flow.h"
#include "services/messages.h"
#include "services/play_limit.h"

// After the sort equal numbers are neighbours, so comparing each row with the one before it finds
// a clash. The stable sort keeps equal rows in their incoming order: folders a, b, c numbered 2,
// 0, 2 become b, a, c, and the message names a and c. Only the first clash is reported.
std::vector<RoomRow> orderedRooms(std::vector<FolderRow> rows, std::string& clash) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FolderRow& a, const FolderRow& b) { return a.row.number < b.row.number; });
    clash.clear();
    for (size_t i = 1; i < rows.size() && clash.empty(); ++i)
        if (rows[i].row.number == rows[i - 1].row.number)
            clash = "rooms: " + rows[i - 1].folder + " and " + rows[i].folder + " both have the number " +
                    std::to_string(rows[i].row.number);
    std::vector<RoomRow> out;
    for (FolderRow& r : rows) out.push_back(std::move(r.row));
    return out;
}

void installFlow() { installFlow(roomRows()); }

bool installFlow(std::vector<FolderRow> rooms) {
    Flow f;
    f.home = &Scene_Home::createScene;
    f.dailyBonus = &Scene_DailyBonus::createScene;
    f.age = &Scene_Age::createScene;
    f.selection = &Scene_Selection::createScene;
    f.loading = &Scene_Loading::createScene;
    f.rewardVideo = &Reward_Video::createScene;
    f.grownups = &Scene_Grownups::createScene;
    f.rest = &Scene_Rest::createScene;
    // The room choice, left to right, in the order of the rooms' numbers.
    std::string clash;
    f.rooms = orderedRooms(std::move(rooms), clash);
    // Set before the clash is looked at, because the overload without arguments drops the result
    // and its callers go on to read the table.
    setFlow(std::move(f));
    if (clash.empty()) return true;
    eng::debugLogTagged("main", "%s: not starting", clash.c_str());
    return false;
}

std::string roomListJson() {
    installFlow();
    // One room a line, each after the first led by its comma, so that a new room is one new line
    // of the list.
    std::string out;
    for (const RoomRow& row : flow().rooms) {
        nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
        for (const RoomScene& scene : row.scenes) scenes.push_back(scene.name);
        nlohmann::ordered_json room = {{"number", row.number},
                                       {"button", row.button},
                                       {"name", row.name},
                                       {"pack", row.pack},
                                       {"storyVoice", row.story.voice},
                                       {"storyHold", row.story.hold},
                                       {"scenes", scenes},
                                       {"firstImages", row.firstImages}};
        // Two rooms give "[{...}", ",{...}" and "]" on three lines; an empty out marks the first
        // room.
        out += (out.empty() ? "[" : ",") + room.dump() + "\n";
    }
    // With no rooms the loop never wrote the opening bracket, so it is added here and the text is
    // "[]".
    return (out.empty() ? "[" : out) + "]\n";
}

std::string hostListsJson() {
    nlohmann::ordered_json links = nlohmann::ordered_json::array();
    for (const HostLink& l : hostLinks()) links.push_back({{"name", l.message}, {"label", l.label}});
    // Written as the float reads (0.2, not the double nearest to the float 0.2f).
    auto asRead = [](float v) { return std::round(double(v) * 1e6) / 1e6; };
    // Six decimals are kept: 0.2f widens to about 0.200000003, times 1e6 rounds to 200000, and
    // dividing gives 0.2.
    nlohmann::ordered_json volumes = {{keys::musicVolume, asRead(keys::defaultMusicVolume)},
                                      {keys::soundsVolume, asRead(keys::defaultSoundsVolume)}};
    nlohmann::ordered_json incoming = nlohmann::ordered_json::array();
    for (const HostIncoming& m : hostIncoming()) incoming.push_back({{"name", m.message}, {"does", m.does}});
    return nlohmann::ordered_json{{"links", links}, {"volumes", volumes}, {"incoming", incoming}}.dump(2) + "\n";
}

std::string screenListJson() {
    installFlow();
    // The return type is spelled out because the two returns differ: a pack name, or nullptr,
    // which becomes JSON null.
    auto roomOf = [](const std::string& scene) -> nlohmann::ordered_json {
        for (const RoomRow& row : flow().rooms)
            for (const RoomScene& s : row.scenes)
                if (scene == s.name) return row.pack;
        return nullptr;
    };
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    for (const RoomScene& s : everyScreen()) screens.push_back({{"name", s.name}, {"room", roomOf(s.name)}});
    return screens.dump(2) + "\n";
}

AppDelegate::AppDelegate(PlayLimit::Clock clock, Rooms rooms)
    : playLimit_(std::move(clock)), rooms_(std::move(rooms)) {
    setMusicState(1);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The rows are fetched only now, not at construction, and a refusal leaves the director
    // untouched.
    if (!installFlow(rooms_())) return false;
    Director& d = director();
    d.setDisplayStats(false);
    d.setDesignResolution(kDesignWidth, kDesignHeight);  // exact fit: both axes stretched
    d.setAnimationInterval(1.0 / 60);
    messages::setMainThread();
    // The hook holds this object's address, so the object must live as long as frames run. Queued
    // messages are delivered before the play limit gets its frame, which is handed the set
    // interval of 1/60 second, not a measured time.
    d.setFrameStartHook([this] {
        messages::deliverQueued();
        playLimit_.frame(director().animationInterval());
    });
    DayCounter().count(store());
    // Must come before reached() below, which chooses between the rest screen and home.
    playLimit_.load();
    // A day whose play time is used up goes on resting at every start.
    d.runWithScene(playLimit_.reached() ? Scene_Rest::createAtStart() : flow().home());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    director().stopAnimation();
    // Saved before the flush, so that whatever this puts in the store is written out with it.
    playLimit_.save();
    store().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    // A game kept in the background across midnight counts the new day on coming back.
    DayCounter().count(store());
    // Both day checks run before the animation restarts, so the first frame already meets the new
    // day.
    playLimit_.checkDay();
    director().startAnimation();
}

std::unique_ptr<Application> nativeStart() {
    debugLogTagged("main", "native start: creating the application");
    return std::make_unique<AppDelegate>();
}
