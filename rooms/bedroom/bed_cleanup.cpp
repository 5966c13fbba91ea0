#include "rooms/bedroom/bed_cleanup.h"

#include <string>

#include "rooms/bedroom/room.h"
#include "rooms/bedroom/aquarium.h"
#include "services/effects.h"

namespace {

static_assert(Scene_Bed_Cleanup::kDesigns == kTraySlotPlaces.size(), "one thumbnail a tray slot");
using Kind = Scene_Bed_Cleanup::Kind;
constexpr int kPieces = Scene_Bed_Cleanup::kPieces;

constexpr std::array<Vec2, kPieces> kTrashPlaces{{{408, 90}, {548, 80}, {958, 80}, {698, 70}}};
constexpr std::array<Vec2, kPieces> kStainPlaces{{{698, 450}, {258, 420}, {648, 200}, {448, 320}}};
// The ball stands fully above the bottom edge, bobbing included.
constexpr std::array<Vec2, kPieces> kToyPlaces{{{398, 56}, {798, 180}, {868, 190}, {348, 120}}};
constexpr std::array<Vec2, kPieces> kClothPlaces{{{648, 60}, {448, 60}, {948, 160}, {868, 320}}};

// Dustbin, toy basket and laundry basket stand here while in view; the done sparkle rests here.
constexpr Vec2 kBasketPoint{128, 120};
constexpr Vec2 kBasketWaiting{-372, 120};  // off screen, before a basket slides in
constexpr Vec2 kBasketGone{-252, 120};     // off screen, after it has slid out
constexpr Vec2 kDropZonePlace{228, 200};
constexpr Vec2 kAquariumPlace{628, 320};
constexpr double kAquariumAheadAfter = 2.0;  // a second after the 1 s page turn into the room
constexpr Vec2 kArrowPlace{628, 400};
constexpr Vec2 kSpongeWaiting{-272, 180};
constexpr Vec2 kSpongePlace{128, 180};
constexpr Vec2 kSpongeRest{133, 155};  // where a released sponge glides back to
constexpr Vec2 kSideBarPlace{558, 320};
constexpr int kStainStep = 5;
// A held piece is drawn this far above the finger, so the finger does not hide it.
constexpr Vec2 kHeldLift{0, 20};

// How each drag-and-drop stage puts a piece away: it flies to the approach point, then drops into
// its container while turning once; clothes also shrink into the laundry basket.
struct DragRule {
    const char* image;  // prefix, piece number 1..4, ".png"
    const std::array<Vec2, kPieces>* places;
    Vec2 approach;
    Vec2 drop;
    float dropScale;  // 0: keeps its size
    const char* sound;
    Vec2 cleared;  // where the put-away pieces leave with their container
};
constexpr std::array<DragRule, 3> kDragRules{{
    {"sbc_trash_", &kTrashPlaces, {148, 220}, {123, 85}, 0, "m_trash.mp3", {-302, 85}},
    {"sbc_toys_", &kToyPlaces, {148, 220}, {148, 110}, 0, "m_toy.mp3", {-302, 85}},
    {"sbc_cloth_", &kClothPlaces, {148, 290}, {123, 80}, 0.4f, "m_cloth.mp3", {-252, 120}},
}};
const DragRule& rule(Kind kind) { return kDragRules[static_cast<int>(kind)]; }

struct CategoryRule {
    Vec2 home;          // the button's place once the tray has slid in
    const char* design; // design images: prefix, design number 1..6, ".png"
    Vec2 sparkle;       // the done sparkle after a design of this category is applied
};
constexpr std::array<CategoryRule, Scene_Bed_Cleanup::kCategories> kCategoryRules{{
    {{78, 420}, "sbc_carpet_", {248, 90}},
    {{78, 220}, "sbc_bed_", {868, 170}},
}};
// Category buttons wait this far to the left, off screen, until the aquarium has been cleaned.
constexpr Vec2 kButtonOffscreen{-350, 0};

constexpr float kThumbnailScale = 0.6f;

void bob(Node* n, float d) { n->run(forever(seq(moveBy({0, d}, 0.3), moveBy({0, -d}, 0.3)))); }
void rock(Node* n, float degrees) { n->run(forever(seq(rotateTo(degrees, 0.3), rotateTo(-degrees, 0.3)))); }
void idle(Node* n, float d, float degrees) {
    bob(n, d);
    rock(n, degrees);
}

FrameSettings bedroomSettings() {
    FrameSettings s;
    s.creationMessage = "cacheSlot3";
    s.backKeyClick = false;
    s.nextAt({168, 520});
    s.replay = &Scene_Bed_Cleanup::createScene;
    s.tellStory("sbc_story.png", bedroom::kStory);
    s.doneSparklePos = kBasketPoint;
    s.trayShop(&kRoomItemKeys, Scene_Bed_Cleanup::kCategories);
    return s;
}

}  // namespace

Scene_Bed_Cleanup::Scene_Bed_Cleanup() : FrameScene("Scene_Bed_Cleanup", bedroomSettings()) {}

bool Scene_Bed_Cleanup::buildContent() {
    buildRoom();
    buildItemTray();
    return true;
}

void Scene_Bed_Cleanup::buildRoom() {
    // Order of adding decides the drawing order among equal z.
    addSprite("sbc_bg.png", centerPos, 0);
    bed_ = addSprite("sbc_bed_6.png", {548, 320}, 1);
    sideBar_ = addSprite("sbc_bar1.png", kSideBarPlace, 1);
    sideBar_->setVisible(false);
    carpet_ = addSprite("sbc_carpet_6.png", centerPos, 0);
    overlay_ = addSprite("sbc_carpet.png", centerPos, 1);
    overlay_->setOpacity(0);
    laundryBasket_[0] = addSprite("sbc_basket_cloth_1.png", kBasketWaiting, 5);
    laundryBasket_[1] = addSprite("sbc_basket_cloth_2.png", kBasketWaiting, 3);
    for (int i = 0; i < kPieces; ++i) clothes_.pieces[i] = addSprite(numberedImage("sbc_cloth_", i + 1), kClothPlaces[i], 4);
    toyBasket_[0] = addSprite("sbc_toys_basket_1.png", kBasketWaiting, 7);
    toyBasket_[1] = addSprite("sbc_toys_basket_2.png", kBasketWaiting, 5);
    for (int i = 0; i < kPieces; ++i) toys_.pieces[i] = addSprite(numberedImage("sbc_toys_", i + 1), kToyPlaces[i], 6);
    for (int i = 0; i < kPieces; ++i) {
        trash_.pieces[i] = addSprite(numberedImage("sbc_trash_", i + 1), kTrashPlaces[i], 7);
        cleanup::restingMotion(trash_.pieces[i]);
    }
    dustbin_[0] = addSprite("sbc_dustbin_1.png", kBasketPoint, 8);
    dustbin_[1] = addSprite("sbc_dustbin_2.png", kBasketPoint, 6);
    dropZone_ = addSprite("sr_rect.png", kDropZonePlace, 8);
    aquarium_ = addSprite("sbc_aquarium_2.png", kAquariumPlace, 8);
    aquariumRect_ = aquarium_->boundingBox();
    arrow_ = addSprite("c_arrow.png", kArrowPlace, 8);
    arrow_->setVisible(false);
    arrow_->setScale(0.6f);
    bob(arrow_, 10);
    for (int i = 0; i < kPieces; ++i) stains_[i] = cleanup::makeTarget(this, "st_dirt_2.png", kStainPlaces[i], 6);
    sponge_.sprite = addSprite("st_foam_1.png", kSpongeWaiting, 8);
    cleanup::restingMotion(sponge_.sprite);
}

void Scene_Bed_Cleanup::buildItemTray() {
    for (int c = 0; c < kCategories; ++c) {
        auto button = Sprite::create(numberedImage("sbc_btn_", c + 1));
        button->setPosition(kCategoryRules[c].home + kButtonOffscreen);
        categoryButtons_[c] = addChild(std::move(button), 7);
    }
    addTrayColumns(tray_, "sbc_btn_", kThumbnailScale);
}

void Scene_Bed_Cleanup::buildFinished() {
    // The wallet is shown in this room from the start.
    shop_.showCounter();
    // The aquarium opens in the frame it is tapped, over the room with its tank emptied: both are
    // decoded in spare time from when the page turn into the room, whose frames cost the most, is over.
    run(seq(delay(kAquariumAheadAfter), call([this] {
                if (aquariumPending_ || aquariumDone_) return;
                std::vector<std::string> ahead = Scene_Aquarium::firstImages();
                ahead.push_back("sbc_aquarium_1.png");
                decodeAhead(ahead);
            })));
}

// ---------------------------------------------------------------- touch begins

bool Scene_Bed_Cleanup::onTouchBegan(Vec2 p) {
    dropRect_ = dropZone_->boundingBox();
    // Each section has its own conditions; whatever starts sets the busy flag, so one touch starts
    // at most one thing.
    pickUp(Kind::Trash, p);
    sponge_.pick(p, busy_, stainStageDone_);
    pickUp(Kind::Toy, p);
    pickUp(Kind::Cloth, p);
    tapAquarium(p);
    tapCategory(p);
    tapThumbnail(p);
    return true;
}

bool Scene_Bed_Cleanup::mayPickUp(Kind kind) const {
    switch (kind) {
        case Kind::Trash: return ready_ && !trashStageDone_;
        case Kind::Toy: return stainStageDone_ && !toysStageDone_;
        case Kind::Cloth: return toysStageDone_ && !clothesStageDone_;
    }
    return false;
}

void Scene_Bed_Cleanup::pickUp(Kind kind, Vec2 p) {
    Clutter& c = clutter(kind);
    for (int i = 0; i < kPieces; ++i) {
        Sprite* piece = c.pieces[i];
        if (c.done[i] || !piece->boundingBox().contains(p) || c.held || busy_ || !mayPickUp(kind)) continue;
        currentIndex_ = i;
        c.held = true;
        c.outOfPlace = i;
        busy_ = true;
        cleanup::pickUp(piece, false);
    }
}

void Scene_Bed_Cleanup::tapAquarium(Vec2 p) {
    if (!aquariumRect_.contains(p) || aquariumPending_ || busy_ || aquariumDone_) return;
    audio().playEffect("m_click.mp3");
    aquariumPending_ = true;
    busy_ = true;
    arrow_->setScale(0);
    director().pushScene(Scene_Aquarium::createScene());
    Animations::changetexture(aquarium_, "sbc_aquarium_1.png");
    // The room is paused while the aquarium covers it, so this runs 1 s after it is back.
    run(seq(delay(1.0), call([this] { aquariumReturn(); })));
}

void Scene_Bed_Cleanup::tapCategory(Vec2 p) {
    for (int c = 0; c < kCategories; ++c) {
        if (!categoryButtons_[c]->boundingBox().contains(p) || tray_.open[c] || busy_ || !aquariumDone_) continue;
        busy_ = true;
        audio().playEffect("m_click.mp3");
        currentIndex_ = c;
        currentCategory_ = c;
        openCategory(c);
        busy_ = false;
    }
}

void Scene_Bed_Cleanup::tapThumbnail(Vec2 p) {
    // The open column is remembered apart from the current index, which the cleanup keeps
    // changing: picking a toy must not cost the open column its touches or its keys.
    touchTray(tray_, p);
}

// ---------------------------------------------------------------- dragging and dropping

std::vector<CarriedTool> Scene_Bed_Cleanup::carriedTools() const { return {{sponge_.sprite, sponge_.grip}}; }

void Scene_Bed_Cleanup::onTouchMoved(Vec2 p) {
    drag(Kind::Trash, p);
    if (sponge_.held) {
        const Vec2 work = sponge_.follow(p);
        for (int i = 0; i < kPieces; ++i)
            if (stains_[i].box.contains(work)) rub(i);
    }
    drag(Kind::Toy, p);
    drag(Kind::Cloth, p);
}

void Scene_Bed_Cleanup::drag(Kind kind, Vec2 p) {
    Clutter& c = clutter(kind);
    if (!c.held) return;
    int i = c.outOfPlace;
    c.pieces[i]->setPosition(p + kHeldLift);
    if (kind != Kind::Trash) doneSparkle_->setPosition(kBasketPoint);
    // The finger, not the piece, has to reach the drop zone.
    if (!dropRect_.contains(p)) return;
    c.held = false;
    c.pieces[i]->run(seq(delay(0.1), moveTo(rule(kind).approach, 0.3), call([this, kind, i] { drop(kind, i); })));
}

void Scene_Bed_Cleanup::drop(Kind kind, int i) {
    const DragRule& r = rule(kind);
    Sprite* piece = clutter(kind).pieces[i];
    piece->run(seq(moveTo(r.drop, 0.3), call([this, kind, i] { land(kind, i); })));
    piece->run(rotateBy(360, 0.3));
    if (r.dropScale > 0) piece->run(scaleTo(r.dropScale, 0.3));
    audio().playEffect(r.sound);
}

void Scene_Bed_Cleanup::land(Kind kind, int i) {
    Clutter& c = clutter(kind);
    busy_ = false;
    c.done[i] = true;
    c.outOfPlace = -1;
    MyClass::Sparking(doneSparkle_, 5);
    for (bool d : c.done)
        if (!d) return;
    switch (kind) {
        case Kind::Trash: trashStageEnd(); break;
        case Kind::Toy: toysStageEnd(); break;
        case Kind::Cloth: clothesStageEnd(); break;
    }
}

void Scene_Bed_Cleanup::onTouchEnded(Vec2) {
    release(Kind::Trash);
    release(Kind::Toy);
    sponge_.putBack(kSpongeRest, false, busy_);
    // A held cloth stays where the finger left it; the next touch's moves carry it on.
}

void Scene_Bed_Cleanup::release(Kind kind) {
    Clutter& c = clutter(kind);
    if (!c.held) return;
    c.held = false;
    int i = c.outOfPlace;
    Sprite* piece = c.pieces[i];
    audio().playEffect("m_wrong.mp3");  // let go beside its bin or basket: a gentle "try again"
    piece->run(seq(moveTo((*rule(kind).places)[i], 0.5), call([this, &c, piece] {
                       cleanup::restingMotion(piece);
                       c.outOfPlace = -1;
                       busy_ = false;
                   })));
}

void Scene_Bed_Cleanup::rub(int i) {
    rub_.stroke("m_brush.mp3");
    currentIndex_ = i;
    doneSparkle_->setPosition(kStainPlaces[i]);
    if (cleanup::rubOff(stains_[i], kStainStep)) MyClass::Sparking(doneSparkle_, 6);
    for (const cleanup::RubTarget& s : stains_)
        if (!s.done) return;
    stainStageEnd();
}

// ---------------------------------------------------------------- stage changes
// Several of these steps end two parallel moves (a container's front and back) and so run twice;
// a once-guard keeps their visible work single.
//
// The steps after a landing do not clear the busy flag: the landing has cleared it already, and in
// the 1.3 s between the two the child may have opened the store popup, which must keep the room still.

void Scene_Bed_Cleanup::clearAway(Kind kind, const std::array<Sprite*, 2>& container, std::function<void()> next) {
    for (Sprite* part : container) part->run(seq(delay(1.0), moveTo(kBasketGone, 0.3), call(next)));
    for (Sprite* piece : clutter(kind).pieces) piece->run(seq(delay(1.0), moveTo(rule(kind).cleared, 0.3)));
}

void Scene_Bed_Cleanup::trashStageEnd() { clearAway(Kind::Trash, dustbin_, [this] { spongeIntro(); }); }

void Scene_Bed_Cleanup::spongeIntro() {
    trashStageDone_ = true;
    if (spongeIntroDone_) return;
    spongeIntroDone_ = true;
    cleanup::restingMotion(sponge_.sprite);
    sponge_.sprite->run(seq(delay(1.0), moveTo(kSpongePlace, 0.3)));
}

void Scene_Bed_Cleanup::stainStageEnd() {
    busy_ = false;
    stainStageDone_ = true;
    sponge_.held = false;  // lifting the finger no longer brings the sponge back
    cleanup::leave(sponge_.sprite, [this] { toysIntro(); });
}

void Scene_Bed_Cleanup::toysIntro() {
    audio().stopAllEffects();
    if (toysIntroDone_) return;
    toysIntroDone_ = true;
    // The toys may be taken before their basket arrives; only those still at their place idle.
    for (int i = 0; i < kPieces; ++i)
        if (!toys_.done[i] && toys_.outOfPlace != i) idle(toys_.pieces[i], 5, 2);
    for (Sprite* part : toyBasket_) part->run(seq(delay(1.0), moveTo(kBasketPoint, 0.3)));
}

void Scene_Bed_Cleanup::toysStageEnd() { clearAway(Kind::Toy, toyBasket_, [this] { clothesIntro(); }); }

void Scene_Bed_Cleanup::clothesIntro() {
    toysStageDone_ = true;
    if (clothesIntroDone_) return;
    clothesIntroDone_ = true;
    for (Sprite* piece : clothes_.pieces) idle(piece, 5, 2);
    for (Sprite* part : laundryBasket_) part->run(seq(delay(1.0), moveTo(kBasketPoint, 0.3)));
}

void Scene_Bed_Cleanup::clothesStageEnd() {
    // The toy basket is already out of view: this only waits 1.3 s before the clothes exit.
    for (Sprite* part : toyBasket_)
        part->run(seq(delay(1.0), moveTo(kBasketGone, 0.3), call([this] { clothesExit(); })));
}

void Scene_Bed_Cleanup::clothesExit() {
    clothesStageDone_ = true;
    if (clothesExitDone_) return;
    clothesExitDone_ = true;
    for (Sprite* piece : clothes_.pieces) piece->setVisible(false);
    // After an early aquarium visit the arrow has scale 0 and stays unseen.
    arrow_->setVisible(true);
    for (Sprite* part : laundryBasket_) part->run(seq(delay(1.0), moveTo(kBasketWaiting, 0.3)));
    for (Sprite* piece : clothes_.pieces) piece->run(seq(delay(1.0), moveTo(rule(Kind::Cloth).cleared, 0.3)));
}

void Scene_Bed_Cleanup::aquariumReturn() {
    decodeAhead({});
    aquariumPending_ = false;
    aquariumDone_ = true;
    busy_ = false;
    for (int c = 0; c < kCategories; ++c)
        categoryButtons_[c]->run(seq(delay(1.0), moveTo(kCategoryRules[c].home, 0.3)));
    doneSparkle_->setPosition(kAquariumPlace);
    MyClass::Sparking(doneSparkle_, 6);
}

// ---------------------------------------------------------------- decoration

void Scene_Bed_Cleanup::openCategory(int c) {
    sideBar_->setVisible(true);
    tray_.show(shop_, c);
}

void Scene_Bed_Cleanup::useItem(int c, int j) {
    (c == kCarpets ? chosenCarpet_ : chosenBed_) = j;
    Animations::changetexture(overlay_, numberedImage(kCategoryRules[c].design, j + 1));
    overlay_->setOpacity(0);
    overlay_->setVisible(true);
    // The design is applied on the next frame, from the overlay's one-step sequence.
    overlay_->run(seq(call([this, c, j] { applyDesign(c, j); })));
}

void Scene_Bed_Cleanup::applyDesign(int c, int j) {
    Sprite* target = c == kCarpets ? carpet_ : bed_;
    overlay_->setVisible(false);
    target->setVisible(true);
    doneSparkle_->setPosition(kCategoryRules[c].sparkle);
    sparking(c == kCarpets ? std::span<const char* const>(kTenWayVoices) : kNineWayVoices);
    Animations::changetexture(target, numberedImage(kCategoryRules[c].design, j + 1));
    (c == kCarpets ? carpetChosen_ : bedChosen_) = true;
    sideBar_->setVisible(false);
    tray_.closeAll(shop_);
    if (carpetChosen_ && bedChosen_) showNextButton();
    busy_ = false;
}
