#include "app/app.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "rooms/bathroom/room.h"
#include "rooms/bedroom/room.h"
#include "rooms/dressup/room.h"
#include "rooms/kitchen/room.h"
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

void installFlow() {
    Flow f;
    f.home = &Scene_Home::createScene;
    f.dailyBonus = &Scene_DailyBonus::createScene;
    f.age = &Scene_Age::createScene;
    f.selection = &Scene_Selection::createScene;
    f.loading = &Scene_Loading::createScene;
    f.rewardVideo = &Reward_Video::createScene;
    f.grownups = &Scene_Grownups::createScene;
    f.rest = &Scene_Rest::createScene;
    // The room choice, left to right.
    f.rooms = {bedroom::row(), bathroom::row(), kitchen::row(), dressup::row()};
    setFlow(std::move(f));
}

std::string roomListJson() {
    installFlow();
    nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
    for (const RoomRow& row : flow().rooms) {
        nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
        for (const RoomScene& scene : row.scenes) scenes.push_back(scene.name);
        rooms.push_back({{"number", row.number},
                         {"button", row.button},
                         {"name", row.name},
                         {"pack", row.pack},
                         {"storyVoice", row.story.voice},
                         {"storyHold", row.story.hold},
                         {"scenes", scenes},
                         {"firstImages", row.firstImages}});
    }
    return rooms.dump(2) + "\n";
}

std::string hostListsJson() {
    nlohmann::ordered_json links = nlohmann::ordered_json::array();
    for (const HostLink& l : hostLinks()) links.push_back({{"name", l.message}, {"label", l.label}});
    // Written as the float reads (0.2, not the double nearest to the float 0.2f).
    auto asRead = [](float v) { return std::round(double(v) * 1e6) / 1e6; };
    nlohmann::ordered_json volumes = {{keys::musicVolume, asRead(keys::defaultMusicVolume)},
                                      {keys::soundsVolume, asRead(keys::defaultSoundsVolume)}};
    nlohmann::ordered_json incoming = nlohmann::ordered_json::array();
    for (const HostIncoming& m : hostIncoming()) incoming.push_back({{"name", m.message}, {"does", m.does}});
    return nlohmann::ordered_json{{"links", links}, {"volumes", volumes}, {"incoming", incoming}}.dump(2) + "\n";
}

std::string screenListJson() {
    installFlow();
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

AppDelegate::AppDelegate(PlayLimit::Today today) : playLimit_(std::move(today)) { setMusicState(1); }

bool AppDelegate::applicationDidFinishLaunching() {
    installFlow();
    Director& d = director();
    d.setDisplayStats(false);
    d.setDesignResolution(kDesignWidth, kDesignHeight);  // exact fit: both axes stretched
    d.setAnimationInterval(1.0 / 60);
    messages::setMainThread();
    d.setFrameStartHook([this] {
        messages::deliverQueued();
        playLimit_.frame(director().animationInterval());
    });
    DayCounter().count(store());
    playLimit_.load();
    // A day whose play time is used up goes on resting at every start.
    d.runWithScene(playLimit_.reached() ? flow().rest() : flow().home());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    director().stopAnimation();
    playLimit_.save();
    store().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    // A game kept in the background across midnight counts the new day on coming back.
    DayCounter().count(store());
    director().startAnimation();
}

std::unique_ptr<Application> nativeStart() {
    debugLogTagged("main", "native start: creating the application");
    return std::make_unique<AppDelegate>();
}
