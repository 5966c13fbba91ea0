/*
 * Turns touches into the play of a cleaning scene: germs are tapped dead, tools are dragged over
 * targets until these are rubbed off or filled up, and the shower pours the water. The free
 * functions change one sprite or target and start its timed motions, while the scene's methods
 * decide what a touch applies to. A touch down passes the germ, tool and water rules in turn, a
 * drag works the held tool, and callbacks at the end of motions open the next step. The busy flag
 * ties these together: it is up while a germ dies, a tool is held or gliding back, or water pours,
 * and it blocks new picks meanwhile.
 */
#include "services/cleanup.h"

#include <cstdlib>

#include "services/effects.h"

namespace cleanup {

void RubCounter::stroke(const std::string& sound) {
    count_ += 2;
    // With the default of 20 the sound plays on every tenth stroke, as each adds 2. The count is
    // not reset between targets or tools, so the rhythm carries over. every_ is a divisor and must
    // not be zero.
    if (count_ % every_ == 0) audio().playEffect(sound);
}

RubTarget makeTarget(Node* layer, const std::string& image, Vec2 home, int z) {
    auto s = Sprite::create(image);
    s->setPosition(home);
    RubTarget t;
    t.sprite = layer->addChild(std::move(s), z);
    t.home = home;
    // Measured only now, because the box must reflect the position set above.
    t.box = t.sprite->boundingBox();
    return t;
}

bool rubOff(RubTarget& t, int step) {
    t.value -= step;
    t.sprite->setOpacity(t.value);
    // From 255 in steps of 2, the 113th stroke brings the value to 29 and removes the target;
    // after 112 strokes it is 31 and still there.
    if (t.value >= kRemovedBelow) return false;
    t.value = 0;
    t.sprite->setOpacity(0);
    t.done = true;
    t.sprite->setPosition(kRemovedPlace);
    t.box = t.sprite->boundingBox();
    return true;
}

bool fillUp(RubTarget& t, int step) {
    t.fill += step;
    t.sprite->setOpacity(t.fill);
    // From 0 in steps of 2, the 111th stroke reaches 222 and fills the patch. Opacity then jumps
    // to 255, which is also where the untouched rinse value starts, so the first rinsing stroke
    // goes on from what is drawn.
    if (t.fill <= kFullAbove) return false;
    t.fill = 255;
    t.sprite->setOpacity(255);
    t.full = true;
    return true;
}

void startGerms(const std::array<Sprite*, 3>& germs, Vec2 drift3) {
    germs[0]->run(forever(seq(moveBy({50, -10}, 1.0), moveBy({-50, 10}, 1.0))));
    rock(germs[1]);
    germs[1]->run(forever(seq(moveBy({50, 0}, 1.0), moveBy({-50, 0}, 1.0))));
    germs[2]->run(forever(seq(moveBy(drift3, 1.0), moveBy(drift3 * -1, 1.0))));
}

void killGerm(Sprite* germ, const std::string& deadImage, std::function<void()> died) {
    audio().playEffect("m_germ.mp3");
    germ->setRotation(0);
    // Ends the endless drift and rocking before the dying motions start; stopping any later would
    // cancel those too.
    germ->stopAllActions();
    Animations::changetexture(germ, deadImage);
    germ->run(scaleTo(0.0f, 0.4));
    // Runs beside the shrink and lasts equally long, so died is called when the germ has shrunk to
    // nothing.
    germ->run(seq(rotateBy(360, 0.4), call(std::move(died))));
}

void pickUp(Sprite* s, bool resetScale, bool click) {
    if (click) audio().playEffect("m_click.mp3");
    if (resetScale) s->setScale(1);
    s->stopAllActions();
    s->setRotation(0);
}

void restingMotion(Node* node) {
    node->run(forever(seq(moveBy({0, 10}, 0.3), moveBy({0, -10}, 0.3))));
    rock(node);
}

void rock(Node* node) { node->run(forever(seq(rotateTo(3, 0.3), rotateTo(-3, 0.3)))); }

void release(Sprite* s, Vec2 rest, bool spins, std::function<void()> atRest) {
    s->run(seq(moveTo(rest, 0.3), call([s, atRest = std::move(atRest)] {
                   restingMotion(s);
                   atRest();
               })));
    // The spin is an endless action of its own beside the glide, so it lasts until the sprite's
    // actions are stopped, as pickUp does.
    if (spins) s->run(forever(rotateBy(360, 0.3)));
}

void HandSponge::pick(Vec2 p, bool& busy, bool stageOver) {
    if (!sprite->boundingBox().contains(p) || held || busy || stageOver) return;
    held = busy = true;
    pickUp(sprite, true);
}

void HandSponge::putBack(Vec2 rest, bool spins, bool& busy) {
    if (!held) return;
    held = false;
    audio().stopAllEffects();
    // held drops at once but busy only after the 0.3 s glide, so the sponge cannot be caught on
    // its way. busy is captured by reference and must outlive that motion.
    release(sprite, rest, spins, [&busy] { busy = false; });
}

void leave(Sprite* s, std::function<void()> gone, Vec2 to) {
    s->run(seq(delay(1.5), moveTo(to, 1.0), call(std::move(gone))));
}

void targetReward(ParticleEmitter* sparkle) {
    sparkle->run(praiseSparkle(sparkle, [] { playPraise(praiseVoice(lrand48() % 3)); }, 0.5));
}

bool Germs::died(int i) {
    dead[i] = true;
    // Lets the next germ be tapped, whether or not this was the last.
    dying = false;
    for (bool d : dead)
        if (!d) return false;
    allDead = true;
    return true;
}

ActionPtr comeIn(Vec2 to) { return seq(moveTo(to, 0.5), moveBy({-20, 0}, 0.3), moveBy({20, 0}, 0.3)); }

}  // namespace cleanup

using namespace cleanup;

// ---------------------------------------------------------------- a table of tools

void CleaningScene::createGerms(const GermSetup& setup) {
    for (int i = 0; i < 3; ++i) {
        auto g = Sprite::create(numberedImage("st_germs_", i + 1));
        g->setPosition(setup.places[i]);
        germs_.sprites[i] = addChild(std::move(g), setup.z);
    }
    startGerms(germs_.sprites, setup.drift3);
}

Tool* CleaningScene::addTool(Tool tool, const std::string& image, Vec2 start) {
    auto s = Sprite::create(image);
    s->setPosition(start);
    tool.sprite = addChild(std::move(s), kToolZ);
    // Each tool lives on the heap, so its address stays the same while tools_ grows. order_,
    // firstTool_ and the callbacks keep plain pointers to it.
    tools_.push_back(std::make_unique<Tool>(std::move(tool)));
    order_.push_back(tools_.back().get());
    return tools_.back().get();
}

Tool* CleaningScene::addSponge(std::vector<cleanup::RubTarget*> targets, const std::string& image,
                               std::function<void()> onFinished, std::function<bool()> canPick) {
    Tool sponge;
    sponge.targets = std::move(targets);
    sponge.hasRelease = true;
    sponge.spinsOnRelease = true;
    sponge.canPick = std::move(canPick);
    sponge.onFinished = std::move(onFinished);
    Tool* t = addTool(std::move(sponge), image, kToolStart);
    cleanup::restingMotion(t->sprite);
    // The tool germDied brings in once the last germ is dead; a later call of addSponge takes this
    // role over.
    firstTool_ = t;
    return t;
}

Tool* CleaningScene::addDuster(std::vector<cleanup::RubTarget*> targets, Grip grip, std::function<void()> onFinished) {
    Tool duster;
    duster.targets = std::move(targets);
    duster.grip = grip;
    duster.hasRelease = true;
    duster.onFinished = std::move(onFinished);
    return addTool(std::move(duster), "st_duster.png", kToolStart);
}

Tool* CleaningScene::addSoap(std::vector<cleanup::RubTarget*> froth, std::function<void()> onAllFull,
                             std::function<void()> onFinished) {
    Tool soap;
    soap.rule = Tool::Rule::Fill;
    soap.targets = std::move(froth);
    soap.onAllFull = std::move(onAllFull);
    soap.onFinished = std::move(onFinished);
    Tool* t = addTool(std::move(soap), "st_soap.png", kToolStart);
    cleanup::restingMotion(t->sprite);
    return t;
}

Tool* CleaningScene::addShower(std::vector<cleanup::RubTarget*> froth, Vec2 finishPlace) {
    Tool shower;
    shower.targets = std::move(froth);
    shower.rubSound = "m_shower.mp3";
    shower.finishPlace = finishPlace;
    Tool* t = addTool(std::move(shower), "st_shower_2.png", kShowerStart);
    // Set after adding, since both callbacks need the stored tool and its sprite, which exist only
    // from then on.
    t->onPick = [t] { MyClass::eyeOpenClose(t->sprite, "st_shower_1.png", "st_shower.png"); };
    t->onFinished = [t] {
        audio().stopAllEffects();
        cleanup::rock(t->sprite);
    };
    return t;
}

std::vector<CarriedTool> CleaningScene::carriedTools() const {
    std::vector<CarriedTool> out;
    for (const auto& t : tools_) out.push_back({t->sprite, t->grip});
    return out;
}

void CleaningScene::addTargetArrows(std::span<cleanup::RubTarget> targets) {
    for (RubTarget& t : targets) t.arrow = addArrow(t.home);
}

std::function<void()> CleaningScene::handOver(Tool* const& next, Tool::Arrival arrival) {
    // Captures the caller's pointer variable itself, not its present value. That variable must
    // therefore outlive the callback, as a scene member does, and must be non-null by the time the
    // callback runs.
    return [this, &next, arrival] {
        audio().stopAllEffects();
        arrive(next, arrival);
        for (RubTarget* t : next->targets)
            if (t->arrow) t->arrow->setVisible(true);
    };
}

void CleaningScene::arrive(Tool* tool, Tool::Arrival arrival) {
    Sprite* s = tool->sprite;
    switch (arrival) {
        case Tool::Arrival::One:
            s->run(seq(delay(1.0), moveTo(kArrivalPlace, 0.5), moveBy({-20, 0}, 0.3), moveBy({20, 0}, 0.3)));
            break;
        case Tool::Arrival::Two:
            s->run(cleanup::comeIn(kArrivalPlace));
            break;
        case Tool::Arrival::Three:
            // broughtIn is set below by every kind of arrival, so the endless bobbing and rocking
            // are not stacked a second time on a tool that has come in before.
            if (!tool->broughtIn) restingMotion(s);
            s->run(seq(delay(1.0), moveTo(kArrivalPlace, 0.3)));
            break;
        case Tool::Arrival::Four:
            s->run(seq(delay(1.0), moveTo(kArrivalPlace, 0.3)));
            break;
    }
    tool->broughtIn = true;
}

void CleaningScene::finishTool(Tool* tool) {
    // The scene is free at once, while the tool still needs 2.5 s to leave; finished keeps
    // pickTool from taking it again meanwhile. onFinished is looked up only at the end of that
    // move, so it may be set after this call.
    busy_ = false;
    tool->finished = true;
    tool->held = false;
    cleanup::leave(tool->sprite, [tool] { if (tool->onFinished) tool->onFinished(); }, tool->finishPlace);
}

bool CleaningScene::onTouchBegan(Vec2 p) {
    germRule(p);
    pickTool(p);
    waterFillRule(p);
    touchBeganMore(p);
    return true;
}

void CleaningScene::onTouchMoved(Vec2 p) {
    for (Tool* t : order_) {
        if (!t->held) continue;
        t->sprite->setPosition(p + t->grip.draw);
        // The picture and the working point have separate offsets from the finger, so the spot
        // tested against the targets need not be the sprite's position.
        const Vec2 work = p + t->grip.test;
        switch (t->rule) {
            case Tool::Rule::Rub: rub(t, work); break;
            case Tool::Rule::Fill: fillPatches(t, work); break;
            case Tool::Rule::Custom: if (t->drag) t->drag(work); break;
        }
    }
}

void CleaningScene::onTouchEnded(Vec2) {
    for (Tool* t : order_) {
        // A tool without a release, such as the soap or shower, stays held when the finger lifts,
        // and the scene stays busy. The next drag carries on with it until finishTool lets it go.
        if (!t->held || !t->hasRelease) continue;
        t->held = false;
        audio().stopAllEffects();
        release(t->sprite, kRestPlace, t->spinsOnRelease, [this] { busy_ = false; });
    }
}

bool CleaningScene::germRule(Vec2 p) {
    for (int i = 0; i < 3; ++i) {
        Sprite* g = germs_.sprites[i];
        // A germ hidden because the room is already clean is not there to be tapped.
        if (!g->visible() || !g->boundingBox().contains(p)) continue;
        if (germs_.dying || busy_ || germs_.allDead || !germsTappable()) continue;
        // Kept for germDied, which runs 0.4 s later. rub and fillPatches write the same index, but
        // busy_ stops a tool from being picked up in between.
        currentIndex_ = i;
        germs_.dying = true;
        busy_ = true;
        killGerm(g, numberedImage("st_germs_dead_", i + 1), [this] { germDied(); });
        return true;
    }
    return false;
}

void CleaningScene::germDied() {
    busy_ = false;
    if (!germs_.died(currentIndex_)) return;
    doneSparkle_->setPosition(germSparklePlace(currentIndex_));
    MyClass::Sparking(doneSparkle_, 6);
    if (firstTool_) arrive(firstTool_, Tool::Arrival::One);
}

bool CleaningScene::pickTool(Vec2 p) {
    for (Tool* t : order_) {
        if (!t->sprite->boundingBox().contains(p) || t->held || t->finished || busy_) continue;
        if (t->canPick && !t->canPick()) continue;
        t->held = true;
        busy_ = true;
        cleanup::pickUp(t->sprite, true);
        // Comes after pickUp, which stops all actions on the sprite and would also end any that
        // onPick starts there.
        if (t->onPick) t->onPick();
        return true;
    }
    return false;
}

bool CleaningScene::waterFillRule(Vec2 p) {
    Tool* shower = waterFill_.shower;
    if (!shower || !shower->finished || fillRunning_ || fillStarted_ || busy_ || waterFilled_) return false;
    if (!shower->sprite->boundingBox().contains(p)) return false;
    // Once started, the fill runs to its end: the shower head stays tappable while it leaves, and a
    // second tap then must not pour the water a second time.
    fillStarted_ = true;
    fillRunning_ = true;
    busy_ = true;
    Sprite* s = shower->sprite;
    cleanup::pickUp(s, true, waterFill_.click);
    Animations::changetexture(s, "st_shower.png");
    // Counted from the tap, the head reaches its place at 1 s and the water fades in until 4 s. At
    // 5 s the sparkle comes and the sound stops, at 5.5 s the head moves off, and at 6.5 s the
    // fill counts as done and afterFill runs.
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

void CleaningScene::rub(Tool* tool, Vec2 testPoint) {
    for (size_t i = 0; i < tool->targets.size(); ++i) {
        RubTarget& t = *tool->targets[i];
        // There is no stop at the first hit: where boxes overlap, one drag step rubs each target
        // under the point and counts a stroke for each.
        if (t.done || !t.box.contains(testPoint)) continue;
        rub_.stroke(tool->rubSound);
        currentIndex_ = int(i);
        // Uses home because rubOff may move the sprite off screen in this very stroke.
        doneSparkle_->setPosition(t.home);
        if (!rubOff(t, kRubStep)) continue;
        if (t.arrow) t.arrow->setVisible(false);
        targetReward(doneSparkle_);
        // Reached only by a stroke that removed a target, so the tool is finished once, with its
        // last one. A tool with no targets never gets here.
        bool all = true;
        for (RubTarget* other : tool->targets) all = all && other->done;
        if (all) finishTool(tool);
    }
}

void CleaningScene::fillPatches(Tool* tool, Vec2 p) {
    for (size_t i = 0; i < tool->targets.size(); ++i) {
        RubTarget& t = *tool->targets[i];
        if (t.full || !t.box.contains(p)) continue;
        rub_.stroke("m_brush.mp3");
        currentIndex_ = int(i);
        doneSparkle_->setPosition(t.home);
        if (!fillUp(t, kRubStep)) continue;
        targetReward(doneSparkle_);
        bool all = true;
        for (RubTarget* other : tool->targets) all = all && other->full;
        if (all) {
            // Runs while the tool is still held and the scene busy, ahead of the leaving that
            // finishTool starts and of onFinished.
            if (tool->onAllFull) tool->onAllFull();
            finishTool(tool);
        }
    }
}
