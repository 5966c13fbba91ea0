/*
 * Runs a touch game whose order is kept by stage_: it decides what a touch may take, once
 * startPlay has set ready_. What is in hand travels from touch began to touch ended in held_ or
 * canHeld_. Raking and pulling each end in stepDone when their last flag is set, while watering
 * closes the game itself and offers the ornaments after the can has left.
 */
#include "rooms/garden/garden.h"

#include "rooms/garden/room.h"
#include "services/effects.h"

namespace {

constexpr std::array<Vec2, Scene_Garden::kLeaves> kLeafPlaces{
    {{380, 150}, {520, 95}, {640, 170}, {790, 110}, {930, 175}}};
constexpr std::array<Vec2, Scene_Garden::kWeeds> kWeedPlaces{{{470, 250}, {700, 260}, {940, 300}}};
constexpr std::array<Vec2, Scene_Garden::kFlowers> kFlowerPlaces{{{330, 330}, {560, 345}, {790, 340}}};
constexpr Vec2 kBasketPlace{150, 150};
// The leaf lands in the basket's mouth.
constexpr Vec2 kInBasket{150, 200};
constexpr Vec2 kCanRest{980, 430};
constexpr Vec2 kCanStart{1300, 430};
// The can is held by its handle: the water falls from its spout, this far left of and below the
// finger.
constexpr Vec2 kSpout{-95, -40};
// Passed to fillUp once for each touch move with the spout over a bud, so blooming depends on the
// number of moves, not on time.
constexpr int kWaterStep = 3;

std::string leafImage(int i) { return numberedImage("sg_leaf_", i % 3 + 1); }

// The ornaments' unlock keys (the first row; the shop reads no other).
const ItemKeys kGardenItemKeys{"garden1", "garden2", "garden3", "garden4", "garden5", "garden6"};

FrameSettings gardenSettings() {
    FrameSettings s;
    s.creationMessage = "cacheSlot3";
    s.replay = &Scene_Garden::createScene;
    s.tellStory("sg_story.png", garden::kStory);
    s.trayShop(&kGardenItemKeys, 1);
    return s;
}

// The decorations' names are built from the prefix: "sg_deco.png", "sg_deco_<slot>.png".
// files: sg_deco.png sg_deco_*.png
DecorationSettings gardenOrnaments() { return {.prefix = "sg_deco", .buttonPlace = {90, 430}, .placedAt = {930, 230}}; }

}  // namespace

Scene_Garden::Scene_Garden() : FrameScene("Scene_Garden", gardenSettings(), gardenOrnaments()) {}

bool Scene_Garden::buildContent() {
    addSprite("sg_bg.jpg", centerPos, 0);
    basket_ = addSprite("sg_basket.png", kBasketPlace, 3);
    for (int i = 0; i < kFlowers; ++i) {
        buds_[i] = addSprite("sg_bud.png", kFlowerPlaces[i], 2);
        blooms_[i] = cleanup::makeTarget(this, numberedImage("sg_flower_", i + 1), kFlowerPlaces[i], 2);
        blooms_[i].sprite->setOpacity(0);
        blooms_[i].value = 0;
        // The area to water is the bud's box, because the bud is what the player sees while the
        // flower is still transparent.
        blooms_[i].box = buds_[i]->boundingBox();
    }
    arrows_ = addArrows(kFlowerPlaces);
    for (int i = 0; i < kWeeds; ++i) weeds_[i] = addSprite("sg_weed.png", kWeedPlaces[i], 4);
    for (int i = 0; i < kLeaves; ++i) {
        leaves_[i] = addSprite(leafImage(i), kLeafPlaces[i], 5);
        // Spreads the leaves over fixed angles between -30 and 29: leaves 0 to 4 get -30, 7, -16,
        // 21 and -2.
        leaves_[i]->setRotation(float(i * 37 % 60 - 30));
    }
    can_ = addSprite("sg_can.png", kCanStart, 8);
    addDecorations();
    return true;
}

void Scene_Garden::buildFinished() { shop_.showCounter(); }

void Scene_Garden::startPlay() {
    ready_ = true;
    cleanup::restingMotion(basket_);
}

bool Scene_Garden::onTouchBegan(Vec2 p) {
    // The ornaments are asked last, so they get no touch before play starts or while busy_ is set;
    // a touch they take goes no further.
    if (!ready_ || busy_ || touchDecorations(p)) return true;
    switch (stage_) {
        case Stage::Leaves:
            // The leaf drawn on top is taken first.
            for (int i = kLeaves; i-- > 0;) {
                if (raked_[i] || !leaves_[i]->boundingBox().contains(p)) continue;
                held_ = i;
                cleanup::pickUp(leaves_[i], false);
                // Lifts the leaf above the others at 5 and the can at 8; dropLeaf puts it back.
                leaves_[i]->setZ(9);
                break;
            }
            break;
        case Stage::Weeds:
            for (int i = 0; i < kWeeds; ++i)
                if (!pulled_[i] && weeds_[i]->boundingBox().contains(p)) {
                    pullWeed(i);
                    break;
                }
            break;
        case Stage::Water:
            if (can_->boundingBox().contains(p)) {
                canHeld_ = true;
                cleanup::pickUp(can_, true);
            }
            break;
        case Stage::Done: break;
    }
    return true;
}

void Scene_Garden::onTouchMoved(Vec2 p) {
    if (held_ >= 0) leaves_[held_]->setPosition(p);
    if (canHeld_) {
        can_->setPosition(p);
        water(p + kSpout);
    }
}

void Scene_Garden::onTouchEnded(Vec2 p) {
    if (held_ >= 0) dropLeaf(p);
    if (canHeld_) {
        canHeld_ = false;
        audio().stopAllEffects();
        if (stage_ == Stage::Water) cleanup::release(can_, kCanRest, false, [] {});
    }
}

void Scene_Garden::dropLeaf(Vec2 p) {
    const int i = held_;
    held_ = -1;
    Sprite* leaf = leaves_[i];
    leaf->setZ(5);
    // The finger's position decides, not the leaf's outline: a leaf merely overlapping the basket
    // still goes back.
    if (!basket_->boundingBox().contains(p)) {
        // Let go outside the basket: back where it lay.
        leaf->run(moveTo(kLeafPlaces[i], 0.3));
        return;
    }
    // Set before the 0.4 s flight ends, so the leaf cannot be taken again on its way; the last one
    // opens the weeds while still in the air.
    raked_[i] = true;
    audio().playEffect("m_drop.mp3");
    leaf->run(seq(moveTo(kInBasket, 0.2), scaleTo(0.0f, 0.2), call([leaf] { leaf->setVisible(false); })));
    for (bool r : raked_)
        if (!r) return;
    stepDone(Stage::Weeds);
}

void Scene_Garden::pullWeed(int i) {
    pulled_[i] = true;
    audio().playEffect("m_toy.mp3");
    Sprite* weed = weeds_[i];
    weed->run(seq(moveBy({0, 60}, 0.25), eng::fadeOut(0.3), call([weed] { weed->setVisible(false); })));
    for (bool pulled : pulled_)
        if (!pulled) return;
    stepDone(Stage::Water);
}

void Scene_Garden::water(Vec2 spout) {
    for (int i = 0; i < kFlowers; ++i) {
        cleanup::RubTarget& bloom = blooms_[i];
        if (bloom.full || !bloom.box.contains(spout)) continue;
        rub_.stroke("m_drops.mp3");
        // Passes only on the stroke that fills the flower; full ones are skipped above, so each
        // flower is rewarded once.
        if (!cleanup::fillUp(bloom, kWaterStep)) continue;
        buds_[i]->setVisible(false);
        arrows_[i]->setVisible(false);
        bloom.sprite->run(seq(scaleTo(1.2f, 0.2), scaleTo(1.0f, 0.2)));
        doneSparkle_->setPosition(kFlowerPlaces[i]);
        cleanup::targetReward(doneSparkle_);
        bool allOpen = true;
        for (const auto& b : blooms_) allOpen = allOpen && b.full;
        if (!allOpen) return;
        stage_ = Stage::Done;
        // The finger may still be down: clearing this keeps later moves from dragging the leaving
        // can, and the touch end from sending it back to rest.
        canHeld_ = false;
        audio().stopAllEffects();
        cleanup::leave(can_, [this] { offerDecorations(); });
    }
}

// Enters the next stage at once, without waiting for the sparkle or the can. The sparkle shows at
// the basket after raking, otherwise at the centre.
void Scene_Garden::stepDone(Stage next) {
    stage_ = next;
    doneSparkle_->setPosition(next == Stage::Weeds ? kInBasket : centerPos);
    sparking(kNineWayVoices);
    if (next == Stage::Water) {
        // The resting motion starts only after the slide has ended, so the two do not move the can
        // together.
        can_->run(seq(cleanup::comeIn(kCanRest), call([this] { cleanup::restingMotion(can_); })));
        for (Sprite* a : arrows_) a->setVisible(true);
    }
}
