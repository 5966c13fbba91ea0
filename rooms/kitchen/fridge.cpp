/*
 * Runs a cleaning game in four stages, each opening the next: germs, trash, stains, stock. A touch
 * starts a move, the callback at the end of the object's animation records the result, and a close
 * method opens the following stage once the last object is done. While a piece of trash or food is
 * in hand or still flying, busy_ keeps other pieces from being picked, which is why one
 * currentIndex_ can serve the whole scene. Flags such as trashDone_ and stainsDone_ decide what
 * onTouchBegan may pick.
 */
#include "rooms/kitchen/fridge.h"

#include <algorithm>
#include <string>

#include "rooms/kitchen/scenes.h"
#include "services/effects.h"

namespace {

// The germs start on the first three trash places.
constexpr std::array<Vec2, Scene_Fridge::kTrash> kTrashPlaces{{{528, 120},
                                                               {588, 210},
                                                               {548, 525},
                                                               {548, 370},
                                                               {558, 270},
                                                               {723, 430},
                                                               {518, 430},
                                                               {600, 425},
                                                               {523, 490},
                                                               {528, 210},
                                                               {588, 120}}};
constexpr std::array<Vec2, Scene_Fridge::kStains> kStainPlaces{{{548, 545}, {748, 540}, {573, 300}}};

// Bar places are stored 70 points right of where the items wait on the bar, and the items are
// kept 700 points left of the stored place until the bar delivers them.
constexpr std::array<Vec2, Scene_Fridge::kFood> kStoredBarPlaces{
    {{168, 510}, {248, 510}, {348, 510}, {198, 400}, {298, 400}, {198, 300}, {318, 300}, {198, 210}, {318, 210}}};
// The first item is stored at (168, 510): it is built at (-532, 510) and comes to rest at (98,
// 510).
constexpr Vec2 kBarShift{-70, 0};
constexpr Vec2 kOffBarShift{-700, 0};
constexpr std::array<Vec2, Scene_Fridge::kFood> kFoodTargets{
    {{528, 140}, {568, 140}, {518, 525}, {578, 525}, {558, 270}, {518, 430}, {578, 375}, {548, 215}, {523, 375}}};
// Pauses between the nine deliveries of the bar.
constexpr std::array<double, Scene_Fridge::kFood - 1> kDeliveryGaps{0.3, 0.3, 0.3, 1.0, 0.3, 0.3, 0.3, 0.3};

constexpr Vec2 kBinPlace{248, 120};
// 500 points left of kBinPlace. The drop zone is moved by the same difference, so changing this
// place moves both.
constexpr Vec2 kBinGonePlace{-252, 120};
constexpr Vec2 kDropZonePlace{228, 200};
constexpr Vec2 kAboveBin{248, 270};
constexpr Vec2 kInBin{248, 110};
// Works out to (-152, 180), level with kSpongeReady, so the sponge comes in along a horizontal
// line.
constexpr Vec2 kSpongeWaiting = kBinPlace + Vec2{-400, 60};
constexpr Vec2 kSpongeReady{248, 180};
constexpr Vec2 kBarOff = centerPos + Vec2{-640, 0};
constexpr Vec2 kBarGone{-102, 320};
// Dragged trash and food are drawn this far above the finger.
constexpr Vec2 kCarryLift{0, 20};
// The sponge rubs 50 points below the finger, and is drawn there, so that the finger holds it by its
// top and the child sees the sponge itself over the stain it cleans.
constexpr Grip kSpongeGrip{.draw = {0, -50}, .test = {0, -50}};
constexpr int kStainStep = 5;
constexpr Vec2 kGermDrift3{-30, 10};
constexpr int kSilhouetteOpacity = 40;

// Both the delivery and the return after a missed drop take the place from here, so an item goes
// back exactly where it was delivered.
Vec2 barPlace(int i) { return kStoredBarPlaces[i] + kBarShift; }

FrameSettings fridgeSettings() {
    FrameSettings s;
    s.playVoice = "m_do_fridge.mp3";
    s.creationMessage = "cacheSlot3";
    s.backKeyReset = keys::kitchen;
    s.backKeyClick = false;
    // Stage 1 is the value the hub reads as "the sink is next".
    s.returnToHub(keys::kitchen, 1, &kitchen::hub);
    s.replay = &Scene_Fridge::createScene;
    s.doneSparklePos = kBinPlace;
    // The wallet keeps collecting here; its counter is built hidden and never shown.
    s.wallet = true;
    return s;
}

}  // namespace

Scene_Fridge::Scene_Fridge() : FrameScene("Scene_Fridge", fridgeSettings()) {}

namespace kitchen {
// Must be kept in step with buildContent. The closed door is left out: it stays hidden until the
// last stage ends.
std::vector<std::string> fridgeFirstImages() {
    return {"sf_bg.png",       "sf_fridge.png",    "sf_bar.png",       "sf_food_1.png",    "sf_food_2.png",
            "sf_food_3.png",   "sf_food_4.png",    "sf_food_5.png",    "sf_food_6.png",    "sf_food_7.png",
            "sf_food_8.png",   "sf_food_9.png",    "sf_trash_1.png",   "sf_trash_2.png",   "sf_trash_3.png",
            "sf_trash_4.png",  "sf_trash_5.png",   "sf_trash_6.png",   "sf_trash_7.png",   "sf_trash_8.png",
            "sf_trash_9.png",  "sf_trash_10.png",  "sf_trash_11.png",  "sf_dustbin_1.png", "sf_dustbin_2.png",
            "sr_rect.png",     "sf_dirt_1.png",    "sf_dirt_2.png",    "sf_dirt_3.png",    "st_foam.png",
            "st_germs_1.png",  "st_germs_2.png",   "st_germs_3.png"};
}
}  // namespace kitchen

bool Scene_Fridge::buildContent() {
    // Order of adding decides the drawing order among equal z.
    addSprite("sf_bg.png", centerPos, 0);
    openFridge_ = addSprite("sf_fridge.png", centerPos, 1);
    // z 13 is above every other picture added here, so showing the door covers the stocked food
    // without hiding the items one by one.
    closedFridge_ = addSprite("sf_fridge_close.png", centerPos, 13);
    closedFridge_->setVisible(false);
    bar_ = addSprite("sf_bar.png", kBarOff, 0);
    for (int i = 0; i < kFood; ++i) food_[i] = addSprite(numberedImage("sf_food_", i + 1), kStoredBarPlaces[i] + kOffBarShift, 6);
    for (int i = 0; i < kFood; ++i) {
        // A silhouette is the item's own picture at its target. It starts fully transparent,
        // openStock makes it faintly visible, and its box is the area that accepts the item.
        silhouettes_[i] = addSprite(numberedImage("sf_food_", i + 1), kFoodTargets[i], 6);
        silhouettes_[i]->setOpacity(0);
    }
    for (int i = 0; i < kTrash; ++i) trash_[i] = addSprite(numberedImage("sf_trash_", i + 1), kTrashPlaces[i], 7);
    // The trash (z 7) falls between the bin's front (z 8) and back (z 6).
    binLayers_[0] = addSprite("sf_dustbin_1.png", kBinPlace, 8);
    binLayers_[1] = addSprite("sf_dustbin_2.png", kBinPlace, 6);
    dropZone_ = addSprite("sr_rect.png", kDropZonePlace, 8);
    for (int i = 0; i < kStains; ++i) stains_[i] = cleanup::makeTarget(this, numberedImage("sf_dirt_", i + 1), kStainPlaces[i], 6);
    sponge_.sprite = addSprite("st_foam.png", kSpongeWaiting, 8);
    sponge_.grip = kSpongeGrip;
    cleanup::restingMotion(sponge_.sprite);

    // Added after the trash at the same z, so each germ is drawn over the piece it sits on.
    for (int i = 0; i < kGerms; ++i) germs_.sprites[i] = addSprite(numberedImage("st_germs_", i + 1), kTrashPlaces[i], 7);
    cleanup::startGerms(germs_.sprites, kGermDrift3);
    return true;
}

// ---------------------------------------------------------------- touches

std::vector<CarriedTool> Scene_Fridge::carriedTools() const { return {{sponge_.sprite, sponge_.grip}}; }

// Offers the point to each kind of object in turn. The first hit sets busy_, which makes the later
// tests fail, so where pieces overlap the one with the lowest index is taken. Trash also waits for
// germs_.allDead, so tapping a germ does not lift the piece under it.
bool Scene_Fridge::onTouchBegan(Vec2 p) {
    for (int i = 0; i < kGerms; ++i) {
        if (germs_.sprites[i]->boundingBox().contains(p) && !germs_.dying && !busy_ && !germs_.allDead) killGerm(i);
    }
    for (int i = 0; i < kTrash; ++i) {
        if (!trashGone_[i] && trash_[i]->boundingBox().contains(p) && !draggingTrash_ && !busy_ && !trashDone_ &&
            germs_.allDead) {
            currentIndex_ = i;
            draggingTrash_ = busy_ = true;
            cleanup::pickUp(trash_[i], false);
        }
    }
    sponge_.pick(p, busy_, stainsDone_);
    for (int i = 0; i < kFood; ++i) {
        if (!foodPlaced_[i] && food_[i]->boundingBox().contains(p) && !draggingFood_ && !busy_ && !stockDone_ &&
            stainsDone_) {
            currentIndex_ = i;
            draggingFood_ = busy_ = true;
            cleanup::pickUp(food_[i], false);
        }
    }
    return true;
}

void Scene_Fridge::onTouchMoved(Vec2 p) {
    if (draggingTrash_) {
        int i = currentIndex_;
        trash_[i]->setPosition(p + kCarryLift);
        // The drop is tested at the finger, not at the item drawn above it.
        if (dropZone_->boundingBox().contains(p)) {
            // From here the finger no longer owns the piece: further moves and the release ignore
            // it. busy_ stays set until trashThrownAway, about 0.7 seconds later (0.1 + 0.3 +
            // 0.3).
            draggingTrash_ = false;
            doneSparkle_->setPosition(kBinPlace);
            trash_[i]->run(seq(delay(0.1), moveTo(kAboveBin, 0.3), call([this, i] { intoBin(i); })));
        }
    }
    if (sponge_.held) rubStains(sponge_.follow(p));
    if (draggingFood_) {
        int i = currentIndex_;
        food_[i]->setPosition(p + kCarryLift);
        doneSparkle_->setPosition(kFoodTargets[i]);
        // The finger decides here too, not the item drawn above it. The item then hops 20 points
        // up and back, so it ends exactly on its target.
        if (silhouettes_[i]->boundingBox().contains(p)) {
            draggingFood_ = false;
            food_[i]->run(seq(moveTo(kFoodTargets[i], 0.3), moveBy({0, 20}, 0.1), moveBy({0, -20}, 0.1),
                              call([this, i] { foodPut(i); })));
        }
    }
}

void Scene_Fridge::onTouchEnded(Vec2) {
    // A drag flag still set at release means the target was never reached, since onTouchMoved
    // clears it on arrival.
    if (draggingTrash_) {
        draggingTrash_ = false;
        int i = currentIndex_;
        audio().playEffect("m_wrong.mp3");  // let go beside the bin: a gentle "try again"
        trash_[i]->run(seq(moveTo(kTrashPlaces[i], 0.5), call([this, i] { backToRest(trash_[i]); })));
    }
    if (draggingFood_) {
        draggingFood_ = false;
        int i = currentIndex_;
        audio().playEffect("m_wrong.mp3");
        food_[i]->run(seq(moveTo(barPlace(i), 0.5), call([this, i] { backToRest(food_[i]); })));
    }
    sponge_.putBack(kBinPlace, true, busy_);
}

// Last step of a missed drag. busy_ is cleared here and not at the release, so no other piece can
// be picked during the half-second trip home.
void Scene_Fridge::backToRest(Node* object) {
    cleanup::restingMotion(object);
    busy_ = false;
}

// ---------------------------------------------------------------- germs

void Scene_Fridge::killGerm(int i) {
    currentIndex_ = i;
    // busy_ holds off further picks until germDead runs as the callback.
    germs_.dying = busy_ = true;
    cleanup::killGerm(germs_.sprites[i], numberedImage("st_germs_dead_", i + 1), [this, i] { germDead(i); });
}

void Scene_Fridge::germDead(int i) {
    busy_ = false;
    if (germs_.died(i)) closeGermStage();
}

void Scene_Fridge::closeGermStage() {
    // currentIndex_ still names the germ that died last, because no touch could change it while
    // busy_ was set.
    doneSparkle_->setPosition(germs_.sprites[currentIndex_]->position());
    MyClass::Sparking(doneSparkle_, 6);
    for (Sprite* t : trash_) cleanup::rock(t);
}

// ---------------------------------------------------------------- trash

void Scene_Fridge::intoBin(int i) {
    // The move, the shrinking and the full turn run together and last 0.3 seconds each, so the
    // piece is at half size and upright again when the move's callback hides it.
    trash_[i]->run(seq(moveTo(kInBin, 0.3), call([this, i] { trashThrownAway(i); })));
    trash_[i]->run(scaleTo(0.5f, 0.3));
    trash_[i]->run(rotateBy(360, 0.3));
    audio().playEffect("m_trash.mp3");
}

void Scene_Fridge::trashThrownAway(int i) {
    busy_ = false;
    // onTouchBegan does not look at visibility; this flag is what keeps a hidden piece from being
    // picked again.
    trashGone_[i] = true;
    trash_[i]->setVisible(false);
    MyClass::Sparking(doneSparkle_, 5);
    if (std::all_of(trashGone_.begin(), trashGone_.end(), [](bool g) { return g; })) {
        // Both bin layers slide away and end on this same callback; closeTrashStage acts once.
        for (Sprite* layer : binLayers_)
            layer->run(seq(delay(1.0), moveTo(kBinGonePlace, 0.3), call([this] { closeTrashStage(); })));
        // The drop-zone box leaves with the bin, so that it does not cover the food bar later.
        dropZone_->run(seq(delay(1.0), moveBy(kBinGonePlace - kBinPlace, 0.3)));
    }
}

void Scene_Fridge::closeTrashStage() {
    if (spongeEntered_) return;
    spongeEntered_ = true;
    trashDone_ = true;
    busy_ = false;
    // A second bob and rock on top of the idle ones: the sponge wobbles harder as it comes in.
    cleanup::restingMotion(sponge_.sprite);
    sponge_.sprite->run(seq(delay(1.0), moveTo(kSpongeReady, 0.3)));
}

// ---------------------------------------------------------------- stains

void Scene_Fridge::rubStains(Vec2 rubPoint) {
    for (int i = 0; i < kStains; ++i) {
        if (!stains_[i].box.contains(rubPoint)) continue;
        // The three stains share rub_, so going from one stain to another does not start a new
        // count.
        rub_.stroke("m_brush.mp3");
        currentIndex_ = i;
        doneSparkle_->setPosition(kStainPlaces[i]);
        if (!cleanup::rubOff(stains_[i], kStainStep)) continue;
        MyClass::Sparking(doneSparkle_, 6);
        if (std::all_of(stains_.begin(), stains_.end(), [](const cleanup::RubTarget& t) { return t.done; })) {
            closeStainStage();
            return;
        }
    }
}

void Scene_Fridge::closeStainStage() {
    // The finger may still be down. Clearing held stops onTouchMoved from dragging the sponge back
    // while it leaves.
    busy_ = sponge_.held = false;
    stainsDone_ = true;
    cleanup::leave(sponge_.sprite, [this] { openStock(); });
}

// ---------------------------------------------------------------- stock

void Scene_Fridge::openStock() {
    audio().stopAllEffects();
    // A second run would be harmful: deliveryCount_ is never reset, so the next delivery would use
    // index 9, past the nine items.
    if (stockingStarted_) return;
    stockingStarted_ = true;
    for (Sprite* s : silhouettes_) s->setOpacity(kSilhouetteOpacity);
    run(seq(delay(0.5), call([this] { deliverFood(); })));
}

void Scene_Fridge::deliverFood() {
    auto delivery = [this] {
        return call([this] {
            // The index is taken when the callback runs, not when the list is built. The count
            // starts at -1, so the first delivery gets item 0.
            int i = ++deliveryCount_;
            food_[i]->run(seq(moveTo(barPlace(i), 0.4), call([] { audio().playEffect("m_popup.mp3"); }),
                              moveBy({0, 5}, 0.1), moveBy({0, -5}, 0.1)));
        });
    };
    std::vector<ActionPtr> steps;
    steps.push_back(delay(1.0));
    steps.push_back(moveTo(centerPos, 0.4));
    steps.push_back(moveBy({0, 5}, 0.1));
    steps.push_back(moveBy({0, -5}, 0.1));
    for (int i = 0; i < kFood; ++i) {
        // Gap i - 1 comes before item i; the first item has none, so there is one gap fewer than
        // items.
        if (i > 0) steps.push_back(delay(kDeliveryGaps[i - 1]));
        steps.push_back(delivery());
    }
    bar_->run(sequence(std::move(steps)));
}

void Scene_Fridge::foodPut(int i) {
    busy_ = false;
    foodPlaced_[i] = true;
    // The silhouette was added after the food at the same z and would be drawn over the item now
    // standing in its place.
    silhouettes_[i]->setVisible(false);
    MyClass::Sparking(doneSparkle_, 5);
    if (!stockDone_ && std::all_of(foodPlaced_.begin(), foodPlaced_.end(), [](bool p) { return p; })) {
        closeStockStage();
    }
}

void Scene_Fridge::closeStockStage() {
    busy_ = draggingFood_ = false;
    stockDone_ = true;
    // The bar leaves first, then the door swaps in one callback so that open and closed never show
    // together, and the next button follows 0.2 seconds later.
    bar_->run(seq(delay(1.0), moveTo(kBarGone, 0.3), call([this] {
                      closedFridge_->setVisible(true);
                      openFridge_->setVisible(false);
                      audio().playEffect("m_click.mp3");
                  }),
                  delay(0.2), call([this] { showNextButton(); })));
}
