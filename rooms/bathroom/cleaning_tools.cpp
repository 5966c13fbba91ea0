/*
 * Turns touches into cleaning steps for the scenes that derive from this class. The third dead
 * germ brings in firstTool_; a picked tool then follows the finger, and each move wears down or
 * fills the targets under its test point until finishTool() sends it away and its onFinished
 * callback runs. A finished shower head can be tapped once more to pour the water. busy_ is the
 * shared lock: a step that takes it must release it, or later picks and taps are ignored.
 */
#include "rooms/bathroom/cleaning_tools.h"

#include <cstdlib>

#include "services/effects.h"

using namespace cleaning;

namespace {

constexpr std::array<const char*, 3> kBurstVoices{"m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3"};

std::string germImage(int i) { return "st_germs_" + std::to_string(i + 1) + ".png"; }
std::string deadGermImage(int i) { return "st_germs_dead_" + std::to_string(i + 1) + ".png"; }

}  // namespace

// Every germ's moves cancel out, such as (50, -10) followed by (-50, 10), so it keeps returning to
// its place. The second germ runs two endless actions at once, one tilting and one sliding.
void CleaningScene::createGerms(const GermSetup& setup) {
    for (int i = 0; i < 3; ++i) {
        auto g = Sprite::create(germImage(i));
        g->setPosition(setup.places[i]);
        germs_[i] = addChild(std::move(g), setup.z);
    }
    germs_[0]->run(forever(seq(moveBy({50, -10}, 1.0), moveBy({-50, 10}, 1.0))));
    germs_[1]->run(forever(seq(rotateTo(3, 0.3), rotateTo(-3, 0.3))));
    germs_[1]->run(forever(seq(moveBy({50, 0}, 1.0), moveBy({-50, 0}, 1.0))));
    Vec2 d = setup.drift3;
    germs_[2]->run(forever(seq(moveBy(d, 1.0), moveBy(d * -1, 1.0))));
}

RubTarget CleaningScene::makeTarget(const std::string& image, Vec2 home, int z) {
    auto s = Sprite::create(image);
    s->setPosition(home);
    RubTarget t;
    t.sprite = addChild(std::move(s), z);
    t.home = home;
    t.box = t.sprite->boundingBox();
    return t;
}

Tool* CleaningScene::addTool(Tool tool, const std::string& image, Vec2 start) {
    auto s = Sprite::create(image);
    s->setPosition(start);
    tool.sprite = addChild(std::move(s), kToolZ);
    // Each Tool has its own allocation, so the raw pointers in order_ and in the scenes stay valid
    // when tools_ grows.
    tools_.push_back(std::make_unique<Tool>(std::move(tool)));
    order_.push_back(tools_.back().get());
    return tools_.back().get();
}

// ---------------------------------------------------------------- motions

void CleaningScene::restingMotion(Node* node) {
    node->run(forever(seq(moveBy({0, 10}, 0.3), moveBy({0, -10}, 0.3))));
    node->run(forever(seq(rotateTo(3, 0.3), rotateTo(-3, 0.3))));
}

void CleaningScene::rock(Node* node) { node->run(forever(seq(rotateTo(3, 0.3), rotateTo(-3, 0.3)))); }

// One and Two end with a small sideways shake, and only Two starts without the one second delay.
// Three also starts the resting motion, but only if no earlier arrival has set broughtIn.
void CleaningScene::arrive(Tool* tool, Tool::Arrival arrival) {
    Sprite* s = tool->sprite;
    switch (arrival) {
        case Tool::Arrival::One:
            s->run(seq(delay(1.0), moveTo(kArrivalPlace, 0.5), moveBy({-20, 0}, 0.3), moveBy({20, 0}, 0.3)));
            break;
        case Tool::Arrival::Two:
            s->run(seq(moveTo(kArrivalPlace, 0.5), moveBy({-20, 0}, 0.3), moveBy({20, 0}, 0.3)));
            break;
        case Tool::Arrival::Three:
            if (!tool->broughtIn) restingMotion(s);
            s->run(seq(delay(1.0), moveTo(kArrivalPlace, 0.3)));
            break;
        case Tool::Arrival::Four:
            s->run(seq(delay(1.0), moveTo(kArrivalPlace, 0.3)));
            break;
    }
    tool->broughtIn = true;
}

// Callers place doneSparkle_ first. The sparkle starts after 0.5 seconds with one random voice and
// is stopped a second later.
void CleaningScene::sparkleBurst() {
    doneSparkle_->run(seq(delay(0.5), call([this] {
                              doneSparkle_->restart();
                              audio().playEffect("m_sparking.mp3");
                              audio().playEffect(kBurstVoices[lrand48() % kBurstVoices.size()]);
                          }),
                          delay(1.0), call([this] { doneSparkle_->stop(); })));
}

// busy_ is released at once, so other things can be touched while this tool waits 1.5 seconds and
// leaves for 1.0. onFinished therefore runs 2.5 seconds after the last target.
void CleaningScene::finishTool(Tool* tool) {
    busy_ = false;
    tool->finished = true;
    tool->held = false;
    tool->sprite->run(seq(delay(1.5), moveTo(tool->finishPlace, 1.0), call([tool] {
                              if (tool->onFinished) tool->onFinished();
                          })));
}

// ---------------------------------------------------------------- touches

bool CleaningScene::onTouchBegan(Vec2 p) {
    // The rules run one after another whatever they return. A rule that accepts the touch sets
    // busy_, and that is what makes the later ones decline it.
    germRule(p);
    pickTool(p);
    waterFillRule(p);
    touchBeganMore(p);
    return true;
}

void CleaningScene::onTouchMoved(Vec2 p) {
    for (Tool* t : order_) {
        if (!t->held) continue;
        // The sprite and the test point have separate offsets from the finger. With offsets (-80,
        // 80) and (-80, 100), a finger at (400, 300) draws the tool at (320, 380) and tests (320,
        // 400).
        t->sprite->setPosition(p + t->drawOffset);
        switch (t->rule) {
            case Tool::Rule::Rub: rub(t, p + t->testOffset); break;
            case Tool::Rule::Fill: fillPatches(t, p + t->testOffset); break;
            case Tool::Rule::Custom: if (t->drag) t->drag(p + t->testOffset); break;
        }
    }
}

void CleaningScene::onTouchEnded(Vec2) {
    for (Tool* t : order_) {
        // A tool without hasRelease stays held when the finger lifts, and busy_ stays set, so the
        // next drag moves it on until finishTool() frees it.
        if (!t->held || !t->hasRelease) continue;
        t->held = false;
        audio().stopAllEffects();
        Sprite* s = t->sprite;
        // busy_ is cleared only when the 0.3 second return ends, so nothing can be picked while
        // the tool travels.
        s->run(seq(moveTo(kRestPlace, 0.3), call([this, s] {
                       restingMotion(s);
                       busy_ = false;
                   })));
        // This spin has no end of its own; the stopAllActions() in pickTool() ends it.
        if (t->spinsOnRelease) s->run(forever(rotateBy(360, 0.3)));
    }
}

bool CleaningScene::germRule(Vec2 p) {
    for (int i = 0; i < 3; ++i) {
        Sprite* g = germs_[i];
        // A germ hidden because the room is already clean is not there to be tapped.
        if (!g->visible() || !g->boundingBox().contains(p)) continue;
        if (germDying_ || busy_ || allGermsDead_ || !germsTappable()) continue;
        audio().playEffect("m_germ.mp3");
        currentIndex_ = i;
        germDying_ = true;
        busy_ = true;
        g->setRotation(0);
        g->stopAllActions();
        Animations::changetexture(g, deadGermImage(i));
        g->run(scaleTo(0.0f, 0.4));
        // The shrink and the spin run side by side for 0.4 seconds, and germDied() follows the
        // spin. Until then germDying_ and busy_ keep currentIndex_ on this germ.
        g->run(seq(rotateBy(360, 0.4), call([this] { germDied(); })));
        return true;
    }
    return false;
}

// Returns early until all three germs are dead, so the sparkle is placed for whichever germ died
// last.
void CleaningScene::germDied() {
    germDead_[currentIndex_] = true;
    busy_ = false;
    germDying_ = false;
    for (bool dead : germDead_)
        if (!dead) return;
    allGermsDead_ = true;
    doneSparkle_->setPosition(germSparklePlace(currentIndex_));
    MyClass::Sparking(doneSparkle_, 6);
    if (firstTool_) arrive(firstTool_, Tool::Arrival::One);
}

bool CleaningScene::pickTool(Vec2 p) {
    for (Tool* t : order_) {
        if (!t->sprite->boundingBox().contains(p) || t->held || t->finished || busy_) continue;
        if (t->canPick && !t->canPick()) continue;
        audio().playEffect("m_click.mp3");
        t->held = true;
        busy_ = true;
        t->sprite->setScale(1);
        // Ends the arrival, resting and spinning actions, which would otherwise go on moving the
        // sprite under the finger.
        t->sprite->stopAllActions();
        t->sprite->setRotation(0);
        if (t->onPick) t->onPick();
        return true;
    }
    return false;
}

// Works only after the shower has finished its own targets. The water fades in for 3 seconds
// within a 4 second wait; fillRunning_ ends 5 seconds after the tap, and waterFilled_ is set at
// 6.5 seconds, once the head has left. Code that needs the full basin or tub should test
// waterFilled_.
bool CleaningScene::waterFillRule(Vec2 p) {
    Tool* shower = waterFill_.shower;
    if (!shower || !shower->finished || fillRunning_ || fillStarted_ || busy_ || waterFilled_) return false;
    if (!shower->sprite->boundingBox().contains(p)) return false;
    if (waterFill_.click) audio().playEffect("m_click.mp3");
    // Once started, the fill runs to its end: the shower head stays tappable while it leaves, and a
    // second tap then must not pour the water a second time.
    fillStarted_ = true;
    fillRunning_ = true;
    busy_ = true;
    Sprite* s = shower->sprite;
    s->setScale(1);
    s->stopAllActions();
    s->setRotation(0);
    Animations::changetexture(s, "st_shower.png");
    s->run(seq(moveTo(waterFill_.pourPlace, 1.0), call([this] {
                   audio().playEffect("m_shower.mp3", true);
                   waterFill_.water->run(fadeIn(3.0));
               }),
               delay(4.0), call([this] {
                   MyClass::Sparking(doneSparkle_, 6);
                   fillRunning_ = false;
                   busy_ = false;
                   audio().stopAllEffects();
               }),
               delay(0.5), moveTo(kShowerGone, 1.0), call([this] {
                   waterFilled_ = true;
                   busy_ = false;
                   if (waterFill_.afterFill) waterFill_.afterFill();
               })));
    return true;
}

// ---------------------------------------------------------------- rubbing and filling

void CleaningScene::logTargetGone() {
    debugLog("opacity 225");
    debugLog("opacity 255");
}

// Runs once per finger move. A target starting at 255 loses 2 each time and reads 31 after 112
// moves; move 113 makes it 29, below 30, and removes it. Overlapping targets are all rubbed by the
// same move.
void CleaningScene::rub(Tool* tool, Vec2 testPoint) {
    for (size_t i = 0; i < tool->targets.size(); ++i) {
        RubTarget& t = *tool->targets[i];
        if (t.done || !t.box.contains(testPoint)) continue;
        rubCounter_ += kRubStep;
        // The counter is shared by all tools and grows by 2, so the sound plays on every tenth
        // step.
        if (rubCounter_ % 20 == 0) audio().playEffect(tool->rubSound);
        currentIndex_ = int(i);
        t.value -= kRubStep;
        doneSparkle_->setPosition(t.home);
        t.sprite->setOpacity(t.value);
        if (t.value >= kRemovedBelow) continue;
        t.value = 0;
        t.sprite->setOpacity(0);
        logTargetGone();
        t.done = true;
        t.sprite->setPosition(kRemovedPlace);
        // The box must follow the sprite off screen, because hits are tested against the stored
        // box.
        t.box = t.sprite->boundingBox();
        if (t.arrow) t.arrow->setVisible(false);
        sparkleBurst();
        bool all = true;
        for (RubTarget* other : tool->targets) all = all && other->done;
        if (all) finishTool(tool);
    }
}

// The reverse of rub(): fill climbs from 0 by 2, and the 111th step gives 222, which passes 220
// and snaps to 255. The patch stays in place with its value untouched, so a later Rub tool can
// rinse it down from full opacity.
void CleaningScene::fillPatches(Tool* tool, Vec2 p) {
    for (size_t i = 0; i < tool->targets.size(); ++i) {
        RubTarget& t = *tool->targets[i];
        if (t.full || !t.box.contains(p)) continue;
        rubCounter_ += kRubStep;
        if (rubCounter_ % 20 == 0) audio().playEffect("m_brush.mp3");
        currentIndex_ = int(i);
        t.fill += kRubStep;
        doneSparkle_->setPosition(t.home);
        t.sprite->setOpacity(t.fill);
        if (t.fill <= kFullAbove) continue;
        t.fill = 255;
        t.sprite->setOpacity(255);
        logTargetGone();
        t.full = true;
        sparkleBurst();
        bool all = true;
        for (RubTarget* other : tool->targets) all = all && other->full;
        if (all) {
            // Runs before finishTool(), so whatever it prepares is ready before the tool leaves
            // and onFinished is called.
            if (tool->onAllFull) tool->onAllFull();
            finishTool(tool);
        }
    }
}
