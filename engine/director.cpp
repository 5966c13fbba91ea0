#include "director.h"

#include <algorithm>

#include "event.h"
#include "recorder.h"

namespace eng {

const char* transitionName(Transition t) {
    switch (t) {
        case Transition::Fade: return "fade";
        case Transition::PageTurn: return "pageturn";
        default: return "none";
    }
}

Director::Director(Recorder& rec) : rec_(rec) {}

Director::~Director() {
    // Release scenes from the top down while the engine still exists.
    transition_.outgoing.reset();
    while (!stack_.empty()) stack_.pop_back();
    graveyard_.clear();
    released_.clear();
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (scene) pending_.push_back({Pending::Run, std::move(scene)});
    applyPending();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition t, double duration) {
    if (!scene) return;
    if (duration <= 0) t = Transition::None;
    pending_.push_back({Pending::Replace, std::move(scene), t, t == Transition::None ? 0 : duration});
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
    if (scene) pending_.push_back({Pending::Push, std::move(scene)});
}

void Director::popScene() { pending_.push_back({Pending::Pop, nullptr}); }

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

Layer* Director::runningLayer() const {
    Scene* s = runningScene();
    return s ? s->layer() : nullptr;
}

Vec2 Director::viewToDesign(Vec2 v) const {
    float sx = view_.w > 0 ? design_.w / view_.w : 1;
    float sy = view_.h > 0 ? design_.h / view_.h : 1;
    return {v.x * sx, (view_.h - v.y) * sy};
}

Vec2 Director::designToView(Vec2 p) const {
    float sx = design_.w > 0 ? view_.w / design_.w : 1;
    float sy = design_.h > 0 ? view_.h / design_.h : 1;
    return {p.x * sx, view_.h - p.y * sy};
}

void Director::queueTouch(TouchPhase phase, Vec2 viewPoint) { input_.push_back({false, phase, viewPoint}); }

void Director::queueBackKey() { input_.push_back({true, TouchPhase::Began, {}}); }

void Director::record(const char* op, Transition t, double duration) {
    Layer* l = runningLayer();
    rec_.add("scene", {{"op", op},
                       {"layer", l ? l->name() : std::string()},
                       {"transition", transitionName(t)},
                       {"duration", duration}});
}

void Director::finishTransition() {
    if (!transition_.active) return;
    transition_.active = false;
    if (transition_.outgoing) released_.push_back(std::move(transition_.outgoing));
}

void Director::applyPending() {
    if (!pending_.empty()) dirty_ = true;
    // A request may be made while applying another (a layer built by the new scene); loop.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending p = std::move(pending_[i]);
        touchOwner_ = nullptr;
        switch (p.op) {
            case Pending::Run:
            case Pending::Replace: {
                finishTransition();
                std::unique_ptr<Scene> old;
                if (!stack_.empty()) {
                    old = std::move(stack_.back());
                    stack_.pop_back();
                }
                // Scenes covered by pushes are never returned to once the top one is replaced (the
                // game leaves a pushed screen only by popping it or by going elsewhere): release
                // them, so leaving from a pushed screen does not keep paused scenes for ever.
                while (!stack_.empty()) {
                    released_.push_back(std::move(stack_.back()));
                    stack_.pop_back();
                }
                stack_.push_back(std::move(p.scene));
                if (p.transition != Transition::None && old) {
                    transition_ = {true, p.transition, p.duration, 0, std::move(old)};
                } else if (old) {
                    released_.push_back(std::move(old));
                }
                record(p.op == Pending::Run ? "run" : "replace", p.transition, p.duration);
                break;
            }
            case Pending::Push:
                finishTransition();
                stack_.push_back(std::move(p.scene));
                record("push", Transition::None, 0);
                break;
            case Pending::Pop:
                if (stack_.size() < 2) break;
                finishTransition();
                released_.push_back(std::move(stack_.back()));
                stack_.pop_back();
                record("pop", Transition::None, 0);
                break;
        }
    }
    pending_.clear();
}

void Director::collectTree(Node* root) {
    walk_.clear();
    auto collect = [this](auto&& self, Node* n) -> void {
        walk_.push_back(n);
        for (auto& c : n->children_) self(self, c.get());
    };
    collect(collect, root);
}

void Director::deliver(const InputEvent& e) {
    Scene* scene = runningScene();
    if (!scene) return;
    // Walk the tree in drawing order; the nodes are offered the event top-most first.
    collectTree(scene);

    if (e.back) {
        for (auto it = walk_.rbegin(); it != walk_.rend(); ++it) {
            if ((*it)->handlesBackKey()) {
                (*it)->backKey();
                break;
            }
        }
        return;
    }
    Vec2 p = viewToDesign(e.point);
    switch (e.phase) {
        case TouchPhase::Began:
            touchOwner_ = nullptr;
            for (auto it = walk_.rbegin(); it != walk_.rend(); ++it) {
                Node* n = *it;
                if (n->removed() || !n->wantsTouches()) continue;
                if (n->touchBegan(p)) {
                    touchOwner_ = n;
                    break;
                }
            }
            break;
        case TouchPhase::Moved:
            if (touchOwner_) touchOwner_->touchMoved(p);
            break;
        case TouchPhase::Ended:
            if (Node* owner = touchOwner_) {
                touchOwner_ = nullptr;
                owner->touchEnded(p);
            }
            break;
    }
}

void Director::stepScene(Scene* s, double dt) {
    if (!s || s->paused()) return;
    collectTree(s);
    // The list is fixed before any code runs; nodes detached meanwhile are skipped.
    for (size_t i = 0; i < walk_.size(); ++i) {
        Node* n = walk_[i];
        bool attached = true;
        for (Node* a = n; a != s; a = a->parent_) {
            if (!a->parent_) { attached = false; break; }
        }
        if (attached) n->stepSelf(dt);
    }
}

void Director::frame(double dt, Renderer* renderer) {
    if (ended_) return;
    ++frames_;
    // Input and host messages arrive at the start of the frame, before its time step: an action
    // they start with duration d completes exactly d later.
    rec_.setClock(frames_, time_);
    if (frameStart_) {
        frameStart_();
        applyPending();
    }

    // Input first; events queued during a transition are dropped.
    std::vector<InputEvent> events;
    events.swap(input_);
    for (auto& e : events) {
        if (transition_.active) break;
        deliver(e);
        applyPending();
    }

    time_ += dt;
    rec_.setClock(frames_, time_);
    if (transition_.active) {
        transition_.elapsed += dt;
        dirty_ = true;
    }
    Scene* outgoing = transition_.active ? transition_.outgoing.get() : nullptr;
    updating_ = true;
    if (outgoing) stepScene(outgoing, dt);
    stepScene(runningScene(), dt);
    updating_ = false;
    applyPending();
    if (transition_.active && transition_.elapsed + kTimeEpsilon >= transition_.duration) finishTransition();

    graveyard_.clear();
    released_.clear();
    if (renderer) draw(*renderer);
    if (frameEnd_) frameEnd_();
}

void Director::drawScene(Renderer& r, Scene* s) {
    if (!s) return;
    auto visit = [&r](auto&& self, Node* n, const Affine& parentWorld, float parentOpacity, bool root) -> void {
        if (!n->visible()) return;
        Affine world = root ? Affine{} : parentWorld * n->toParent();
        float opacity = parentOpacity * (n->opacity() / 255.f);
        auto& kids = n->children_;
        size_t i = 0;
        for (; i < kids.size() && kids[i]->z() < 0; ++i) self(self, kids[i].get(), world, opacity, false);
        n->draw(r, world, opacity);
        for (; i < kids.size(); ++i) self(self, kids[i].get(), world, opacity, false);
    };
    visit(visit, s, Affine{}, 1.f, true);
}

void Director::draw(Renderer& r) {
    dirty_ = false;
    Scene* in = runningScene();
    if (!transition_.active) {
        // A pushed scene may not cover everything: draw the covered ones beneath it.
        for (auto& s : stack_) drawScene(r, s.get());
        return;
    }
    double p = transition_.duration > 0 ? std::min(1.0, transition_.elapsed / transition_.duration) : 1.0;
    Scene* out = transition_.outgoing.get();
    if (transition_.kind == Transition::Fade) {
        // Out to black in the first half, in from black in the second.
        if (p < 0.5) {
            drawScene(r, out);
            r.fill({0, 0, 0, float(p * 2)});
        } else {
            drawScene(r, in);
            r.fill({0, 0, 0, float((1 - p) * 2)});
        }
    } else {
        r.drawPageTurn(p, [&] { drawScene(r, out); }, [&] { drawScene(r, in); });
    }
}

void Director::bury(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }

void Director::forget(const Node* node) {
    if (touchOwner_ == node) touchOwner_ = nullptr;
}

}  // namespace eng
