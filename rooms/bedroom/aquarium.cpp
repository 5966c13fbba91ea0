/*
 * Lets the player rub a single stain off a tank and then return to the scene underneath. A touch
 * picks up the sponge, its moves lead to rub(), and when the stain is done glassCleaned() sends
 * the sponge away and shows the next button once it has left. That button pops this scene, so the
 * covered one resumes instead of being built anew.
 */
#include "rooms/bedroom/aquarium.h"

#include "services/effects.h"

namespace {

constexpr Vec2 kTankPlace{498, 370};
constexpr Vec2 kDropZonePlace{228, 200};
constexpr Vec2 kStainPlace{498, 360};
constexpr Vec2 kSpongePlace{128, 180};
constexpr Vec2 kSpongeRest{133, 155};  // where a released sponge glides back to
constexpr Vec2 kNextPlace{168, 520};
constexpr Vec2 kDoneSparkleRest{128, 120};

FrameSettings aquariumSettings() {
    FrameSettings s;
    s.playVoice = "m_do_aquarium.mp3";
    s.creationMessage = "cacheSlot3";
    s.backKeyClick = false;
    s.nextAt(kNextPlace);
    s.doneSparklePos = kDoneSparkleRest;
    s.wallet = true;
    return s;
}

}  // namespace

Scene_Aquarium::Scene_Aquarium() : FrameScene("Scene_Aquarium", aquariumSettings()) {}

std::vector<std::string> Scene_Aquarium::firstImages() {
    return {"saquarium_bg.png", "s_aquarium.png", "sr_rect.png", "saquarium_dirt.png", "st_foam_1.png",
            "c_coin_menu.png"};
}

bool Scene_Aquarium::buildContent() {
    // Replaces a button that the frame must already have made, as nextButton_ is used at once.
    buildNextButton();
    addSprite("saquarium_bg.png", centerPos, 0);
    addSprite("s_aquarium.png", kTankPlace, 0);
    addSprite("sr_rect.png", kDropZonePlace, 8);
    stain_ = cleanup::makeTarget(this, "saquarium_dirt.png", kStainPlace, 6);
    sponge_.sprite = addSprite("st_foam_1.png", kSpongePlace, 8);
    cleanup::restingMotion(sponge_.sprite);
    return true;
}

// The frame's next button either celebrates or opens a hub; this one pops back to the bedroom, so
// it takes the frame button's place, look and sway.
void Scene_Aquarium::buildNextButton() {
    nextButton_->parent()->removeFromParent();
    auto next = MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                                      [this](MenuItemImage* b) { MenuCloseCallback(b); });
    // The plain pointer is taken before the menu receives the item, because next is empty after
    // the move.
    nextButton_ = next.get();
    nextButton_->setPosition(kNextPlace);
    nextButton_->setTouchSize(kFingerSize);
    nextButton_->setVisible(false);
    nextButton_->run(forever(seq(moveBy({10, 0}, 0.3), moveBy({-10, 0}, 0.3))));
    auto menu = Menu::create();
    menu->addItem(std::move(next));
    addChild(std::move(menu), 55);
}

void Scene_Aquarium::buildFinished() {
    shop_.showCounter();
}

std::vector<CarriedTool> Scene_Aquarium::carriedTools() const { return {{sponge_.sprite, sponge_.grip}}; }

bool Scene_Aquarium::onTouchBegan(Vec2 p) {
    sponge_.pick(p, busy_, glassClean_);
    return true;
}

void Scene_Aquarium::onTouchMoved(Vec2 p) {
    // Only the sponge cleans the glass: a bare finger over the stain does nothing.
    if (!sponge_.held) return;
    // The test uses the point that follow() returns, not the finger's own position.
    if (stain_.box.contains(sponge_.follow(p))) rub();
}

void Scene_Aquarium::rub() {
    currentIndex_ = 0;
    rub_.stroke("m_glass.mp3");
    // Set before rubOff, so that the sparkle for the finished stain starts over the glass and not
    // at its rest place.
    doneSparkle_->setPosition(kStainPlace);
    if (cleanup::rubOff(stain_, 2)) {
        audio().stopAllEffects();
        MyClass::Sparking(doneSparkle_, 6);
    }
    if (stain_.done) glassCleaned();
}

void Scene_Aquarium::glassCleaned() {
    busy_ = false;
    glassClean_ = true;
    // With held cleared, further moves of the same touch stop at the check in onTouchMoved and
    // cannot bring glassCleaned() about again.
    sponge_.held = false;
    cleanup::leave(sponge_.sprite, [this] {
        audio().stopAllEffects();
        // Keeps the button from being shown twice should this callback run more than once.
        if (nextShown_) return;
        nextShown_ = true;
        showNextButton();
    });
}

void Scene_Aquarium::onTouchEnded(Vec2) {
    sponge_.putBack(kSpongeRest, false, busy_);
}

void Scene_Aquarium::MenuCloseCallback(MenuItemImage* sender) {
    if (sender != nextButton_) return;
    audio().playEffect("m_click.mp3");
    // Hiding the button and setting busy_ come before the pop, so a quick second tap finds nothing
    // to press.
    nextButton_->setVisible(false);
    busy_ = true;
    director().popScene();
}
