#include "app/app.h"

#include "rooms/bathroom/bathroom.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/kitchen.h"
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
    // The room choice, left to right; the number is what "character" stores. The images are those of
    // the room's first frame, decoded while the loading bar fills.
    f.rooms = {
        {0, "ss_btn_1.png", "ss_name_1.png", {148, 310}, &Scene_Bed_Cleanup::createScene,
         {"sbc_bg.png", "sbc_story.png", "sbc_aquarium_2.png", "sbc_basket_cloth_1.png",
          "sbc_basket_cloth_2.png", "sbc_bed_6.png", "sbc_btn_1.png", "sbc_btn_2.png", "sbc_carpet.png",
          "sbc_carpet_6.png", "sbc_cloth_1.png", "sbc_cloth_2.png", "sbc_cloth_3.png",
          "sbc_cloth_4.png", "sbc_dustbin_1.png", "sbc_dustbin_2.png", "sbc_toys_1.png",
          "sbc_toys_2.png", "sbc_toys_3.png", "sbc_toys_4.png", "sbc_toys_basket_1.png",
          "sbc_toys_basket_2.png", "sbc_trash_1.png", "sbc_trash_2.png", "sbc_trash_3.png",
          "sbc_trash_4.png", "sr_rect.png", "st_dirt_2.png", "st_foam_1.png", "c_coin_menu.png"}},
        {1, "ss_btn_2.png", "ss_name_2.png", {418, 290}, &Scene_Bathroom::createScene,
         {"st_bg.jpg", "sb_story.png", "sbath_btn_1.png", "sbath_btn_2.png", "sbath_mirror.png",
          "sbath_shelf.png", "sbcl_color_1.png", "sbcl_color_2.png", "st_dirt_1.png", "st_dirt_2.png",
          "st_dirt_3.png", "st_dirt_4.png", "st_duster.png", "st_foam_1.png", "st_germs_1.png",
          "st_germs_2.png", "st_germs_3.png"}},
        {2, "ss_btn_3.png", "ss_name_3.png", {683, 295}, &Scene_Kitchen::createScene,
         {"sk_bg.png", "sk_story.png", "sk_table.png", "sk_btn_1.png", "sk_btn_2.png"}},
        {3, "ss_btn_4.png", "ss_name_4.png", {948, 310}, &Scene_DressUp::createScene,
         {"sd_bg.png", "sd_story.png", "sd_chr.png", "sd_arm_1.png", "sd_hairs.png",
          "sd_eyes_close.png", "sd_dress_6.png", "sd_btn_1.png", "sd_btn_2.png", "sd_btn_3.png",
          "sd_btn_4.png"}},
    };
    setFlow(std::move(f));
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
    DayCounter().countStart(store());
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

void AppDelegate::applicationWillEnterForeground() { director().startAnimation(); }

std::unique_ptr<Application> nativeStart() {
    debugLogTagged("main", "native start: creating the application");
    return std::make_unique<AppDelegate>();
}
