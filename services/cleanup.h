// The clean-up rules every room plays by: germs tapped away, tools picked up and released, targets
// rubbed off or filled up, the rub counter with its work sound, and the sparkle burst that rewards a
// finished target. Each scene declares its own germs, tools and targets with their values and runs
// them through these rules; CleaningScene runs whole tables of tools for the scenes whose play is
// nothing but tools over targets.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "services/activity_frame.h"

namespace cleanup {

inline constexpr Vec2 kRemovedPlace{1448, 320};  // off the right edge: a removed target goes here
inline constexpr int kRemovedBelow = 30;         // a rubbed target goes once its value falls below this
inline constexpr int kFullAbove = 220;           // a filled target is full once its value passes this
inline constexpr int kRubStep = 2;               // what a stroke of sponge, soap or shower does

// Where the tools go: they wait off screen at the start places, come in to the arrival place, are
// released back to the rest place and leave for the finish place once done.
inline constexpr Vec2 kRestPlace{963, 155};
inline constexpr Vec2 kArrivalPlace{968, 180};
inline constexpr Vec2 kToolStart{1368, 120};
inline constexpr Vec2 kShowerStart{1468, 120};
inline constexpr Vec2 kFinishPlace{1548, 320};

// A tool coming on screen to its place, with a small shake.
ActionPtr comeIn(Vec2 to);

// One counter of strokes for a whole scene: each stroke counts 2, and every multiple of `every`
// plays the tool's work sound.
class RubCounter {
public:
    explicit RubCounter(int every = 20) : every_(every) {}
    void stroke(const std::string& sound);

private:
    int every_;
    int count_ = 0;
};

// A stain, smudge, cobweb or froth patch. Its hit box is taken when it is made and again when it is
// moved away, so scaling it afterwards does not change where it reacts.
struct RubTarget {
    Sprite* sprite = nullptr;
    Vec2 home;
    Rect box;
    Sprite* arrow = nullptr;  // hidden together with the target when it goes
    int value = 255;          // rubbed down; for a froth patch its rinse value
    bool done = false;        // removed, or rinsed away
    int fill = 0;             // froth patch: filled up by the soap
    bool full = false;
};

// A target sprite of the image added to the layer at its place, with its hit box taken there.
RubTarget makeTarget(Node* layer, const std::string& image, Vec2 home, int z);
// One stroke of the rubbing rule: lowers the value by step and draws it. Below kRemovedBelow the
// target is removed: value and opacity 0, moved off screen, its box taken again. True when this
// stroke removed it.
bool rubOff(RubTarget& t, int step);
// One stroke of the filling rule: raises the fill by step and draws it; above kFullAbove it is full
// at 255. True when this stroke filled it.
bool fillUp(RubTarget& t, int step);

// A scene's three germs and how far their tapping has come: one dies at a time, and the scene's
// next step opens once all are dead.
struct Germs {
    std::array<Sprite*, 3> sprites{};
    std::array<bool, 3> dead{};
    bool dying = false;
    bool allDead = false;
    // Germ i has died; true when it was the last (allDead is then set).
    bool died(int i);
};

// The germ rule's motions: germ 1 drifts, germ 2 rocks and drifts, germ 3 drifts by drift3 and back.
void startGerms(const std::array<Sprite*, 3>& germs, Vec2 drift3);
// A tapped germ dies: its sound, the dead image, a 0.4 s shrink and turn, then died.
void killGerm(Sprite* germ, const std::string& deadImage, std::function<void()> died);

// A tool or object taken in hand: the click (unless told otherwise), its motions stopped and turned
// upright; tools that wobble in place are also brought back to their size.
void pickUp(Sprite* s, bool resetScale, bool click = true);
// Bob and rock: how a tool or object waits to be taken.
void restingMotion(Node* node);
void rock(Node* node);
// A released tool glides back to its rest place in 0.3 s (spinning, for some) and waits there again.
void release(Sprite* s, Vec2 rest, bool spins, std::function<void()> atRest);
// A sponge taken by hand outside a table of tools (the fridge's, the aquarium's, the bedroom's).
struct HandSponge {
    Sprite* sprite = nullptr;
    Grip grip;
    bool held = false;
    // When held: the picture follows the finger by the grip; the point it works at.
    Vec2 follow(Vec2 finger) {
        sprite->setPosition(finger + grip.draw);
        return finger + grip.test;
    }
    // Picks it up (the click, upright, its size) when the touch is on it and it is not held, the
    // scene not busy and its stage not over; the scene is busy while it is held.
    void pick(Vec2 p, bool& busy, bool stageOver);
    // When held: let go, the work sound cut, and back to rest, where the scene stops being busy.
    void putBack(Vec2 rest, bool spins, bool& busy);
};

// A tool whose work is done leaves: 1.5 s later it moves to the place in 1 s, then `gone` runs.
void leave(Sprite* s, std::function<void()> gone, Vec2 to = kFinishPlace);
// The reward for a finished target: 0.5 s later the sparkle, its sound and one of three voices.
void targetReward(ParticleEmitter* sparkle);

}  // namespace cleanup

// A tool of a CleaningScene's table and the targets it works on.
struct Tool {
    enum class Rule { Rub, Fill, Custom };
    enum class Arrival { One = 1, Two, Three, Four };

    Sprite* sprite = nullptr;
    Rule rule = Rule::Rub;
    std::vector<cleanup::RubTarget*> targets;
    Grip grip;
    std::string rubSound = "m_brush.mp3";
    bool hasRelease = false;    // sponge and duster go back to the rest place when the finger lifts
    bool spinsOnRelease = false;
    Vec2 finishPlace = cleanup::kFinishPlace;
    std::function<bool()> canPick;       // extra condition for picking it up
    std::function<void()> onPick;        // extra step when picked up
    std::function<void(Vec2)> drag;      // Custom rule: what a drag does while it is held
    std::function<void()> onAllFull;     // Fill rule: all its targets are full
    std::function<void()> onFinished;    // after it has left for its finish place

    bool held = false;
    bool finished = false;
    bool broughtIn = false;  // arrival 3 starts the resting motion only the first time
};

// A scene played with a table of tools: three germs first, then tools that come on screen one after
// another and are rubbed over their targets, and the water fill of the shower head.
class CleaningScene : public ActivityScene {
public:
    CleaningScene(const char* name, FrameSettings settings) : ActivityScene(name, std::move(settings)) {}
    std::vector<CarriedTool> carriedTools() const override;

protected:
    static constexpr Vec2 kRestPlace = cleanup::kRestPlace;
    static constexpr Vec2 kArrivalPlace = cleanup::kArrivalPlace;
    static constexpr Vec2 kToolStart = cleanup::kToolStart;  // sponge, duster, soap and soap bottle
    static constexpr Vec2 kShowerStart = cleanup::kShowerStart;
    static constexpr Vec2 kShowerGone{1468, 220};   // the shower head after filling the water
    static constexpr int kToolZ = 8;
    static constexpr int kRubStep = cleanup::kRubStep;

    struct GermSetup {
        std::array<Vec2, 3> places;
        Vec2 drift3;  // germ 3 moves by this and back
        int z;
    };
    struct WaterFill {
        Tool* shower = nullptr;
        Sprite* water = nullptr;
        Vec2 pourPlace;
        bool click = false;
        std::function<void()> afterFill;
    };

    void createGerms(const GermSetup& setup);
    cleanup::RubTarget makeTarget(const std::string& image, Vec2 home, int z) {
        return cleanup::makeTarget(this, image, home, z);
    }
    // A tool sprite at its start place; tools are offered touches in the order of adding unless
    // the scene sets another order.
    Tool* addTool(Tool tool, const std::string& image, Vec2 start);
    // Pointing arrows above the targets (each target's arrow), hidden until the tool that works
    // on them is handed over, and each hidden together with its target when it goes.
    void addTargetArrows(std::span<cleanup::RubTarget> targets);
    // The tools the tables are made of, with the values they share; each is added at its start
    // place, in the order of the calls. The sponge is released back to rest with a spin, waits
    // bobbing and rocking and is the first tool; the duster is released back to rest; the soap
    // fills the froth patches and waits bobbing and rocking; the shower head rinses them with its
    // own sound, blinks when picked up and rocks in place once it has left.
    Tool* addSponge(std::vector<cleanup::RubTarget*> targets, const std::string& image,
                    std::function<void()> onFinished, std::function<bool()> canPick = {});
    Tool* addDuster(std::vector<cleanup::RubTarget*> targets, Grip grip, std::function<void()> onFinished);
    Tool* addSoap(std::vector<cleanup::RubTarget*> froth, std::function<void()> onAllFull,
                  std::function<void()> onFinished);
    Tool* addShower(std::vector<cleanup::RubTarget*> froth, Vec2 finishPlace);
    // A finished tool's usual end: the work sound stops, the next tool arrives and the arrows of
    // its targets (where they have them) show. `next` is read when the tool finishes, so it may
    // name a tool added later.
    std::function<void()> handOver(Tool* const& next, Tool::Arrival arrival);
    void setToolOrder(std::vector<Tool*> order) { order_ = std::move(order); }
    void setWaterFill(WaterFill fill) { waterFill_ = std::move(fill); }

    // Scene-specific conditions and places of the germ rule.
    virtual bool germsTappable() const { return true; }
    virtual Vec2 germSparklePlace(int i) const = 0;
    Tool* firstTool_ = nullptr;

    // The touch handlers run the rules in this order; touchBeganMore runs after the water fill.
    bool onTouchBegan(Vec2 p) override;
    void onTouchMoved(Vec2 p) override;
    void onTouchEnded(Vec2 p) override;
    virtual void touchBeganMore(Vec2) {}

    void arrive(Tool* tool, Tool::Arrival arrival);
    void finishTool(Tool* tool);

    cleanup::Germs germs_;
    cleanup::RubCounter rub_;
    bool fillRunning_ = false;
    bool fillStarted_ = false;
    bool waterFilled_ = false;

private:
    bool germRule(Vec2 p);
    void germDied();
    bool pickTool(Vec2 p);
    bool waterFillRule(Vec2 p);
    void rub(Tool* tool, Vec2 testPoint);
    void fillPatches(Tool* tool, Vec2 p);

    std::vector<std::unique_ptr<Tool>> tools_;
    std::vector<Tool*> order_;
    WaterFill waterFill_;
};
