#include "screens/loading.h"

#include "services/constants.h"
#include "services/flow.h"
#include "services/messages.h"

namespace {

constexpr Vec2 kTitlePos{548, 520};
constexpr Vec2 kBarFramePos{548, 125};
constexpr Vec2 kBarPos{268, 87};  // the bar's bottom-left corner
constexpr int kStepPercent = 10;
// While the room's pack is still on its way, the bar covers this share of what is left each frame:
// it goes on filling, ever slower, and never reaches the end before the room is there.
constexpr float kCreepPerFrame = 0.003f;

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

    // Asking whether the room's pack is in also asks the browser to fetch it before any other.
    roomAtHand();

    auto fill = [this] { return call([this] { step(); }); };
    run(seq(fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5),
            delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5), fill(), delay(0.5),
            waitUntil([this] { return roomAtHand(); }), fill(), delay(1.0),
            call([] { privateMessage("showSlot2"); }), delay(1.0), unlessLeft([this] { openRoom(); })));
    return true;
}

bool Scene_Loading::roomAtHand() {
    const RoomRow* room = storedRoom(store().getInt(keys::character, 0));
    if (room && !packAvailable(room->pack)) {
        creep_ += (100.f - static_cast<float>(progress_) - creep_) * kCreepPerFrame;
        bar_->setPercentage(static_cast<float>(progress_) + creep_);
        return false;
    }
    // The room's first frame is decoded while the bar fills, so that the page turn into it does not wait.
    if (room && preloaded_.empty()) {
        std::vector<std::string> names = room->firstImages;
        names.insert(names.end(), kPanelImages.begin(), kPanelImages.end());
        preloaded_ = textures().preload(names);
    }
    return true;
}

void Scene_Loading::step() {
    progress_ += kStepPercent;
    bar_->setPercentage(static_cast<float>(progress_));
}

void Scene_Loading::openRoom() {
    const RoomRow* room = storedRoom(store().getInt(keys::character, 0));
    cleanup();
    // No rooms at all: back to the choice rather than a full bar for ever.
    director().replaceScene(room ? room->open() : flow().selection(), Transition::PageTurn, 1.0);
}

// Like the room choice's back key; the fill is stopped first so that neither the interstitial nor
// the room follows the child home.
void Scene_Loading::onBackKey() {
    if (!startLeaving()) return;
    stopAllActions();
    audio().playEffect("m_click.mp3");
    goHome();
}
