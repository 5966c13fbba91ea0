#include "rooms/kitchen/kitchen.h"

#include <string>

#include "rooms/kitchen/room.h"
#include "rooms/kitchen/scenes.h"

namespace {

enum Picture { kFridge, kSink };
// Places of the fridge and the sink pictures; each arrow bobs just above its picture.
constexpr std::array<Vec2, 2> kPicturePlaces{{{978, 370}, {448, 380}}};

enum Stage { kFridgeNext = 0, kSinkNext = 1, kKitchenDone = 2 };

std::string pictureImage(int i) { return "sk_btn_" + std::to_string(i + 1) + ".png"; }

FrameSettings hubSettings() {
    FrameSettings s;
    s.creationMessage = "cacheSlot3";
    s.nextAt({948, 520});
    s.replay = &Scene_Kitchen::createScene;
    // The card is shown only at the first stage; buildContent drops it otherwise.
    s.tellStory("sk_story.png", kitchen::kStory);
    return s;
}

}  // namespace

Scene_Kitchen::Scene_Kitchen() : FrameScene("Scene_Kitchen", hubSettings()) {}

bool Scene_Kitchen::buildContent() {
    addSprite("sk_bg.png", centerPos, 0);
    stage_ = keys::progress(store().getInt(keys::kitchen, 0), kKitchenDone + 1);
    for (int i = 0; i < 2; ++i) pictures_[i] = addSprite(pictureImage(i), kPicturePlaces[i], 0);
    addSprite("sk_table.png", centerPos, 0);
    arrows_ = addArrows(kPicturePlaces);

    if (stage_ != kFridgeNext) settings_.storyImage.clear();
    if (stage_ == kSinkNext) {
        ready_ = true;
        arrows_[kSink]->setVisible(true);
    } else if (stage_ == kKitchenDone) {
        ready_ = true;
        showNextButton();
        // The pair of activities is over: the next visit starts again from the fridge.
        store().setInt(keys::kitchen, 0);
    }
    return true;
}

void Scene_Kitchen::buildFinished() {
    // The hub's back key keeps the hub pictures live while leaving; only a second press is refused.
    setBackKeyHandler([this] { onBackKey(); });
}

void Scene_Kitchen::startPlay() {
    ready_ = true;
    arrows_[kFridge]->setVisible(true);
}

bool Scene_Kitchen::onTouchBegan(Vec2 p) {
    // A tap anywhere cuts the story voice short.
    audio().stopAllEffects();
    for (Sprite* picture : pictures_) {
        if (picture->boundingBox().contains(p) && !busy_ && ready_) {
            audio().playEffect("m_click.mp3");
            // The stage alone decides what opens, whichever picture was tapped.
            if (stage_ == kFridgeNext) openActivity(p, &kitchen::fridge, kitchen::fridgeFirstImages());
            else if (stage_ == kSinkNext) openActivity(p, &kitchen::sink, kitchen::sinkFirstImages());
        }
    }
    return true;
}

void Scene_Kitchen::onBackKey() {
    if (!startLeaving()) return;
    audio().playEffect("m_click.mp3");
    goHome();
}
