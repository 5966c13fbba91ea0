#include "rooms/dressup/dressup.h"

#include <string>

#include "rooms/dressup/room.h"
#include "services/effects.h"

namespace {

static_assert(Scene_DressUp::kPieces == kTraySlotPlaces.size(), "one thumbnail a tray slot");
struct Category {
    Vec2 place;            // where the button rests once it has slid in
    const char* wornPrefix;  // worn images: prefix, piece number 1..6, ".png"
    Vec2 sparklePlace;     // the done sparkle after a piece of this category is worn
};
constexpr std::array<Category, Scene_DressUp::kCategories> kCategoryTable{{
    {{78, 540}, "sd_dress_", {668, 320}},
    {{78, 390}, "sd_glasses_", {668, 420}},
    {{78, 240}, "sd_cap_", {668, 460}},
    {{78, 93}, "sd_shoes_", {668, 160}},
}};
enum CategoryIndex { kDress, kGlasses, kCap, kShoes };

constexpr float kThumbnailScale = 0.7f;
// Category buttons wait this far to the left, off screen, until play starts.
constexpr Vec2 kButtonOffscreen{-350, 0};

constexpr Vec2 kSideBarPlace{558, 320};
constexpr Vec2 kDoneSparkleStart{968, 120};

std::string buttonImage(int c) { return numberedImage("sd_btn_", c + 1); }
std::string wornImage(int c, int j) { return numberedImage(kCategoryTable[c].wornPrefix, j + 1); }

FrameSettings dressUpSettings() {
    FrameSettings s;
    s.creationMessage = "cacheSlot3";
    s.replay = &Scene_DressUp::createScene;
    s.tellStory("sd_story.png", dressup::kStory);
    s.doneSparklePos = kDoneSparkleStart;
    s.trayShop(&kDressUpItemKeys, Scene_DressUp::kCategories);
    s.counterPos = {448, 35};
    s.counterOffset = {17, -2};
    return s;
}

}  // namespace

Scene_DressUp::Scene_DressUp() : FrameScene("Scene_DressUp", dressUpSettings()) {}

bool Scene_DressUp::buildContent() {
    // Order of adding decides the drawing order among equal z.
    sideBar_ = addSprite("sbc_bar1.png", kSideBarPlace, 6, false);
    addSprite("sd_bg.png", centerPos, 0);
    wornLayers_[kGlasses] = addSprite("sd_glasses_1.png", centerPos, 5, false);
    addSprite("sd_chr.png", centerPos, 1);
    MyClass::eyeOpenClose(addSprite("sd_eyes_close.png", centerPos, 1));
    addSprite("sd_arm_1.png", centerPos, 1);
    wornLayers_[kDress] = addSprite("sd_dress_6.png", centerPos, 5);
    addSprite("sd_hairs.png", centerPos, 5);
    wornLayers_[kCap] = addSprite("sd_cap_1.png", centerPos, 5, false);
    wornLayers_[kShoes] = addSprite("sd_shoes_6.png", centerPos, 4, false);
    flyingPiece_ = addSprite("sd_dress_1.png", centerPos, 6, false);

    for (int c = 0; c < kCategories; ++c)
        categoryButtons_[c] = addSprite(buttonImage(c), kCategoryTable[c].place + kButtonOffscreen, 7);
    addTrayColumns(tray_, "sd_btn_", kThumbnailScale);
    return true;
}

void Scene_DressUp::buildFinished() {
    // The wallet keeps counting in this room, but its counter is never shown here.
    shop_.hideCounterForGood();
}

void Scene_DressUp::startPlay() {
    ready_ = true;
    for (int c = 0; c < kCategories; ++c)
        categoryButtons_[c]->run(seq(delay(0.7), moveTo(kCategoryTable[c].place, 0.5), moveBy({20, 0}, 0.2),
                                     moveBy({-20, 0}, 0.2)));
}

bool Scene_DressUp::onTouchBegan(Vec2 p) {
    for (int c = 0; c < kCategories; ++c) {
        if (categoryButtons_[c]->boundingBox().contains(p) && !tray_.open[c] && !busy_ && ready_) {
            busy_ = true;
            audio().playEffect("m_click.mp3");
            currentCategory_ = c;
            openCategory(c);
            busy_ = false;
        }
    }
    touchTray(tray_, p);
    return true;
}

void Scene_DressUp::openCategory(int c) {
    sideBar_->setVisible(true);
    tray_.show(shop_, c);
}

void Scene_DressUp::useItem(int c, int j) {
    chosenPiece_[c] = j;
    flyingPiece_->setScale(0);
    flyingPiece_->setPosition(thumbnailPlace(j));
    flyingPiece_->setVisible(true);
    Animations::changetexture(flyingPiece_, wornImage(c, j));
    // The worn images are full-screen layers, so growing to scale 1 on the way to the centre lands
    // the piece exactly on the body.
    pieceFlying_ = true;
    flyingPiece_->run(seq(scaleTo(1.0f, 1.0), call([this, c] { pieceLanded(c); })));
    flyingPiece_->run(seq(moveTo(centerPos, 1.0), call([this, c] { pieceLanded(c); })));
}

void Scene_DressUp::pieceLanded(int c) {
    if (!pieceFlying_) return;
    pieceFlying_ = false;
    flyingPiece_->setVisible(false);
    wornLayers_[c]->setVisible(true);
    doneSparkle_->setPosition(kCategoryTable[c].sparklePlace);
    // The dress praises from the ten-way voice table, the other categories from the nine-way.
    sparking(c == kDress ? std::span<const char* const>(kTenWayVoices) : kNineWayVoices);
    Animations::changetexture(wornLayers_[c], wornImage(c, chosenPiece_[c]));
    categoryDone_[c] = true;
    sideBar_->setVisible(false);
    tray_.closeAll(shop_);
    bool allDone = true;
    for (bool done : categoryDone_) allDone = allDone && done;
    if (allDone) showNextButton();
    busy_ = false;
}
