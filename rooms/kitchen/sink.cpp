#include "rooms/kitchen/sink.h"

#include <string>

#include "rooms/kitchen/scenes.h"
#include "services/effects.h"

namespace {

constexpr Vec2 kDishPlace{648, 240};
constexpr Vec2 kSpongeStart{968, 120};
constexpr Vec2 kShowerArrival{868, 270};
constexpr Vec2 kShowerExit{1968, 180};
constexpr Vec2 kSqueezePlace{723, 320};
constexpr Vec2 kLemonExit{1248, 320};
constexpr float kShowerScale = 0.6f;
constexpr Vec2 kBubblesInSoap{73, 70};

// Where the done sparkle stands while a tool works.
constexpr Vec2 kSpongeWorkSpot{548, 355};
constexpr Vec2 kFrothWorkSpot{728, 190};

// Where the dish flies to on its way onto the rack, for the first and the second dish.
constexpr std::array<Vec2, 2> kRackSlots{{{748, 420}, {888, 372}}};
// The two drops fall from the squeezed lemon.
constexpr std::array<Vec2, 2> kDropFalls{{{-30, -130}, {0, -130}}};
constexpr int kDishes = 2;
// The sponge, the lemon and the soap are held by their middle; the shower is held by its head,
// which is up and left in its picture, so that it rinses where its head is drawn.
constexpr std::array<Grip, Scene_sink::kTools> kGrips{{{}, {}, {}, {.draw = {7, -55}, .test = {0, 0}}}};

FrameSettings sinkSettings() {
    FrameSettings s;
    s.playVoice = "m_do_sink.mp3";
    s.creationMessage = "cacheSlot3";
    // Leaving the kitchen resets only the kitchen's progress; the bathroom keeps its own.
    s.backKeyReset = keys::kitchen;
    s.backKeyClick = false;
    s.nextAt({168, 520});
    s.replay = &Scene_sink::createScene;
    s.doneSparklePos = kSpongeStart;
    s.wallet = true;
    return s;
}

}  // namespace

Scene_sink::Scene_sink() : FrameScene("Scene_sink", sinkSettings()) {}

namespace kitchen {
// Both dishes: the second finds the first on the rack.
std::vector<std::string> sinkFirstImages() {
    return {"ssink_bg_1.jpg",     "ssink_brtn_1.png",    "ssink_brtn_2.png", "ssink_utensil_1.png",
            "ssink_dirt_1.png",   "ssink_bubbles_1.png", "ssink_lemon.png",  "ssink_soap.png",
            "p_bubbles.png",      "sk_shower.png",       "st_foam.png",      "c_coin_menu.png"};
}
}  // namespace kitchen

bool Scene_sink::buildContent() {
    addSprite("ssink_bg_1.jpg", centerPos, 0);
    run_ = keys::progress(store().getInt(keys::utensil, 0), kDishes);
    dish_ = addSprite("ssink_brtn_" + std::to_string(run_ + 1) + ".png", kDishPlace, 6);
    stain_ = cleanup::makeTarget(this, "ssink_dirt_1.png", kDishPlace, 6);

    tools_[kSponge] = addSprite("st_foam.png", kSpongeStart, 8);
    cleanup::restingMotion(tools_[kSponge]);
    tools_[kLemon] = addSprite("ssink_lemon.png", cleanup::kToolStart, 8);
    for (Sprite*& d : drops_) {
        d = addSprite("ssink_lemon_drop.png", kSqueezePlace, 6);
        d->setVisible(false);
        d->setRotation(-50);
    }
    froth_ = cleanup::makeTarget(this, "ssink_bubbles_1.png", kDishPlace, 6);
    froth_.sprite->setOpacity(0);
    tools_[kSoap] = addSprite("ssink_soap.png", cleanup::kToolStart, 8);
    cleanup::restingMotion(tools_[kSoap]);
    auto bubbles = ParticleEmitter::create("p_bubbles.plist");
    bubbles->setPosition(kBubblesInSoap);
    tools_[kSoap]->addChild(std::move(bubbles), 5);
    tools_[kShower] = addSprite("sk_shower.png", cleanup::kShowerStart, 8);
    tools_[kShower]->setScale(kShowerScale);

    for (int i = 0; i < kDishes; ++i) {
        racks_[i] = addSprite("ssink_utensil_" + std::to_string(i + 1) + ".png", centerPos, 7);
        racks_[i]->setVisible(false);
    }
    // The second dish finds the first already on the rack.
    if (run_ == 1) racks_[0]->setVisible(true);
    return true;
}

void Scene_sink::buildFinished() {
    shop_.showCounter();
}

// ---------------------------------------------------------------- touches

bool Scene_sink::onTouchBegan(Vec2 p) {
    for (int t = kSponge; t < kTools; ++t) {
        if (tools_[t]->boundingBox().contains(p) && !held_[t] && !finished_[t] && !busy_) pickUp(SinkTool(t));
    }
    return true;
}

void Scene_sink::pickUp(SinkTool t) {
    held_[t] = busy_ = true;
    Sprite* tool = tools_[t];
    // The shower head keeps its smaller size in hand.
    cleanup::pickUp(tool, t != kShower);
    if (t == kShower) {
        Animations::changetexture(tool, "sk_shower.png");
        MyClass::eyeOpenClose(tool, "sk_shower_1.png", "sk_shower_2.png");
    }
}

void Scene_sink::onTouchMoved(Vec2 p) {
    if (held_[kSponge]) sponge(p);
    else if (held_[kLemon]) lemon(p);
    else if (held_[kSoap]) soap(p);
    else if (held_[kShower]) shower(p);
}

void Scene_sink::onTouchEnded(Vec2) {
    // Only the sponge is put back; the other tools stay where the finger left them, still in hand.
    if (!held_[kSponge]) return;
    held_[kSponge] = false;
    audio().stopAllEffects();
    cleanup::release(tools_[kSponge], cleanup::kRestPlace, true, [this] { busy_ = false; });
}

std::vector<CarriedTool> Scene_sink::carriedTools() const {
    std::vector<CarriedTool> out;
    for (int t = 0; t < kTools; ++t) out.push_back({tools_[t], kGrips[t]});
    return out;
}

void Scene_sink::finishTool(SinkTool t) {
    busy_ = held_[t] = false;
    finished_[t] = true;
}

// ---------------------------------------------------------------- the four tools

bool Scene_sink::stroke(SinkTool t, Vec2 p, cleanup::RubTarget& target, bool (*rule)(cleanup::RubTarget&, int),
                        const char* sound, Vec2 spot) {
    tools_[t]->setPosition(p + kGrips[t].draw);
    p += kGrips[t].test;
    if (!target.box.contains(p)) return false;
    rub_.stroke(sound);
    doneSparkle_->setPosition(spot);
    return rule(target, cleanup::kRubStep);
}

void Scene_sink::sponge(Vec2 p) {
    if (!stroke(kSponge, p, stain_, cleanup::rubOff, "m_brush.mp3", kSpongeWorkSpot)) return;
    audio().stopAllEffects();
    cleanup::targetReward(doneSparkle_);
    finishTool(kSponge);
    cleanup::leave(tools_[kSponge], [this] { lemonEnters(); });
}

void Scene_sink::lemonEnters() {
    audio().stopAllEffects();
    if (lemonEntered_) return;
    lemonEntered_ = true;
    tools_[kLemon]->run(cleanup::comeIn(cleanup::kArrivalPlace));
}

void Scene_sink::lemon(Vec2 p) {
    tools_[kLemon]->setPosition(p + kGrips[kLemon].draw);
    if (!froth_.box.contains(p)) return;
    held_[kLemon] = false;
    tools_[kLemon]->run(seq(moveTo(kSqueezePlace, 0.3), rotateTo(-60, 0.5), call([this] { squeezeDrop(0, kDropFalls[0]); }),
                            delay(1.0), call([this] { squeezeDrop(1, kDropFalls[1]); }), delay(0.3),
                            rotateTo(0, 0.5), moveTo(kLemonExit, 0.7), delay(0.4),
                            call([this] { lemonFinished(); })));
}

void Scene_sink::squeezeDrop(int i, Vec2 fall) {
    audio().playEffect("m_drop.mp3");
    drops_[i]->setVisible(true);
    drops_[i]->run(moveBy(fall, 0.3));
}

void Scene_sink::lemonFinished() {
    soapEnters();
    MyClass::Sparking(doneSparkle_, 6);
    finishTool(kLemon);
}

void Scene_sink::soapEnters() { tools_[kSoap]->run(cleanup::comeIn(cleanup::kArrivalPlace)); }

void Scene_sink::soap(Vec2 p) {
    if (!stroke(kSoap, p, froth_, cleanup::fillUp, "m_brush.mp3", kFrothWorkSpot)) return;
    for (Sprite* d : drops_) d->setVisible(false);
    audio().stopAllEffects();
    cleanup::targetReward(doneSparkle_);
    Animations::changetexture(tools_[kShower], "sk_shower.png");
    finishTool(kSoap);
    cleanup::leave(tools_[kSoap], [this] { showerEnters(); });
}

void Scene_sink::showerEnters() {
    audio().stopAllEffects();
    tools_[kShower]->run(cleanup::comeIn(kShowerArrival));
}

void Scene_sink::shower(Vec2 p) {
    if (!stroke(kShower, p, froth_, cleanup::rubOff, "m_shower.mp3", kFrothWorkSpot)) return;
    audio().stopAllEffects();
    cleanup::targetReward(doneSparkle_);
    finishTool(kShower);
    tools_[kShower]->run(seq(delay(1.5), moveTo(kShowerExit, 1.0), call([this] { dishToRack(); }), delay(1.5),
                             unlessLeft([this] { endRun(); })));
}

// ---------------------------------------------------------------- the end of a run

void Scene_sink::dishToRack() {
    int i = run_;
    if (i < 0 || i >= kDishes) return;
    dish_->run(seq(moveTo(kRackSlots[i], 0.3), hide(), call([this, i] { racks_[i]->setVisible(true); })));
}

void Scene_sink::endRun() {
    audio().stopAllEffects();
    ++run_;
    if (run_ < kDishes) {
        store().setInt(keys::utensil, run_);
        director().replaceScene(kitchen::sink(), Transition::Fade, 1.0);
        return;
    }
    // The pair of dishes is done: the count starts again for the next visit.
    store().setInt(keys::utensil, 0);
    store().setInt(keys::kitchen, 2);
    director().replaceScene(kitchen::hub(), Transition::Fade, 1.0);
}
