/*
 * Runs the tub as a chain in which each finished step releases the next: sponge, duster, soap,
 * shower, water, then the choice of a toy. buildContent creates all the tools at once and links
 * them through hand-over callbacks, so the order of play lies in those links. When the water is
 * in, the category button slides on screen; touchBeganMore opens the tray from it, and a chosen
 * toy goes through useItem to placeToy, which brings up the next button.
 */
#include "rooms/bathroom/tub.h"

#include <string>

#include "rooms/bathroom/scenes.h"
#include "services/effects.h"


namespace {

// A toy added without a tray slot to match stops the build here.
static_assert(Scene_tub::kToys == kTraySlotPlaces.size(), "one thumbnail a tray slot");
constexpr std::array<Vec2, 2> kSmudgePlaces{{{388, 450}, {728, 430}}};
constexpr std::array<Vec2, 2> kStainPlaces{{{548, 190}, {348, 190}}};
constexpr std::array<Vec2, 2> kFrothPlaces{{{728, 190}, {368, 200}}};
constexpr std::array<Vec2, 3> kGermPlaces{{{648, 140}, {398, 160}, {778, 220}}};
// The done sparkle after the last germ: the place of the stain with the germ's index.
constexpr std::array<Vec2, 3> kGermSparklePlaces{{{548, 190}, {348, 190}, {348, 220}}};
constexpr Vec2 kGermDrift3{-100, 10};
constexpr float kFrothScale = 1.2f;
constexpr Vec2 kMarkerPlace{413, 200};
// The duster is drawn up and left of the finger and dusts near the middle of its head.
constexpr Grip kDusterGrip{.draw = {-80, 80}, .test = {-80, 100}};
constexpr Vec2 kPourPlace{878, 320};
constexpr Vec2 kShowerFinish{968, 180};
constexpr Vec2 kDoneSparkleStart{968, 120};
constexpr Vec2 kToySparkle{548, 260};

constexpr Vec2 kCategoryPlace{78, 420};
// Added to the button's place this gives {-422, 420}, left of the screen, where the button waits
// for the water.
constexpr Vec2 kCategoryOffscreen{-500, 0};
constexpr double kOneFrame = 1.0 / 60;

FrameSettings tubSettings() {
    FrameSettings s;
    s.playVoice = "m_do_tub.mp3";
    s.backKeyClick = false;
    // 2 is kAllDone in bathroom.cpp, so the room opens next with both activities done.
    s.returnToHub(keys::bathroom, 2, &bathroom::room);
    s.doneSparklePos = kDoneSparkleStart;
    s.trayShop(&kRoomItemKeys, 1);
    return s;
}

}  // namespace

Scene_tub::Scene_tub() : FrameScene("Scene_tub", tubSettings()) {}

namespace bathroom {
std::vector<std::string> tubFirstImages() {
    // Keep this in step with buildContent. The rose and the toy are left out, as both start
    // hidden.
    return {"st_bg.jpg",      "st_tub_front.png", "st_tub_water.png", "st_dirt_1.png",  "st_dirt_2.png",
            "st_dirt_4.png",  "st_froth_1.png",   "st_froth_2.png",   "sr_rect.png",    "st_foam_1.png",
            "st_duster.png",  "st_soap.png",      "st_shower_2.png",  "st_germs_1.png", "st_germs_2.png",
            "st_germs_3.png", "st_btn.png"};
}
}  // namespace bathroom

bool Scene_tub::buildContent() {
    addSprite("st_bg.jpg", centerPos, 0);
    addSprite("st_tub_front.png", centerPos, 3);
    water_ = addSprite("st_tub_water.png", centerPos, 3);
    water_->setOpacity(0);
    rose_ = addSprite("st_rose.png", centerPos, 3);
    rose_->setVisible(false);
    tubToy_ = addSprite("st_toy_1.png", centerPos, 3);
    tubToy_->setVisible(false);
    // The two moves cancel out, so the toy swings without creeping away from its place. The motion
    // starts while the toy is hidden, and placeToy need not start it.
    tubToy_->run(forever(seq(moveBy({-100, 0}, 1.0), moveBy({100, 0}, 1.0))));
    for (int i = 0; i < 2; ++i) smudges_[i] = makeTarget("st_dirt_4.png", kSmudgePlaces[i], 5);
    addTargetArrows(smudges_);
    addSprite("sr_rect.png", kMarkerPlace, 8);
    for (int i = 0; i < 2; ++i) stains_[i] = makeTarget(numberedImage("st_dirt_", i + 1), kStainPlaces[i], 6);

    // duster_ is still null on this line, as soap_ and shower_ are in the hand-overs below; each
    // is assigned by a later statement.
    sponge_ = addSponge({&stains_[0], &stains_[1]}, "st_foam_1.png", handOver(duster_, Tool::Arrival::Three));
    duster_ = addDuster({&smudges_[0], &smudges_[1]}, kDusterGrip, handOver(soap_, Tool::Arrival::Two));

    for (int i = 0; i < 2; ++i) {
        froth_[i] = makeTarget(numberedImage("st_froth_", i + 1), kFrothPlaces[i], 6);
        froth_[i].sprite->setScale(kFrothScale);
        froth_[i].sprite->setOpacity(0);
    }
    createGerms({kGermPlaces, kGermDrift3, 6});

    soap_ = addSoap({&froth_[0], &froth_[1]}, [this] { Animations::changetexture(shower_->sprite, "st_shower_2.png"); },
                    handOver(shower_, Tool::Arrival::Two));
    shower_ = addShower({&froth_[0], &froth_[1]}, kShowerFinish);

    // shower_ and water_ are passed as the pointers they hold now, so both must exist by this
    // point. categoryButton_ is created further down, which works because the callback reads it
    // when it runs.
    setWaterFill({shower_, water_, kPourPlace, true,
                  [this] { categoryButton_->run(seq(delay(0.8), moveTo(kCategoryPlace, 1.0))); }});

    categoryButton_ = addSprite("st_btn.png", kCategoryPlace + kCategoryOffscreen, 7);
    addTrayColumns(tray_, "st_btn_");
    return true;
}

void Scene_tub::buildFinished() {
    // The wallet keeps counting here, but its counter is never shown.
    shop_.hideCounterForGood();
}

Vec2 Scene_tub::germSparklePlace(int i) const { return kGermSparklePlaces[i]; }

void Scene_tub::touchBeganMore(Vec2 p) {
    // Before the water is in, the button does nothing. busy_ is set and cleared within this one
    // call, so it does not outlast the opening of the column.
    if (categoryButton_->boundingBox().contains(p) && !tray_.open[0] && !busy_ && waterFilled_) {
        busy_ = true;
        audio().playEffect("m_click.mp3");
        currentCategory_ = 0;
        tray_.show(shop_, 0);
        busy_ = false;
    }
    touchTray(tray_, p);
}

// The category is ignored because this tray has a single column. The rose shows at once and the
// toy follows a sixtieth of a second later.
void Scene_tub::useItem(int, int j) {
    rose_->setVisible(true);
    run(seq(delay(kOneFrame), call([this, j] { placeToy(j); })));
}

void Scene_tub::placeToy(int j) {
    tubToy_->setVisible(true);
    doneSparkle_->setPosition(kToySparkle);
    sparking(kTenWayVoices);
    // j counts from 0 and the images from 1, so j = 2 loads "st_toy_3.png". A later choice
    // replaces the toy, since one sprite serves them all.
    Animations::changetexture(tubToy_, "st_toy_" + std::to_string(j + 1) + ".png");
    tray_.closeAll(shop_);
    showNextButton();
    busy_ = false;
}
