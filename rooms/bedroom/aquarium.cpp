#include "rooms/bedroom/aquarium.h"

#include "services/effects.h"

namespace {

constexpr Vec2 kTankPlace{498, 370};
constexpr Vec2 kDropZonePlace{228, 200};
constexpr Vec2 kStainPlace{498, 360};
constexpr Vec2 kStainGone{1448, 320};
constexpr Vec2 kSpongePlace{128, 180};
constexpr Vec2 kSpongeRest{133, 155};  // where a released sponge glides back to
constexpr Vec2 kSpongeGone{1548, 320};
constexpr Vec2 kNextPlace{168, 520};
constexpr Vec2 kDoneSparkleRest{128, 120};

void idle(Node* n) {
    n->run(forever(seq(moveBy({0, 10}, 0.3), moveBy({0, -10}, 0.3))));
    n->run(forever(seq(rotateTo(3, 0.3), rotateTo(-3, 0.3))));
}

FrameSettings aquariumSettings() {
    FrameSettings s;
    s.creationMessage = "cacheSlot3";
    s.backKeyReset = nullptr;
    s.backKeyClick = false;
    s.nextPos = kNextPlace;
    s.nextScale = 1.0f;
    s.doneSparklePos = kDoneSparkleRest;
    s.wallet = true;
    s.counterPos = {548, 580};
    s.counterOffset = {25, -2};
    return s;
}

}  // namespace

Scene_Aquarium::Scene_Aquarium() : ActivityScene("Scene_Aquarium", aquariumSettings()) {}

std::unique_ptr<Scene> Scene_Aquarium::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_Aquarium> Scene_Aquarium::create() { return createLayer<Scene_Aquarium>(); }

bool Scene_Aquarium::buildContent() {
    buildNextButton();
    addSprite("saquarium_bg.png", centerPos, 0);
    addSprite("s_aquarium.png", kTankPlace, 0);
    addSprite("sr_rect.png", kDropZonePlace, 8);
    stain_ = addSprite("saquarium_dirt.png", kStainPlace, 6);
    stainRect_ = stain_->boundingBox();
    sponge_ = addSprite("st_foam_1.png", kSpongePlace, 8);
    idle(sponge_);
    return true;
}

// The frame's next button either celebrates or opens a hub; this one pops back to the bedroom, so
// it takes the frame button's place, look and sway.
void Scene_Aquarium::buildNextButton() {
    nextButton_->parent()->removeFromParent();
    auto next = MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                                      [this](MenuItemImage* b) { MenuCloseCallback(b); });
    nextButton_ = next.get();
    nextButton_->setPosition(kNextPlace);
    nextButton_->setVisible(false);
    nextButton_->run(forever(seq(moveBy({10, 0}, 0.3), moveBy({-10, 0}, 0.3))));
    auto menu = Menu::create();
    menu->addItem(std::move(next));
    addChild(std::move(menu), 55);
}

void Scene_Aquarium::buildFinished() {
    counterPlate_->setVisible(true);
    counterLabel_->setVisible(true);
}

bool Scene_Aquarium::onTouchBegan(Vec2 p) {
    if (!sponge_->boundingBox().contains(p) || spongeHeld_ || busy_ || glassClean_) return true;
    audio().playEffect("m_click.mp3");
    spongeHeld_ = true;
    busy_ = true;
    sponge_->setScale(1);
    sponge_->stopAllActions();
    sponge_->setRotation(0);
    return true;
}

void Scene_Aquarium::onTouchMoved(Vec2 p) {
    // Only the sponge cleans the glass: a bare finger over the stain does nothing.
    if (!spongeHeld_) return;
    sponge_->setPosition(p);
    if (stainRect_.contains(p)) rub();
}

void Scene_Aquarium::rub() {
    currentIndex_ = 0;
    rubCount_ += 2;
    if (rubCount_ % 70 == 0) audio().playEffect("m_glass.mp3");
    stainOpacity_ -= 2;
    doneSparkle_->setPosition(kStainPlace);
    stain_->setOpacity(stainOpacity_);
    if (stainOpacity_ < 30) {
        stainOpacity_ = 0;
        stain_->setOpacity(0);
        debugLog("opacity 225");
        debugLog("opacity 255");
        stainDone_ = true;
        stain_->setPosition(kStainGone);
        stainRect_ = stain_->boundingBox();
        audio().stopAllEffects();
        MyClass::Sparking(doneSparkle_, 6);
    }
    if (stainDone_) glassCleaned();
}

void Scene_Aquarium::glassCleaned() {
    busy_ = false;
    glassClean_ = true;
    spongeHeld_ = false;
    sponge_->run(seq(delay(1.5), moveTo(kSpongeGone, 1.0), call([this] {
                         audio().stopAllEffects();
                         if (nextShown_) return;
                         nextShown_ = true;
                         showNextButton();
                     })));
}

void Scene_Aquarium::onTouchEnded(Vec2) {
    if (!spongeHeld_) return;
    spongeHeld_ = false;
    audio().stopAllEffects();
    sponge_->run(seq(moveTo(kSpongeRest, 0.3), call([this] {
                         idle(sponge_);
                         busy_ = false;
                     })));
}

void Scene_Aquarium::MenuCloseCallback(MenuItemImage* sender) {
    if (sender != nextButton_) return;
    audio().playEffect("m_click.mp3");
    nextButton_->setVisible(false);
    busy_ = true;
    director().popScene();
}
