/*
 * Changes a node's position, rotation, scale, opacity or visibility over time, and combines such
 * changes into chains, parallel groups and loops. The factory functions at the end build the
 * actions. start() must run before the first step(), since it binds the node and captures starting
 * values; composites call it on a child when that child's turn comes. Timed actions inherit one
 * step() that turns elapsed time into a fraction for apply(). Composites own their children and
 * check their own cancelled flag after stepping one, because a callback may have set it. The node
 * is held by raw pointer, so it must outlive the stepping.
 */
#include "actions.h"

#include <algorithm>

#include "node.h"

namespace eng {

// Completion is tested before dividing, so a zero duration finishes on its first step and never
// reaches the division. The last apply gets exactly 1, however far the frame ran past the end.
double IntervalAction::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        apply(1.0f);
        done_ = true;
        // With duration 0.5 and elapsed_ going from 0.4 to 0.65, 0.15 is handed back. The lower
        // bound matters when the tolerance ends the action slightly early: a tiny negative result
        // would be read as still running.
        return std::max(0.0, elapsed_ - duration_);
    }
    apply(static_cast<float>(elapsed_ / duration_));
    return -1;
}

namespace {

class MoveTo : public IntervalAction {
public:
    MoveTo(Vec2 to, double d) : IntervalAction(d), to_(to) {}
    // The start position is read here, not in the constructor, so a move later in a sequence
    // begins where the steps before it left the node.
    void start(Node* t) override { IntervalAction::start(t); from_ = t->position(); }
    void apply(float t) override { target_->setPosition(from_ + (to_ - from_) * t); }

private:
    Vec2 to_, from_;
};

// Relative actions apply only their own increment each step, so two of them on one node add up.
class MoveBy : public IntervalAction {
public:
    MoveBy(Vec2 delta, double d) : IntervalAction(d), delta_(delta) {}
    // last_ goes back to 0 on each start; otherwise a second round in a Repeat would begin with t
    // - 1 and undo the first.
    void start(Node* t) override { IntervalAction::start(t); last_ = 0; }
    void apply(float t) override {
        // With a delta of 100 along one axis and t going 0.25, 0.6, 1, the node gains 25, 35 and
        // 40.
        target_->setPosition(target_->position() + delta_ * (t - last_));
        last_ = t;
    }

private:
    Vec2 delta_;
    float last_ = 0;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(float to, double d) : IntervalAction(d), to_(to) {}
    void start(Node* t) override { IntervalAction::start(t); from_ = t->rotation(); }
    // Plain interpolation without wrap-around: from 350 to 10 it turns back through 180, not
    // forward across 360.
    void apply(float t) override { target_->setRotation(from_ + (to_ - from_) * t); }

private:
    float to_, from_ = 0;
};

class RotateBy : public IntervalAction {
public:
    RotateBy(float by, double d) : IntervalAction(d), by_(by) {}
    void start(Node* t) override { IntervalAction::start(t); last_ = 0; }
    void apply(float t) override {
        target_->setRotation(target_->rotation() + by_ * (t - last_));
        last_ = t;
    }

private:
    float by_, last_ = 0;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(float sx, float sy, double d) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        fromX_ = t->scaleX();
        fromY_ = t->scaleY();
    }
    void apply(float t) override {
        target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(int to, double d) : IntervalAction(d), to_(to) {}
    void start(Node* t) override { IntervalAction::start(t); from_ = t->opacity(); }
    void apply(float t) override {
        // The value is worked out from from_, not from the current opacity, so rounding errors do
        // not build up. Halfway from 255 to 0 gives 127.5, which lround makes 128.
        target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
    }

private:
    int to_, from_ = 255;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void apply(float) override {}
};

class WaitUntil : public Action {
public:
    explicit WaitUntil(std::function<bool()> ready) : ready_(std::move(ready)) {}
    void start(Node* target) override {
        Action::start(target);
        waited_ = false;
    }
    // Ready at once, it hands on the whole step; ready after waiting, it ends with this step.
    double step(double dt) override {
        // An empty function counts as ready. Once done_ is set, ready_ is not called again until a
        // restart.
        if (!done_ && (!ready_ || ready_())) {
            done_ = true;
            return waited_ ? 0 : dt;
        }
        if (done_) return dt;
        waited_ = true;
        return -1;
    }
    double duration() const override { return 0; }

private:
    std::function<bool()> ready_;
    bool waited_ = false;
};

class Call : public Action {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    double step(double dt) override {
        if (!done_) {
            // Set before the call, so a step reached from inside fn_ cannot run it twice.
            done_ = true;
            if (fn_) fn_();
        }
        return dt;
    }
    double duration() const override { return 0; }

private:
    std::function<void()> fn_;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    void start(Node* t) override {
        Action::start(t);
        index_ = 0;
        if (!steps_.empty()) steps_[0]->start(t);
    }
    double step(double dt) override {
        if (done_) return dt;
        while (index_ < steps_.size()) {
            // For a delay of 0.5 followed by a move, a first dt of 0.6 makes the delay return 0.1,
            // and the move advances by that 0.1 in the same frame. A negative result leaves index_
            // alone, so the next frame resumes the same child. An empty sequence skips the loop
            // and returns dt whole.
            double left = steps_[index_]->step(dt);
            if (left < 0) return -1;
            // A callback may have stopped this very sequence; do not go on with it.
            if (cancelled_) return -1;
            dt = left;
            if (++index_ < steps_.size()) steps_[index_]->start(target_);
        }
        done_ = true;
        return dt;
    }
    double duration() const override {
        double d = 0;
        for (auto& s : steps_) d += s->duration();
        return d;
    }
    // Passed down because the callback may sit in a nested composite, which reads its own flag.
    // The flags are read after the callback returns, so the action must not be destroyed inside
    // it.
    void cancel() override {
        Action::cancel();
        for (auto& s : steps_) s->cancel();
    }
private:
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
};

class Together : public Action {
public:
    explicit Together(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {}
    void start(Node* t) override {
        Action::start(t);
        for (auto& p : parts_) p->start(t);
        // A negative entry marks a part that is still running; once it is zero or more, step() no
        // longer advances that part.
        left_.assign(parts_.size(), -1);
    }
    double step(double dt) override {
        if (done_) return dt;
        double minLeft = dt;
        bool all = true;
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (left_[i] >= 0) { minLeft = std::min(minLeft, left_[i]); continue; }
            left_[i] = parts_[i]->step(dt);
            // Checked after each part, so parts later in the list do not run once a callback has
            // cancelled the group.
            if (cancelled_) return -1;
            if (left_[i] < 0) all = false; else minLeft = std::min(minLeft, left_[i]);
        }
        if (!all) return -1;
        done_ = true;
        return minLeft;
    }
    double duration() const override {
        double d = 0;
        for (auto& p : parts_) d = std::max(d, p->duration());
        return d;
    }
    void cancel() override {
        Action::cancel();
        for (auto& p : parts_) p->cancel();
    }

private:
    std::vector<ActionPtr> parts_;
    std::vector<double> left_;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {}
    void start(Node* t) override {
        Action::start(t);
        count_ = 0;
        // With zero rounds the inner action is never started, and step() finishes without
        // advancing it.
        if (times_ != 0) inner_->start(t);
    }
    double step(double dt) override {
        if (done_) return dt;
        if (times_ == 0) { done_ = true; return dt; }
        // An inner action that takes no time runs once per frame, never in a tight loop.
        bool instant = inner_->duration() <= 0;
        while (true) {
            double left = inner_->step(dt);
            if (left < 0 || cancelled_) return -1;
            ++count_;
            // Tested before the restart, so the inner action stays at its end after the last
            // round.
            if (times_ > 0 && count_ >= times_) { done_ = true; return left; }
            inner_->start(target_);
            if (instant) return -1;
            // With an inner duration of 0.4 and a dt of 1, two rounds end in this frame and the
            // third begins with 0.2.
            dt = left;
            if (dt <= kTimeEpsilon) return -1;
        }
    }
    // 1e300 stands for unending yet stays finite, so an enclosing Sequence can still add it up.
    double duration() const override { return times_ < 0 ? 1e300 : inner_->duration() * times_; }
    void cancel() override {
        Action::cancel();
        inner_->cancel();
    }

private:
    ActionPtr inner_;
    int times_;  // negative: forever
    int count_ = 0;
};

}  // namespace

ActionPtr moveTo(Vec2 to, double d) { return std::make_unique<MoveTo>(to, d); }
ActionPtr moveBy(Vec2 delta, double d) { return std::make_unique<MoveBy>(delta, d); }
ActionPtr rotateTo(float deg, double d) { return std::make_unique<RotateTo>(deg, d); }
ActionPtr rotateBy(float deg, double d) { return std::make_unique<RotateBy>(deg, d); }
ActionPtr scaleTo(float s, double d) { return std::make_unique<ScaleTo>(s, s, d); }
ActionPtr scaleTo(float sx, float sy, double d) { return std::make_unique<ScaleTo>(sx, sy, d); }
ActionPtr fadeIn(double d) { return std::make_unique<FadeTo>(255, d); }
ActionPtr fadeOut(double d) { return std::make_unique<FadeTo>(0, d); }
ActionPtr fadeTo(int opacity, double d) { return std::make_unique<FadeTo>(opacity, d); }
ActionPtr delay(double d) { return std::make_unique<Delay>(d); }
ActionPtr call(std::function<void()> fn) { return std::make_unique<Call>(std::move(fn)); }
ActionPtr waitUntil(std::function<bool()> ready) { return std::make_unique<WaitUntil>(std::move(ready)); }
ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr together(std::vector<ActionPtr> parts) { return std::make_unique<Together>(std::move(parts)); }
ActionPtr forever(ActionPtr inner) { return std::make_unique<Repeat>(std::move(inner), -1); }
// Inside Repeat a negative count means forever, so it becomes 0 here: repeat(x, -1) ends on its
// first step.
ActionPtr repeat(ActionPtr inner, int times) { return std::make_unique<Repeat>(std::move(inner), times < 0 ? 0 : times); }

ActionPtr show() {
    // The target is bound at start; a callback needs it at run time, so use a tiny action.
    struct Show : Action {
        // done_ makes this act once per start, so inside a Repeat the node is shown again each
        // round.
        double step(double dt) override { if (!done_) { done_ = true; target_->setVisible(true); } return dt; }
        double duration() const override { return 0; }
    };
    return std::make_unique<Show>();
}

ActionPtr hide() {
    struct Hide : Action {
        double step(double dt) override { if (!done_) { done_ = true; target_->setVisible(false); } return dt; }
        double duration() const override { return 0; }
    };
    return std::make_unique<Hide>();
}

}  // namespace eng
