// Timed actions run on nodes: moves, rotations, scales, fades, delays, callbacks and their compositions.
//
// Timing: an action of duration d started at time t completes on the first frame whose time reaches
// t + d (within a small tolerance, so 60 frames of 1/60 s make exactly 1 s). A sequence hands the
// time left over by a finished step to the next one, so chained steps do not drift.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "types.h"

namespace eng {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Binds the action to its target and resets it to its beginning.
    virtual void start(Node* target) { target_ = target; elapsed_ = 0; done_ = false; }
    // Advances by dt. Returns the time left over when the action finished within this step, or a
    // negative number while it is still running.
    virtual double step(double dt) = 0;
    virtual double duration() const = 0;
    bool done() const { return done_; }
    Node* target() const { return target_; }
    // Stopped from outside (e.g. by a callback that stops its own node's actions): the action
    // ends at once and a composite does not go on with its next step.
    virtual void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // The engine's update step in which the action was started (-1: outside any update step); it is
    // first advanced in the step after that, so it starts at the end of the frame that started it.
    long birthStep = -1;

protected:
    Node* target_ = nullptr;
    double elapsed_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

// Completion tolerance for comparing accumulated frame times with durations.
constexpr double kTimeEpsilon = 1e-6;

// An action that interpolates from 0 to 1 over its duration; subclasses implement apply(t).
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double step(double dt) override;
    double duration() const override { return duration_; }

protected:
    virtual void apply(float t) = 0;
    double duration_;
};

ActionPtr moveTo(Vec2 to, double duration);
ActionPtr moveBy(Vec2 delta, double duration);
ActionPtr rotateTo(float degrees, double duration);
ActionPtr rotateBy(float degrees, double duration);
ActionPtr scaleTo(float scale, double duration);
ActionPtr scaleTo(float sx, float sy, double duration);
ActionPtr fadeIn(double duration);
ActionPtr fadeOut(double duration);
ActionPtr fadeTo(int opacity, double duration);
ActionPtr delay(double duration);
ActionPtr call(std::function<void()> fn);
// Done on the first step in which ready() is true: when ready at once, it takes no time at all, like
// a callback; after waiting, it ends with the step in which ready() turned true.
ActionPtr waitUntil(std::function<bool()> ready);
ActionPtr show();
ActionPtr hide();
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr together(std::vector<ActionPtr> parts);  // all parts at once; done when the longest is
ActionPtr forever(ActionPtr inner);
ActionPtr repeat(ActionPtr inner, int times);

template <class... A>
ActionPtr seq(A&&... steps) {
    std::vector<ActionPtr> v;
    v.reserve(sizeof...(steps));
    (v.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(v));
}

template <class... A>
ActionPtr spawn(A&&... parts) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(parts)), ...);
    return together(std::move(v));
}

}  // namespace eng
