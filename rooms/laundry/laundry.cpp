/*
 * Runs the room as a chain of stages held in stage_: sort, load, wash, hang, done. onTouchBegan
 * picks a piece, a basket or the button according to the stage, and the method that completes a
 * stage calls stepDone, which moves stage_ on and opens the next. busy_ drops touches while a
 * basket travels or the drum turns, and held_ carries the dragged piece's index from the start of
 * a touch to its end. The drum's turn borrows Stage::Done, so that stage alone does not mean the
 * room is finished.
 */
#include "rooms/laundry/laundry.h"

#include "rooms/laundry/room.h"
#include "services/cleanup.h"
#include "services/effects.h"

namespace {

using Stage = Scene_Laundry::Stage;

// Piece i: its colour (the basket it belongs in, 0 red, 1 blue, 2 yellow) and its kind (shirt or
// trousers); its image "slr_dirty_<colour>_<kind>.png" or "slr_cloth_<colour>_<kind>.png".
constexpr std::array<int, Scene_Laundry::kClothes> kColour{0, 1, 2, 1, 2, 0};
constexpr std::array<int, Scene_Laundry::kClothes> kKind{0, 0, 0, 1, 1, 1};
constexpr std::array<Vec2, Scene_Laundry::kClothes> kDirtyPlaces{
    {{110, 300}, {250, 340}, {390, 290}, {530, 335}, {180, 430}, {430, 420}}};
constexpr std::array<Vec2, Scene_Laundry::kBaskets> kBasketPlaces{{{120, 95}, {300, 95}, {480, 95}}};
constexpr Vec2 kMachinePlace{860, 290};
constexpr Vec2 kDrumPlace{860, 250};
constexpr Vec2 kButtonPlace{935, 420};
// The clean pile on the floor in front of the machine, and the line's pegs across the top left.
constexpr std::array<Vec2, Scene_Laundry::kClothes> kCleanPlaces{
    {{640, 80}, {700, 100}, {760, 80}, {820, 100}, {880, 80}, {940, 100}}};
constexpr float kLineY = 560;
constexpr float kLineLeft = 40, kLineRight = 700;
constexpr std::array<Vec2, Scene_Laundry::kClothes> kHangPlaces{
    {{100, 490}, {210, 490}, {320, 490}, {430, 490}, {540, 490}, {650, 490}}};
// Added to a hanging place's y of 490 this puts the peg at 552, just short of the line's own 560.
constexpr float kPegAbove = 62;
// A piece let go this close under the line (or above it) is hung.
constexpr float kLineReach = 140;

// files: slr_dirty_*_*.png slr_cloth_*_*.png
std::string pieceImage(const char* state, int i) {
    // The tables count from 0 and the image names from 1: piece 4 has colour 2 and kind 1, so its
    // clean image is slr_cloth_3_2.png.
    return std::string("slr_") + state + "_" + std::to_string(kColour[i] + 1) + "_" + std::to_string(kKind[i] + 1) + ".png";
}

// The wall decorations' unlock keys (the first row; the shop reads no other).
const ItemKeys kLaundryItemKeys{"laundry1", "laundry2", "laundry3", "laundry4", "laundry5", "laundry6"};

FrameSettings laundrySettings() {
    FrameSettings s;
    s.creationMessage = "cacheSlot3";
    s.replay = &Scene_Laundry::createScene;
    s.tellStory("slr_story.png", laundry::kStory);
    // The tray shop gets the keys' address, so they are a namespace constant and not a local that
    // would end with this function.
    s.trayShop(&kLaundryItemKeys, 1);
    s.counterPos = {860, 600};  // above the machine, clear of the line
    return s;
}

// The decorations' names are built from the prefix: "slr_deco.png", "slr_deco_<slot>.png".
// files: slr_deco.png slr_deco_*.png
DecorationSettings wallDecorations() { return {.prefix = "slr_deco", .buttonPlace = {90, 420}, .placedAt = {560, 330}}; }

}  // namespace

Scene_Laundry::Scene_Laundry() : FrameScene("Scene_Laundry", laundrySettings(), wallDecorations()) {}

bool Scene_Laundry::buildContent() {
    addSprite("slr_bg.jpg", centerPos, 0);
    addSprite("slr_line.png", {(kLineLeft + kLineRight) / 2, kLineY}, 1);
    machine_ = addSprite("slr_machine.png", kMachinePlace, 2);
    drum_ = addSprite("slr_drum.png", kDrumPlace, 3);
    button_ = addSprite("slr_button.png", kButtonPlace, 3);
    buttonArrow_ = addArrow(kButtonPlace);
    for (int b = 0; b < kBaskets; ++b) baskets_[b] = addSprite(numberedImage("slr_basket_", b + 1), kBasketPlaces[b], 4);
    basketArrows_ = addArrows(kBasketPlaces);
    for (int i = 0; i < kClothes; ++i) {
        dirty_[i] = addSprite(pieceImage("dirty", i), kDirtyPlaces[i], 5);
        // A fixed tilt between -20 and 19 degrees that makes the heap look untidy yet the same
        // each time: pieces 0 to 5 get -20, 9, -2, -13, 16 and 5.
        dirty_[i]->setRotation(float(i * 29 % 40 - 20));
        clean_[i] = addSprite(pieceImage("cloth", i), kCleanPlaces[i], 5, false);
        // Pegs are indexed by place on the line, not by piece. They wait hidden, like the clean
        // clothes, until hang() fills their place.
        pegs_[i] = addSprite("slr_peg.png", kHangPlaces[i] + Vec2{0, kPegAbove}, 7, false);
    }
    addDecorations();
    return true;
}

void Scene_Laundry::buildFinished() { shop_.showCounter(); }

void Scene_Laundry::startPlay() { ready_ = true; }

bool Scene_Laundry::onTouchBegan(Vec2 p) {
    // A dropped touch is still claimed. The decorations are asked only once startPlay() has run
    // and no animation holds busy_.
    if (!ready_ || busy_ || touchDecorations(p)) return true;
    switch (stage_) {
        case Stage::Sort:
        case Stage::Hang: {
            // Sorting and hanging share one search and differ only in the sprites and the done
            // flags it reads.
            auto& pieces = stage_ == Stage::Sort ? dirty_ : clean_;
            auto& done = stage_ == Stage::Sort ? sorted_ : hung_;
            for (int i = kClothes; i-- > 0;) {  // the piece drawn on top first
                // A sorted piece stays visible while it shrinks into its basket, so the done flag
                // is needed besides visible() to keep it from being picked up again.
                if (done[i] || !pieces[i]->visible() || !pieces[i]->boundingBox().contains(p)) continue;
                held_ = i;
                cleanup::pickUp(pieces[i], false);
                pieces[i]->setZ(9);
                break;
            }
            break;
        }
        case Stage::Load:
            for (int b = 0; b < kBaskets; ++b)
                if (!loaded_[b] && baskets_[b]->boundingBox().contains(p)) {
                    loadBasket(b);
                    break;
                }
            break;
        case Stage::Wash:
            if (button_->boundingBox().contains(p)) wash();
            break;
        case Stage::Done: break;
    }
    return true;
}

void Scene_Laundry::onTouchMoved(Vec2 p) {
    if (held_ < 0) return;
    (stage_ == Stage::Sort ? dirty_ : clean_)[held_]->setPosition(p);
}

void Scene_Laundry::onTouchEnded(Vec2 p) {
    if (held_ < 0) return;
    const int i = held_;
    // Let go before the drop is handled, so a later move cannot drag the piece out of its
    // animation.
    held_ = -1;
    if (stage_ == Stage::Sort) dropDirty(i, p);
    else if (stage_ == Stage::Hang) hang(i, p);
}

void Scene_Laundry::dropDirty(int i, Vec2 p) {
    Sprite* piece = dirty_[i];
    piece->setZ(5);
    // The finger's point decides, not the piece's outline. -1 means no basket and equals no
    // colour, so one comparison below catches both the floor and a wrong basket.
    int basket = -1;
    for (int b = 0; b < kBaskets; ++b)
        if (baskets_[b]->boundingBox().contains(p)) basket = b;
    if (basket != kColour[i]) {
        // Not in a basket, or in one of another colour: back to the floor.
        if (basket >= 0) audio().playEffect("m_wrong.mp3");
        piece->run(moveTo(kDirtyPlaces[i], 0.3));
        return;
    }
    sorted_[i] = true;
    audio().playEffect("m_cloth.mp3");
    piece->run(seq(moveTo(kBasketPlaces[basket] + Vec2{0, 30}, 0.2), scaleTo(0.0f, 0.2),
                   call([piece] { piece->setVisible(false); })));
    // Only the last piece gets past this loop and opens the loading stage.
    for (bool s : sorted_)
        if (!s) return;
    stepDone(Stage::Load, kBasketPlaces[1]);
    for (Sprite* a : basketArrows_) a->setVisible(true);
}

void Scene_Laundry::loadBasket(int b) {
    loaded_[b] = true;
    // Held for the whole trip of 0.4 + 0.2 + 0.2 + 0.4 = 1.2 s, so the baskets go one at a time.
    busy_ = true;
    basketArrows_[b]->setVisible(false);
    audio().playEffect("m_cloth.mp3");
    Sprite* basket = baskets_[b];
    const Vec2 home = kBasketPlaces[b];
    basket->run(seq(moveTo(kDrumPlace + Vec2{-40, 40}, 0.4), rotateTo(-40, 0.2), rotateTo(0, 0.2),
                    moveTo(home, 0.4), call([this] {
                        busy_ = false;
                        // Checked when the basket is home again, not at the tap, so the drum turns
                        // full only after the last trip.
                        for (bool l : loaded_)
                            if (!l) return;
                        Animations::changetexture(drum_, "slr_drum_full.png");
                        stepDone(Stage::Wash, kDrumPlace);
                        buttonArrow_->setVisible(true);
                    })));
}

void Scene_Laundry::wash() {
    stage_ = Stage::Done;  // no touch does anything while the drum turns
    busy_ = true;
    buttonArrow_->setVisible(false);
    audio().playEffect("m_click.mp3");
    audio().playEffect("m_shower.mp3");
    button_->run(seq(scaleTo(0.85f, 0.1), scaleTo(1.0f, 0.1)));
    // Four whole turns bring the drum back to its starting angle, so its picture does not jump
    // when washed() changes it.
    drum_->run(seq(rotateBy(360 * 4, kWashSeconds), call([this] { washed(); })));
    // The shifts 4, -8 and 4 add up to 0, which leaves the machine where it stood.
    machine_->run(seq(moveBy({4, 0}, 0.1), moveBy({-8, 0}, 0.2), moveBy({4, 0}, 0.1)));
}

void Scene_Laundry::washed() {
    busy_ = false;
    // Ends the water sound. It must come before stepDone(), or it would cut off the praise as
    // well.
    audio().stopAllEffects();
    Animations::changetexture(drum_, "slr_drum.png");
    for (int i = 0; i < kClothes; ++i) {
        clean_[i]->setPosition(kDrumPlace);
        clean_[i]->setScale(0.2f);
        clean_[i]->setVisible(true);
        // The move and the growth share one delay, so a piece grows as it travels. Piece 5 starts
        // after 0.5 s and lands at 0.9 s.
        clean_[i]->run(seq(delay(0.1 * i), moveTo(kCleanPlaces[i], 0.4)));
        clean_[i]->run(seq(delay(0.1 * i), scaleTo(1.0f, 0.4)));
    }
    stepDone(Stage::Hang, kDrumPlace);
}

void Scene_Laundry::hang(int i, Vec2 p) {
    Sprite* piece = clean_[i];
    piece->setZ(5);
    // Heights from 560 - 140 = 420 upwards count, with no upper bound, as long as x lies within 40
    // to 700.
    const bool atLine = p.x >= kLineLeft && p.x <= kLineRight && p.y >= kLineY - kLineReach;
    if (!atLine) {
        piece->run(moveTo(kCleanPlaces[i], 0.3));
        return;
    }
    // The pegs fill the line from the left, whichever piece comes.
    const int slot = pegsUsed_++;
    hung_[i] = true;
    audio().playEffect("m_popup.mp3");
    piece->setRotation(0);
    piece->run(moveTo(kHangPlaces[slot], 0.2));
    Sprite* peg = pegs_[slot];
    peg->setScale(0);
    peg->setVisible(true);
    peg->run(seq(delay(0.2), scaleTo(1.2f, 0.15), scaleTo(1.0f, 0.1)));
    // Each hung piece takes exactly one peg, so the peg count also tells when all the clothes
    // hang.
    if (pegsUsed_ < kClothes) return;
    stepDone(Stage::Done, {370, 480});
    offerDecorations();
}

// Ties the change of stage to its praise. Only wash() sets stage_ directly, because pressing the
// button completes nothing yet.
void Scene_Laundry::stepDone(Stage next, Vec2 sparkleAt) {
    stage_ = next;
    doneSparkle_->setPosition(sparkleAt);
    sparking(kNineWayVoices);
}
