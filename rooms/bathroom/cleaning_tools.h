// The cleaning rules shared by the bathroom's three scenes: three germs tapped away, tools that come
// on screen one after another and are rubbed over their targets, the water fill, and the sparkle
// that rewards every finished target. Each scene declares its germs, tools and targets with their
// values; the rules below run them from the touch handlers and the sequences they start.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/activity_frame.h"

namespace cleaning {
inline constexpr Vec2 kRestPlace{963, 155};      // a released sponge or duster returns here
inline constexpr Vec2 kArrivalPlace{968, 180};   // a tool waits here once it has come on screen
inline constexpr Vec2 kExitPlace{1548, 320};     // off the right edge: a finished tool leaves here
inline constexpr Vec2 kRemovedPlace{1448, 320};  // off the right edge: a removed target goes here
inline constexpr Vec2 kToolStart{1368, 120};     // sponge, duster, soap and soap bottle start here
inline constexpr Vec2 kShowerStart{1468, 120};
inline constexpr Vec2 kShowerGone{1468, 220};    // the shower head after filling the water
inline constexpr int kToolZ = 8;
inline constexpr int kRubStep = 2;
inline constexpr int kRemovedBelow = 30;  // a rubbed target goes once its value falls below this
inline constexpr int kFullAbove = 220;    // a filled froth patch is full once its value passes this
}  // namespace cleaning

// A stain, smudge, cobweb or froth patch. Its hit box is taken when it is created and again when
// it is moved away, so scaling it afterwards does not change where it reacts.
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

struct Tool {
    enum class Rule { Rub, Fill, Custom };
    enum class Arrival { One = 1, Two, Three, Four };

    Sprite* sprite = nullptr;
    Rule rule = Rule::Rub;
    std::vector<RubTarget*> targets;
    Vec2 drawOffset{0, 0};
    Vec2 testOffset{0, 0};
    std::string rubSound = "m_brush.mp3";
    bool hasRelease = false;    // sponge and duster go back to the rest place when the finger lifts
    bool spinsOnRelease = false;
    Vec2 finishPlace = cleaning::kExitPlace;
    std::function<bool()> canPick;       // extra condition for picking it up
    std::function<void()> onPick;        // extra step when picked up
    std::function<void(Vec2)> drag;      // Custom rule: what a drag does while it is held
    std::function<void()> onAllFull;     // Fill rule: both patches are full
    std::function<void()> onFinished;    // after it has left for its finish place

    bool held = false;
    bool finished = false;
    bool broughtIn = false;  // arrival 3 starts the resting motion only the first time
};

class CleaningScene : public ActivityScene {
public:
    CleaningScene(const char* name, FrameSettings settings) : ActivityScene(name, std::move(settings)) {}

    // --- for tests ---
    Sprite* germ(int i) const { return germs_[i]; }
    bool germDead(int i) const { return germDead_[i]; }
    bool allGermsDead() const { return allGermsDead_; }
    int rubCounter() const { return rubCounter_; }
    int currentIndex() const { return currentIndex_; }
    bool fillRunning() const { return fillRunning_; }
    bool waterFilled() const { return waterFilled_; }

protected:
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
    // A target sprite at its place with its hit box taken there.
    RubTarget makeTarget(const std::string& image, Vec2 home, int z);
    // A tool sprite at its start place; tools are offered touches in the order of adding unless
    // the scene sets another order.
    Tool* addTool(Tool tool, const std::string& image, Vec2 start);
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
    static void restingMotion(Node* node);
    static void rock(Node* node);
    void finishTool(Tool* tool);
    void sparkleBurst();

    std::array<Sprite*, 3> germs_{};
    std::array<bool, 3> germDead_{};
    bool germDying_ = false;
    bool allGermsDead_ = false;
    int rubCounter_ = 0;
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
    void logTargetGone();

    std::vector<std::unique_ptr<Tool>> tools_;
    std::vector<Tool*> order_;
    WaterFill waterFill_;
};
