/*
 * Runs a room that is cleaned first and then leads into two activities, with progress kept as a
 * stage number in the store. buildContent reads the stage and builds the same sprites for every
 * stage; buildFinished then hides the dirt at stages 1 and 2. At stage 0 the sponge hands over to
 * the duster, and once the duster has finished, roomClean() turns true, which touchBeganMore
 * requires before a picture reacts.
 */
#include "rooms/bathroom/bathroom.h"

#include <string>

#include "rooms/bathroom/room.h"
#include "rooms/bathroom/scenes.h"
#include "services/effects.h"


namespace {

// Hub picture 1 opens the basin, picture 2 the tub (whichever is tapped, the stage decides).
constexpr std::array<Vec2, 2> kPicturePlaces{{{148, 310}, {678, 290}}};
constexpr std::array<Vec2, 2> kSmudgePlaces{{{388, 450}, {728, 430}}};
constexpr std::array<Vec2, 4> kStainPlaces{{{548, 190}, {348, 190}, {348, 220}, {698, 190}}};
constexpr std::array<Vec2, 3> kGermPlaces{{{648, 140}, {398, 160}, {778, 220}}};
// Takes germ 3 from {778, 220} to {678, 230} and back.
constexpr Vec2 kGermDrift3{-100, 10};
constexpr float kStain2Scale = 0.7f;
// The duster is drawn up and left of the finger and dusts near the middle of its head.
constexpr Grip kDusterGrip{.draw = {-80, 80}, .test = {-80, 100}};
constexpr Vec2 kDoneSparkleStart{968, 120};

enum Stage { kBasinNext = 0, kTubNext = 1, kAllDone = 2 };

FrameSettings bathroomSettings() {
    FrameSettings s;
    s.creationMessage = "cacheSlot2";
    s.nextAt({948, 520});
    s.replay = &Scene_Bathroom::createScene;
    s.doneSparklePos = kDoneSparkleStart;
    return s;
}

}  // namespace

Scene_Bathroom::Scene_Bathroom() : FrameScene("Scene_Bathroom", bathroomSettings()) {}

bool Scene_Bathroom::buildContent() {
    addSprite("st_bg.jpg", centerPos, 0);
    // Must come before the story check below and before buildFinished, since both branch on it.
    // The second argument is the number of stages, 3, not the last stage, 2.
    stage_ = keys::progress(store().getInt(keys::bathroom, 0), kAllDone + 1);
    // The story card is the frame's; only the first visit tells the story.
    if (stage_ == kBasinNext) {
        settings_.tellStory("sb_story.png", bathroom::kStory);
    }
    addSprite("sbath_shelf.png", centerPos, 0);
    addSprite("sbath_mirror.png", centerPos, 0);
    for (int i = 0; i < 2; ++i) pictures_[i] = addSprite(numberedImage("sbath_btn_", i + 1), kPicturePlaces[i], 0);
    for (int i = 0; i < 2; ++i) smudges_[i] = makeTarget(numberedImage("sbcl_color_", i + 1), kSmudgePlaces[i], 5);
    addTargetArrows(smudges_);
    for (int i = 0; i < 4; ++i) stains_[i] = makeTarget(numberedImage("st_dirt_", i + 1), kStainPlaces[i], 6);
    stains_[1].sprite->setScale(kStain2Scale);
    createGerms({kGermPlaces, kGermDrift3, 6});

    sponge_ = addSponge({&stains_[0], &stains_[1], &stains_[2], &stains_[3]}, "st_foam_1.png",
                        handOver(duster_, Tool::Arrival::Three));
    duster_ = addDuster({&smudges_[0], &smudges_[1]}, kDusterGrip, [this] { dusterFinished(); });
    return true;
}

void Scene_Bathroom::buildFinished() {
    if (stage_ == kTubNext) {
        cleanAtOpen_ = true;
        showClean();
        smudges_[1].arrow->setPosition(kPicturePlaces[1] + kArrowLift);
        smudges_[1].arrow->setVisible(true);
    } else if (stage_ == kAllDone) {
        ready_ = true;
        showNextButton();
        // The stored 0 makes the next visit start with the basin again, while stage_ stays 2 for
        // as long as this scene lives.
        store().setInt(keys::bathroom, 0);
        Animations::changetexture(pictures_[1], "sbath_btn_2_1.png");
        showClean();
    }
    run(seq(delay(1.0), call([] { audio().playEffect("m_select.mp3"); })));
}

// Hides the sprites but not the smudge arrows, because buildFinished points one of them at the tub
// picture.
void Scene_Bathroom::showClean() {
    for (auto& s : stains_) s.sprite->setVisible(false);
    for (Sprite* g : germs_.sprites) g->setVisible(false);
    for (auto& s : smudges_) s.sprite->setVisible(false);
}

Vec2 Scene_Bathroom::germSparklePlace(int i) const { return kStainPlaces[i]; }

void Scene_Bathroom::dusterFinished() {
    audio().stopAllEffects();
    // The first smudge's arrow serves a second time, now as the pointer to picture 1 at {148,
    // 310}.
    smudges_[0].arrow->setPosition(kPicturePlaces[0] + kArrowLift);
    smudges_[0].arrow->setVisible(true);
}

void Scene_Bathroom::touchBeganMore(Vec2 p) {
    for (Sprite* picture : pictures_) {
        if (!picture->boundingBox().contains(p) || busy_ || !roomClean()) continue;
        audio().playEffect("m_click.mp3");
        // The stage picks the activity, not the picture: at stage 0 a tap on picture 2 still opens
        // the basin. At stage 2 neither branch runs.
        if (stage_ == kBasinNext) openActivity(p, &bathroom::basin, bathroom::basinFirstImages());
        else if (stage_ == kTubNext) openActivity(p, &bathroom::tub, bathroom::tubFirstImages());
    }
}
