#include "screens/loading.h"

#include "app/keys.h"
#include "app/layout.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/kitchen.h"
#include "screens/home.h"
#include "services/messages.h"

namespace {

constexpr Vec2 kTitlePos{548, 520};
constexpr Vec2 kBarFramePos{548, 125};
constexpr Vec2 kBarPos{268, 87};  // the bar's bottom-left corner
constexpr int kStepPercent = 10;

// What each room (by the stored "character") shows in its first frame, decoded while the bar fills
// so that the page turn into the room does not wait for them.
const std::vector<std::string> kRoomImages[] = {
    {"sbc_bg.png", "sbc_story.png", "sbc_aquarium_2.png", "sbc_basket_cloth_1.png", "sbc_basket_cloth_2.png",
     "sbc_bed_6.png", "sbc_btn_1.png", "sbc_btn_2.png", "sbc_carpet.png", "sbc_carpet_6.png", "sbc_cloth_1.png",
     "sbc_cloth_2.png", "sbc_cloth_3.png", "sbc_cloth_4.png", "sbc_dustbin_1.png", "sbc_dustbin_2.png",
     "sbc_toys_1.png", "sbc_toys_2.png", "sbc_toys_3.png", "sbc_toys_4.png", "sbc_toys_basket_1.png",
     "sbc_toys_basket_2.png", "sbc_trash_1.png", "sbc_trash_2.png", "sbc_trash_3.png", "sbc_trash_4.png",
     "sr_rect.png", "st_dirt_2.png", "st_foam_1.png", "c_coin_menu.png"},
    {"st_bg.jpg", "sb_story.png", "sbath_btn_1.png", "sbath_btn_2.png", "sbath_mirror.png", "sbath_shelf.png",
     "sbcl_color_1.png", "sbcl_color_2.png", "st_dirt_1.png", "st_dirt_2.png", "st_dirt_3.png", "st_dirt_4.png",
     "st_duster.png", "st_foam_1.png", "st_germs_1.png", "st_germs_2.png", "st_germs_3.png"},
    {"sk_bg.png", "sk_story.png", "sk_table.png", "sk_btn_1.png", "sk_btn_2.png"},
    {"sd_bg.png", "sd_story.png", "sd_chr.png", "sd_arm_1.png", "sd_hairs.png", "sd_eyes_close.png",
     "sd_dress_6.png", "sd_btn_1.png", "sd_btn_2.png", "sd_btn_3.png", "sd_btn_4.png"},
};
// Every room's completion panel.
const std::vector<std::string> kPanelImages = {"c_complete.png", "c_home.png",       "c_more_games.png",
                                               "c_next.png",     "c_play_again.png", "c_rate_us.png"};

}  // namespace

std::unique_ptr<Scene> Scene_Loading::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_Loading> Scene_Loading::create() {
    auto layer = std::make_unique<Scene_Loading>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Scene_Loading::init() {
    setBackKeyHandler([this] { onBackKey(); });

    auto bg = Sprite::create("sl_bg.jpg");
    bg->setPosition(centerPos);
    addChild(std::move(bg), 1);
    auto title = Sprite::create("sl_text.png");
    title->setPosition(kTitlePos);
    title->run(forever(seq(scaleTo(1.3f, 1.0f, 0.5), scaleTo(1.0f, 1.3f, 0.5))));
    addChild(std::move(title), 11);
    auto frame = Sprite::create("sl_bar_bg.png");
    frame->setPosition(kBarFramePos);
    addChild(std::move(frame), 11);
    auto bar = ProgressBar::create("sl_bar.png");
    bar->setPosition(kBarPos);
    bar->setPercentage(0);
    bar_ = addChild(std::move(bar), 12);

    int room = store().getInt(keys::character, 0);
    if (room >= 0 && room < int(std::size(kRoomImages))) {
        std::vector<std::string> names = kRoomImages[room];
        names.insert(names.end(), kPanelImages.begin(), kPanelImages.end());
        preloaded_ = textures().preload(names);
    }

    auto fill = [this] { return call([this] { step(); }); };
    run(seq(fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5),
            delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(),
            delay(1.0), call([] { privateMessage("showSlot2"); }), delay(1.0), call([this] { openRoom(); })));
    return true;
}

void Scene_Loading::step() {
    progress_ += kStepPercent;
    bar_->setPercentage(static_cast<float>(progress_));
}

void Scene_Loading::openRoom() {
    std::unique_ptr<Scene> room;
    switch (store().getInt(keys::character, 0)) {
        case 0: cleanup(); room = Scene_Bed_Cleanup::createScene(); break;
        case 1: cleanup(); room = Scene_Bathroom::createScene(); break;
        case 2: room = Scene_Kitchen::createScene(); break;
        case 3: room = Scene_DressUp::createScene(); break;
        default: return;  // no such room: the loading screen stays
    }
    director().replaceScene(std::move(room), Transition::PageTurn, 1.0);
}

// Like the room choice's back key; the fill is stopped first so that neither the interstitial nor
// the room follows the child home.
void Scene_Loading::onBackKey() {
    if (leaving_) return;
    leaving_ = true;
    stopAllActions();
    audio().playEffect("m_click.mp3");
    director().replaceScene(Scene_Home::createScene(), Transition::Fade, 1.0);
    run(seq(delay(1.0), call([this] {
                leaving_ = false;
                privateMessage("showSlot1");
            })));
}
