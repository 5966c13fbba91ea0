/*
 * Builds the wash-basin cleaning scene and runs its one special step, the bottle pouring foam.
 * buildContent places the pictures, rub targets, germs and five tools; most tools name their
 * successor through handOver, but the bottle has its own rule: dragging it calls pourCheck, which
 * starts pour, and the end of that sequence brings in the soap. buildFinished then adds the
 * bubbles, which stay hidden until the pour shows them. The flag pouring_ links these parts, and
 * the water fill ends the scene by showing the next button.
 */
#include "rooms/bathroom/basin.h"

#include <string>

#include "rooms/bathroom/scenes.h"
#include "services/effects.h"


namespace {

constexpr std::array<Vec2, 2> kCobwebPlaces{{{428, 450}, {898, 430}}};
constexpr std::array<Vec2, 2> kFrothPlaces{{{573, 250}, {583, 130}}};
constexpr std::array<Vec2, 3> kStainPlaces{{{748, 120}, {348, 120}, {568, 220}}};
constexpr std::array<Vec2, 3> kGermPlaces{{{698, 120}, {448, 280}, {648, 280}}};
constexpr Vec2 kGermDrift3{-30, 10};
constexpr Vec2 kMarkerPlace{413, 200};
// The duster dusts 100 points above the finger and is drawn with its feathers there.
constexpr Grip kDusterGrip{.draw = {25, 75}, .test = {0, 100}};
// Shared by the bottle's pour and the water fill set up in buildContent, so moving it shifts both.
constexpr Vec2 kPourPlace{718, 320};
constexpr float kPourTilt = -70;
constexpr Vec2 kBottleGone{1468, 350};
constexpr Vec2 kShowerFinish{968, 220};
constexpr Vec2 kDoneSparkleStart{968, 120};
constexpr int kBubbleOpacity = 150;

struct Bubble {
    int image;     // "skc_bubbles_<image>.png"
    Vec2 place;    // the bubble circles around this place
    double delay;  // before it starts circling
    double offset; // added to the length of each quarter of the circle
};
// The array size is fixed by kBubbles: an extra row does not compile, while a missing one leaves a
// zeroed entry that would ask for image 0. Offsets must stay above -1.0, or the shorter legs in
// buildBubbles get no time; the lowest here, -0.4, leaves 0.6 s.
constexpr std::array<Bubble, Scene_basin::kBubbles> kBubbleTable{{
    {1, {548, 320}, 1.2, 0.3},  {1, {98, 150}, 0.6, 0.2},   {2, {848, 350}, 1.5, 0.1},
    {2, {348, 150}, 0.6, -0.3}, {1, {898, -20}, 0.9, -0.4}, {1, {248, 370}, 0.3, 0.4},
    {1, {148, 300}, 1.3, 0.5},  {2, {498, 170}, 0.7, 0.0},  {2, {448, 220}, 1.0, -0.2},
    {1, {948, 130}, 0.4, -0.1}, {1, {698, 130}, 1.2, 0.1},  {1, {1048, 200}, 1.5, 0.2},
    {2, {748, 280}, 1.6, 0.1},  {2, {298, 0}, 0.9, -0.3},   {1, {648, 390}, 0.3, -0.2},
}};
// A lap takes 4.6 s plus four times the offset, so even the quickest bubble (offset -0.4, 3.0 s)
// keeps going for 30000 s, over eight hours.
constexpr int kBubbleLaps = 10000;

FrameSettings basinSettings() {
    FrameSettings s;
    s.playVoice = "m_do_basin.mp3";
    s.backKeyClick = false;
    s.returnToHub(keys::bathroom, 1, &bathroom::room);
    s.doneSparklePos = kDoneSparkleStart;
    s.wallet = true;
    return s;
}

}  // namespace

Scene_basin::Scene_basin() : FrameScene("Scene_basin", basinSettings()) {}

namespace bathroom {
// Kept by hand: a picture added to buildContent should be added here too. The bubble pictures are
// left out, as they are not visible before the pour.
std::vector<std::string> basinFirstImages() {
    return {"sb_bg.png",      "sb_basin.png",       "sb_water_basin.png", "sb_basin_tape.png", "sb_foam.png",
            "sb_basin_layer_2.png", "sb_dirt.png",  "sb_froth_1.png",     "sb_froth_2.png",    "st_web.png",
            "sr_rect.png",    "st_sink_foam.png",   "st_foam.png",        "st_soap.png",       "st_shower_2.png",
            "st_germs_1.png", "st_germs_2.png",     "st_germs_3.png",     "c_coin_menu.png"};
}
}  // namespace bathroom

bool Scene_basin::buildContent() {
    addSprite("sb_bg.png", centerPos, 0);
    addSprite("sb_basin.png", centerPos, 3);
    water_ = addSprite("sb_water_basin.png", centerPos, 3);
    water_->setOpacity(0);
    addSprite("sb_basin_tape.png", centerPos, 3);
    foam_ = addSprite("sb_foam.png", centerPos, 3);
    foam_->setOpacity(0);
    for (int i = 0; i < 2; ++i) cobwebs_[i] = makeTarget("st_web.png", kCobwebPlaces[i], 5);
    addTargetArrows(cobwebs_);
    addSprite("sr_rect.png", kMarkerPlace, 8);

    Tool bottle;
    bottle.rule = Tool::Rule::Custom;
    bottle.drag = [this](Vec2 p) { pourCheck(p); };
    // Once it pours it is on its way out; picking it up again would pour a second time.
    bottle.canPick = [this] { return !pouring_; };
    bottle_ = addTool(std::move(bottle), "st_sink_foam.png", kToolStart);

    // duster_ is still null at this point, being assigned by the next statement. The lambda reads
    // germs_ when called, so the germs may be created further down.
    sponge_ = addSponge({&stains_[0], &stains_[1], &stains_[2]}, "st_foam.png", handOver(duster_, Tool::Arrival::Three),
                        [this] { return germs_.allDead; });
    duster_ = addDuster({&cobwebs_[0], &cobwebs_[1]}, kDusterGrip, handOver(bottle_, Tool::Arrival::Two));

    for (int i = 0; i < 2; ++i) {
        // Soap and shower both work on these two targets. The first one's box also serves as the
        // bottle's pouring zone while its sprite is still transparent.
        froth_[i] = makeTarget(numberedImage("sb_froth_", i + 1), kFrothPlaces[i], 6);
        froth_[i].sprite->setOpacity(0);
    }
    for (int i = 0; i < 3; ++i) stains_[i] = makeTarget("sb_dirt.png", kStainPlaces[i], 3);
    createGerms({kGermPlaces, kGermDrift3, 3});
    addSprite("sb_basin_layer_2.png", centerPos, 4);

    // The callback goes through this to reach shower_, which is not assigned until the following
    // statement, so it must not run during the build.
    soap_ = addSoap(
        {&froth_[0], &froth_[1]},
        [this] {
            Animations::changetexture(shower_->sprite, "st_shower_2.png");
            foam_->setVisible(false);
        },
        handOver(shower_, Tool::Arrival::Two));
    shower_ = addShower({&froth_[0], &froth_[1]}, kShowerFinish);

    // Has to follow the five add calls, since the list is made from the pointers as they are now.
    setToolOrder({sponge_, duster_, bottle_, soap_, shower_});
    setWaterFill({shower_, water_, kPourPlace, false, [this] { showNextButton(); }});
    return true;
}

void Scene_basin::buildFinished() {
    shop_.showCounter();
    buildBubbles();
}

void Scene_basin::buildBubbles() {
    for (int k = 0; k < kBubbles; ++k) {
        const Bubble& b = kBubbleTable[k];
        auto s = Sprite::create("skc_bubbles_" + std::to_string(b.image) + ".png");
        s->setPosition(b.place);
        Sprite* bubble = addChild(std::move(s), 16);
        bubble->setVisible(false);
        bubble->setOpacity(kBubbleOpacity);
        MyClass::ScaleTo(bubble);
        double t = b.offset;
        // The four moves add up to zero, so laps do not drift: from (548, 320) the bubble passes
        // (648, 420), (548, 520) and (448, 420) and returns. With offset 0.3 the legs last 1.6,
        // 1.3, 1.6 and 1.3 s.
        bubble->run(seq(delay(b.delay), repeat(seq(moveBy({100, 100}, t + 1.3), moveBy({-100, 100}, t + 1.0),
                                                   moveBy({-100, -100}, t + 1.3), moveBy({100, -100}, t + 1.0)),
                                               kBubbleLaps)));
        bubble->run(forever(seq(rotateBy(180, 0.7), rotateBy(180, 0.7))));
        bubbles_[k] = bubble;
    }
}

Vec2 Scene_basin::germSparklePlace(int i) const { return kGermPlaces[i]; }

// Called for each drag of the bottle; the pouring_ test lets the first hit start the sequence and
// ignores later ones.
void Scene_basin::pourCheck(Vec2 p) {
    if (pouring_ || !froth_[0].box.contains(p)) return;
    pour();
}

void Scene_basin::pour() {
    // Never reset, so the bottle pours once per scene and canPick refuses it from here on.
    pouring_ = true;
    bottle_->held = false;  // the busy flag stays set until the foam is in
    // Pouring starts at 1.5 s. The foam's fade runs on its own sprite beside this sequence and
    // ends at 3.0 s, half a second before the next callback. The bottle is gone at 5.5 s, and then
    // the soap arrives.
    bottle_->sprite->run(seq(moveTo(kPourPlace, 1.0), rotateTo(kPourTilt, 0.5), call([this] {
                                 audio().playEffect("m_drops.mp3", true);
                                 foam_->run(fadeIn(1.5));
                             }),
                             delay(2.0), call([this] {
                                 MyClass::Sparking(doneSparkle_, 6);
                                 bottle_->held = false;
                                 busy_ = false;
                                 for (Sprite* b : bubbles_) b->setVisible(true);
                                 audio().stopAllEffects();
                             }),
                             delay(0.5), rotateTo(0, 0.5), moveTo(kBottleGone, 1.0), call([this] {
                                 bottle_->finished = true;
                                 busy_ = false;
                                 arrive(soap_, Tool::Arrival::Four);
                             })));
}
