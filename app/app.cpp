#include "app/app.h"

#include "rooms/bathroom/bathroom.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/kitchen.h"
#include "screens/age.h"
#include "screens/daily_bonus.h"
#include "screens/home.h"
#include "screens/loading.h"
#include "screens/reward_video.h"
#include "screens/selection.h"
#include "services/constants.h"
#include "services/day_counter.h"
#include "services/flow.h"
#include "services/messages.h"

void installFlow() {
    Flow f;
    f.home = &Scene_Home::createScene;
    f.dailyBonus = &Scene_DailyBonus::createScene;
    f.age = &Scene_Age::createScene;
    f.selection = &Scene_Selection::createScene;
    f.loading = &Scene_Loading::createScene;
    f.rewardVideo = &Reward_Video::createScene;
    // The room choice, left to right; the number is what "character" stores.
    f.rooms = {
        {0, "ss_btn_1.png", "ss_name_1.png", {148, 310}, &Scene_Bed_Cleanup::createScene},
        {1, "ss_btn_2.png", "ss_name_2.png", {418, 290}, &Scene_Bathroom::createScene},
        {2, "ss_btn_3.png", "ss_name_3.png", {683, 295}, &Scene_Kitchen::createScene},
        {3, "ss_btn_4.png", "ss_name_4.png", {948, 310}, &Scene_DressUp::createScene},
    };
    setFlow(std::move(f));
}

AppDelegate::AppDelegate() { setMusicState(1); }

bool AppDelegate::applicationDidFinishLaunching() {
    installFlow();
    Director& d = director();
    d.setDisplayStats(false);
    d.setDesignResolution(kDesignWidth, kDesignHeight);  // exact fit: both axes stretched
    d.setAnimationInterval(1.0 / 60);
    messages::setMainThread();
    d.setFrameStartHook(messages::deliverQueued);
    DayCounter().countStart(store());
    d.runWithScene(flow().home());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { director().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { director().startAnimation(); }

std::unique_ptr<Application> nativeStart() {
    debugLogTagged("main", "native start: creating the application");
    return std::make_unique<AppDelegate>();
}
