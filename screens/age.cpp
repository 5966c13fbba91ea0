/*
 * Lays out the number pad and turns touches into two shown numbers. A touch is tested against
 * boxes stored in init, and keyTouched then uses the expectFirst_, expectSecond_ and complete_
 * flags to choose the answer box. A delayed action moves those flags on, with busy_ blocking the
 * pad meanwhile. The first number also enables the next button, which leads to the selection
 * screen without waiting for the second.
 */
#include "screens/age.h"

#include <string>

#include "services/constants.h"
#include "services/flow.h"

namespace {

constexpr std::array<Vec2, 10> kKeyPlaces{{{398, 420}, {548, 420}, {698, 420},
                                           {398, 360}, {548, 360}, {698, 360},
                                           {398, 300}, {548, 300}, {698, 300},
                                           {548, 240}}};
constexpr Vec2 kFirstBox{648, 165};
constexpr Vec2 kSecondBox{718, 165};
constexpr Vec2 kNextPos{978, 90};
constexpr float kKeyScale = 0.5f;
constexpr double kKeyGuard = 0.4;

// The pad index is one below the image number: k = 0 gives sa_1.png and k = 9, alone in the bottom
// row, gives sa_10.png.
std::string keyImage(int k) { return "sa_" + std::to_string(k + 1) + ".png"; }

}  // namespace

std::unique_ptr<Scene> Scene_Age::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_Age> Scene_Age::create() {
    auto layer = std::make_unique<Scene_Age>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Scene_Age::init() {
    setTouchHandlers({[this](Vec2 p) { return onTouchBegan(p); }, [](Vec2) {}, [](Vec2) {}});
    setBackKeyHandler([this] { onBackKey(); });

    auto next = MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                                      [this](MenuItemImage* b) { menuCloseCallback(b); });
    next->setPosition(kNextPos);
    next->setEnabled(false);
    auto menu = Menu::create();
    next_ = menu->addItem(std::move(next));
    addChild(std::move(menu), 55);

    auto bg = Sprite::create("sa_bg.jpg");
    bg->setPosition(centerPos);
    addChild(std::move(bg), 0);

    for (int k = 0; k < 10; ++k) {
        auto key = Sprite::create(keyImage(k));
        key->setPosition(kKeyPlaces[k]);
        key->setScale(kKeyScale);
        keys_[k] = addChild(std::move(key), 10);
        // The box is taken after place and scale are set and is not refreshed, so a key moved
        // later would still answer at its old place.
        keyBoxes_[k] = keys_[k]->boundingBox();
    }
    auto answer = [this](int k) {
        auto s = Sprite::create(keyImage(k));
        s->setScale(kKeyScale);
        s->setVisible(false);
        return addChild(std::move(s), 10);
    };
    for (int k = 0; k < 10; ++k) answerA_[k] = answer(k);
    for (int k = 0; k < 10; ++k) answerB_[k] = answer(k);

    run(seq(delay(0.5), call([] { audio().playEffect("m_age.mp3"); })));
    return true;
}

bool Scene_Age::onTouchBegan(Vec2 p) {
    // keyTouched sets busy_ at once, so one touch enters at most one number even where two boxes
    // overlap.
    for (int k = 0; k < 10; ++k)
        if (keyBoxes_[k].contains(p) && !busy_ && !complete_) keyTouched(k);
    return true;
}

void Scene_Age::keyTouched(int k) {
    audio().playEffect("m_click.mp3");
    busy_ = true;
    if (expectFirst_) {
        spp();
        // Both copies go into the first box. If index 2 is followed by index 6, set A's copy of 6
        // goes to the second box and both copies of 2 stay.
        answerA_[k]->setPosition(kFirstBox);
        answerA_[k]->setVisible(true);
        answerB_[k]->setPosition(kFirstBox);
        answerB_[k]->setVisible(true);
        run(seq(delay(kKeyGuard), call([this] {
                    expectFirst_ = false;
                    expectSecond_ = true;
                    busy_ = false;
                })));
    } else if (expectSecond_) {
        // The same number twice moves set A's copy on; set B's keeps the first box filled.
        answerA_[k]->setPosition(kSecondBox);
        answerA_[k]->setVisible(true);
        run(seq(delay(kKeyGuard), call([this] {
                    expectSecond_ = false;
                    // Nothing clears complete_, so later touches on the pad change nothing.
                    complete_ = true;
                    busy_ = false;
                    spp();
                })));
    }
}

void Scene_Age::spp() {
    nextEnabled_ = 1;
    next_->setEnabled(true);
    next_->run(forever(seq(moveBy({10, 0}, 0.3), moveBy({-10, 0}, 0.3))));
}

void Scene_Age::menuCloseCallback(MenuItemImage* sender) {
    if (sender != next_) return;
    director().replaceScene(flow().selection(), Transition::Fade, 1.0);
}

void Scene_Age::onBackKey() {
    if (!startLeaving()) return;
    busy_ = true;
    goHome([this] { busy_ = false; });
}
