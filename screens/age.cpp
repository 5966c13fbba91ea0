/*
 * Shows a ten-key pad and puts up to two touched numbers into the answer boxes. A touch goes from
 * onTouchBegan to keyTouched, where expectFirst_ and expectSecond_ choose the box and complete_
 * finally closes the pad. busy_ drops touches for a short guard time after each key. The first
 * number already opens the next button through spp(), and its callback leads to the room choice,
 * at once or when that screen's images are in.
 */
#include "screens/age.h"

#include <string>

#include "services/constants.h"
#include "services/flow.h"

namespace {

// Two rows of five, 100 points apart: each key takes touches a fingertip wide (kFingerSize) without
// reaching its neighbours' (on a phone, three rows 60 points apart gave keys of 35 CSS pixels).
constexpr std::array<Vec2, 10> kKeyPlaces{{{348, 380}, {448, 380}, {548, 380}, {648, 380}, {748, 380},
                                           {348, 280}, {448, 280}, {548, 280}, {648, 280}, {748, 280}}};
constexpr Vec2 kFirstBox{648, 165};
constexpr Vec2 kSecondBox{718, 165};
constexpr Vec2 kNextPos{978, 90};
constexpr float kKeyScale = 0.5f;
constexpr double kKeyGuard = 0.4;

// Key k stands for the number k + 1, so key 0 draws sa_1.png and key 9 draws sa_10.png.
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
    next->setTouchSize(kFingerSize);
    // Stays off until the first number is touched and spp() turns it on.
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
        const Rect b = keys_[k]->boundingBox();
        const Vec2 c = b.center();
        // Only the centre comes from the picture; the size is a fingertip's, so scaling the key
        // down does not shrink what it catches.
        keyBoxes_[k] = {c.x - kFingerSize.w / 2, c.y - kFingerSize.h / 2, kFingerSize.w, kFingerSize.h};
    }
    auto answer = [this](int k) {
        auto s = Sprite::create(keyImage(k));
        s->setScale(kKeyScale);
        s->setVisible(false);
        return addChild(std::move(s), 10);
    };
    // Two full sets, because the same number may be needed in both boxes and one sprite cannot
    // stand in two places.
    for (int k = 0; k < 10; ++k) answerA_[k] = answer(k);
    for (int k = 0; k < 10; ++k) answerB_[k] = answer(k);

    run(seq(delay(0.5), call([] { audio().playEffect("m_age.mp3"); })));
    return true;
}

bool Scene_Age::onTouchBegan(Vec2 p) {
    // keyTouched() sets busy_ at once, so one touch counts for one key at most although the loop
    // runs on.
    for (int k = 0; k < 10; ++k)
        if (keyBoxes_[k].contains(p) && !busy_ && !complete_) keyTouched(k);
    return true;
}

void Scene_Age::keyTouched(int k) {
    audio().playEffect("m_click.mp3");
    audio().playEffect("m_n_" + std::to_string(k + 1) + ".mp3");  // the key says its number
    busy_ = true;
    if (expectFirst_) {
        spp();
        // Both copies go into the first box. After 7 and then 7 again, set A's 7 moves to the
        // second box and set B's stays; after 7 and then 2, both sevens stay and set A's 2 fills
        // the second.
        answerA_[k]->setPosition(kFirstBox);
        answerA_[k]->setVisible(true);
        answerB_[k]->setPosition(kFirstBox);
        answerB_[k]->setVisible(true);
        // The expected box changes only when the guard time is over, together with busy_, so a
        // quick double tap cannot fill both boxes.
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

void Scene_Age::openSelection() { director().replaceScene(flow().selection(), Transition::Fade, 1.0); }

void Scene_Age::menuCloseCallback(MenuItemImage* sender) {
    // Only the first press gets through, so tapping again during the wait or the fade starts no
    // second change of screen.
    if (sender != next_ || toSelection_) return;
    toSelection_ = true;
    // The room choice's images may still be on their way (the browser): this screen stays until they are in.
    if (packAvailable(kScreensPack)) openSelection();
    else run(seq(untilPackIn(kScreensPack), unlessLeft(&openSelection)));
}

void Scene_Age::onBackKey() {
    if (!startLeaving()) return;
    // Keeps the number keys quiet on the way home; the callback given to goHome() frees them
    // again.
    busy_ = true;
    goHome([this] { busy_ = false; });
}
