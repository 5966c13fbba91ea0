#include "screens/selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "services/constants.h"
#include "services/effects.h"
#include "services/flow.h"
#include "services/messages.h"

namespace {

constexpr float kNameStartScale = 8;

// The cards stand in one row across the screen, or in two when one row would shrink them more.
// The artwork's four stand where it was drawn for them; any other number is spread evenly, shrunk
// where the cards would otherwise overlap, the second row under the first, centred.
constexpr std::array<Vec2, 4> kFourCards{{{148, 310}, {418, 290}, {683, 295}, {948, 310}}};
constexpr float kCardWidth = 260;
constexpr float kCardHeight = 354;
constexpr float kRowMargin = 18;
constexpr float kCardGap = 10;
constexpr float kRowHeight = 300;
// Two rows share the height under the title banner.
constexpr float kTitleBottom = 523;
constexpr float kRowsBottom = 8;

struct CardPlace {
    Vec2 at;
    float scale;
};

size_t perRow(size_t count, size_t rows) { return (count + rows - 1) / rows; }

float rowScale(size_t count, size_t rows) {
    const float slot = (kDesignWidth - 2 * kRowMargin) / float(perRow(count, rows));
    float s = std::min(1.0f, (slot - kCardGap) / kCardWidth);
    if (rows > 1) s = std::min(s, ((kTitleBottom - kRowsBottom) / float(rows) - kCardGap) / kCardHeight);
    return s;
}

size_t rowCount(size_t count) { return count > 1 && rowScale(count, 2) > rowScale(count, 1) ? 2 : 1; }

CardPlace evenPlace(size_t i, size_t count) {
    const size_t rows = rowCount(count), across = perRow(count, rows);
    const float scale = rowScale(count, rows);
    const float slot = (kDesignWidth - 2 * kRowMargin) / float(across);
    const size_t row = i / across, inRow = std::min(across, count - row * across);
    const float left = (kDesignWidth - slot * float(inRow)) / 2;
    const float x = left + slot * (float(i % across) + 0.5f);
    if (rows == 1) return {{x, kRowHeight}, scale};
    const float band = (kTitleBottom - kRowsBottom) / float(rows);
    return {{x, kTitleBottom - band * (float(row) + 0.5f)}, scale};
}

// Whole design points, so that every renderer puts the card's edges on the same pixels.
CardPlace cardPlace(size_t i, size_t count) {
    if (count == kFourCards.size()) return {kFourCards[i], 1.0f};
    CardPlace c = evenPlace(i, count);
    // The card's width in whole points too (an even number, so that its side edges are whole points).
    const float scale = std::floor(kCardWidth * c.scale / 2) * 2 / kCardWidth;
    return {{std::round(c.at.x), std::round(c.at.y)}, scale};
}

// Once stamped in, the names keep moving: pulse, bob, rock, pulse, and so on along the row.
void keepMoving(Sprite* name, size_t i, float scale) {
    switch (i % 4) {
        case 1: name->run(forever(seq(moveBy({0, 10}, 0.4), moveBy({0, -10}, 0.4)))); break;
        case 2: name->run(forever(seq(rotateTo(2, 0.5), rotateTo(-2, 0.5)))); break;
        default:
            // The shared pulse is used only for full-size names; a shrunk one swings between its
            // own scale and 0.9 of it, so that it keeps to its slot.
            if (scale == 1.0f) MyClass::ScaleTo(name);
            else name->run(forever(seq(scaleTo(scale, 0.3), scaleTo(0.9f * scale, 0.3))));
            break;
    }
}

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

    // The slots are cached well ahead of use: the loading scene that follows sends showSlot2.
    privateMessage("cacheSlot1");
    privateMessage("cacheSlot2");
    privateMessage("loadBanners");

    auto bg = Sprite::create("ss_bg.jpg");
    bg->setPosition(centerPos);
    addChild(std::move(bg), 0);
    const auto& rooms = flow().rooms;
    for (size_t i = 0; i < rooms.size(); ++i) {
        auto button = Sprite::create(rooms[i].button);
        button->setPosition(cardPlace(i, rooms.size()).at);
        button->setScale(cardPlace(i, rooms.size()).scale);
        buttons_.push_back(addChild(std::move(button), 0));
    }
    // A second loop, so that every name is added after all the buttons and, at the same z, is
    // drawn over neighbouring cards too.
    for (size_t i = 0; i < rooms.size(); ++i) {
        auto name = Sprite::create(rooms[i].name);
        name->setPosition(cardPlace(i, rooms.size()).at);
        name->setScale(kNameStartScale);
        name->setOpacity(0);
        names_.push_back(addChild(std::move(name), 0));
    }
    boxes_.resize(rooms.size());

    // The names stamp in one after another, 0.3 s apart.
    std::vector<ActionPtr> steps;
    steps.push_back(delay(1.0));
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (i > 0) steps.push_back(delay(0.3));
        steps.push_back(call([this] { stamp(); }));
    }
    // Each stamp runs 0.7 s, so this wait lets the last one finish before keepMoving starts on the
    // same sprite. With four rooms the stamps start at 1.0, 1.3, 1.6 and 1.9 s and arm runs at 2.9
    // s.
    steps.push_back(delay(1.0));
    steps.push_back(call([this] { arm(); }));
    run(sequence(std::move(steps)));

    auto sparkle = ParticleEmitter::create("p_done.plist");
    sparkle->stop();
    doneSparkle_ = addChild(std::move(sparkle), 50);

    run(seq(delay(1.0), call([] { audio().playEffect("m_select.mp3"); })));
    return true;
}

// Takes the next name on each call; shownNames_ starts at -1 and holds the index of the last one
// shown. The shrink from the start scale and the fade run side by side.
void Scene_Selection::stamp() {
    if (shownNames_ + 1 >= int(names_.size())) return;
    Sprite* name = names_[++shownNames_];
    const float s = cardPlace(size_t(shownNames_), names_.size()).scale;
    name->run(seq(scaleTo(s, 0.4), call([] { audio().playEffect("m_popup.mp3"); }), scaleTo(0.9f * s, 0.1),
                  scaleTo(s, 0.1), scaleTo(s, 0.1)));
    name->run(fadeIn(0.7));
}

void Scene_Selection::arm() {
    // The buttons stand still, so their boxes are measured once; until then a touch finds no card.
    for (size_t i = 0; i < buttons_.size(); ++i) boxes_[i] = buttons_[i]->boundingBox();
    for (size_t i = 0; i < names_.size(); ++i) keepMoving(names_[i], i, cardPlace(i, names_.size()).scale);
}

bool Scene_Selection::onTouchBegan(Vec2 p) {
    audio().stopAllEffects();
    // The first choice is final: later touches are swallowed during the 1 s wait, so only one
    // scene change is queued.
    if (chosen_) return true;
    // Where cards overlap, the one drawn last is on top and takes the touch.
    for (size_t i = boxes_.size(); i-- > 0;) {
        if (!boxes_[i].contains(p)) continue;
        audio().playEffect("m_click.mp3");
        doneSparkle_->setPosition(p);
        doneSparkle_->restart();
        chosen_ = true;
        run(seq(delay(1.0), unlessLeft([] { director().replaceScene(flow().loading(), Transition::Fade, 0.8); })));
        // Stored at once, well before the delayed call builds the loading scene that reads it.
        store().setInt(keys::character, flow().rooms[i].number);
        break;
    }
    return true;
}

void Scene_Selection::onBackKey() {
    if (!startLeaving()) return;
    audio().playEffect("m_click.mp3");
    goHome();
}

void Scene_Selection::eventHandler(MenuItemImage*) { audio().playEffect("m_click.mp3"); }

void Scene_Selection::backMenuCallback(MenuItemImage*) {}
