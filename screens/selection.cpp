#include "screens/selection.h"

#include <string>

#include "app/keys.h"
#include "app/layout.h"
#include "screens/home.h"
#include "screens/loading.h"
#include "services/effects.h"
#include "services/messages.h"

namespace {

// Room i (0 bedroom, 1 bathroom, 2 kitchen, 3 dress-up): its button and name share the place.
constexpr std::array<Vec2, 4> kRoomPlaces{{{148, 310}, {418, 290}, {683, 295}, {948, 310}}};
constexpr float kNameStartScale = 8;

}  // namespace

std::unique_ptr<Scene> Scene_Selection::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_Selection> Scene_Selection::create() {
    auto layer = std::make_unique<Scene_Selection>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Scene_Selection::init() {
    setTouchHandlers({[this](Vec2 p) { return onTouchBegan(p); }, [](Vec2) {}, [](Vec2) {}});
    setBackKeyHandler([this] { onBackKey(); });

    privateMessage("cacheSlot1");
    privateMessage("cacheSlot2");
    privateMessage("loadBanners");

    auto bg = Sprite::create("ss_bg.jpg");
    bg->setPosition(centerPos);
    addChild(std::move(bg), 0);
    for (int i = 0; i < 4; ++i) {
        auto button = Sprite::create("ss_btn_" + std::to_string(i + 1) + ".png");
        button->setPosition(kRoomPlaces[i]);
        buttons_[i] = addChild(std::move(button), 0);
    }
    for (int i = 0; i < 4; ++i) {
        auto name = Sprite::create("ss_name_" + std::to_string(i + 1) + ".png");
        name->setPosition(kRoomPlaces[i]);
        name->setScale(kNameStartScale);
        name->setOpacity(0);
        names_[i] = addChild(std::move(name), 0);
    }

    auto stampNext = [this] { return call([this] { stamp(); }); };
    run(seq(delay(1.0), stampNext(), delay(0.3), stampNext(), delay(0.3), stampNext(), delay(0.3), stampNext(),
            delay(1.0), call([this] { arm(); })));

    auto sparkle = ParticleEmitter::create("p_done.plist");
    sparkle->stop();
    doneSparkle_ = addChild(std::move(sparkle), 50);

    run(seq(delay(1.0), call([] { audio().playEffect("m_select.mp3"); })));
    return true;
}

void Scene_Selection::stamp() {
    if (shownNames_ >= 3) return;
    Sprite* name = names_[++shownNames_];
    name->run(seq(scaleTo(1.0f, 0.4), call([] { audio().playEffect("m_popup.mp3"); }), scaleTo(0.9f, 0.1),
                  scaleTo(1.0f, 0.1), scaleTo(1.0f, 0.1)));
    name->run(fadeIn(0.7));
}

void Scene_Selection::arm() {
    for (int i = 0; i < 4; ++i) boxes_[i] = buttons_[i]->boundingBox();
    MyClass::ScaleTo(names_[0]);
    names_[1]->run(forever(seq(moveBy({0, 10}, 0.4), moveBy({0, -10}, 0.4))));
    names_[2]->run(forever(seq(rotateTo(2, 0.5), rotateTo(-2, 0.5))));
    MyClass::ScaleTo(names_[3]);
}

bool Scene_Selection::onTouchBegan(Vec2 p) {
    audio().stopAllEffects();
    for (int i = 0; i < 4; ++i) {
        if (!boxes_[i].contains(p) || chosen_) continue;
        audio().playEffect("m_click.mp3");
        doneSparkle_->setPosition(p);
        doneSparkle_->restart();
        chosen_ = true;
        run(seq(delay(1.0), unlessLeft([] { director().replaceScene(Scene_Loading::createScene(), Transition::Fade, 0.8); })));
        store().setInt(keys::character, i);
    }
    return true;
}

void Scene_Selection::onBackKey() {
    if (!startLeaving()) return;
    audio().playEffect("m_click.mp3");
    director().replaceScene(Scene_Home::createScene(), Transition::Fade, 1.0);
    run(seq(delay(1.0), call([] { privateMessage("showSlot1"); })));
}

void Scene_Selection::eventHandler(MenuItemImage*) { audio().playEffect("m_click.mp3"); }

void Scene_Selection::backMenuCallback(MenuItemImage*) {}
