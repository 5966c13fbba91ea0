#include "director.h"

#include <algorithm>
#include <cmath>

#include "event.h"
#include "recorder.h"
#include "textures.h"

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

bool Director::refused(const Scene& scene) {
    if (!gate_ || gate_(scene)) return false;
    rec_.add("scene_refused", {{"layer", scene.layer() ? scene.layer()->name() : ""}});
    return true;
}

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition t, double duration) {
    if (!scene || refused(*scene)) return;
    if (duration <= 0) t = Transition::None;
    pending_.push_back({Pending::Replace, std::move(scene), t, t == Transition::None ? 0 : duration});
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
    if (scene && !refused(*scene)) pending_.push_back({Pending::Push, std::move(scene)});
}

void Director::popScene() { pending_.push_back({Pending::Pop, nullptr}); }

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

Layer* Director::runningLayer() const {
    Scene* s = runningScene();
    return s ? s->layer() : nullptr;
}

Rect Director::fitPicture(Size design, Size out) {
    if (!(design.w > 0 && design.h > 0 && out.w > 0 && out.h > 0)) return {0, 0, out.w, out.h};
    const float k = std::min(out.w / design.w, out.h / design.h);
    float w = design.w * k, h = design.h * k;
    // An output of the picture's shape to within a pixel (a page's canvas sized in whole pixels)
    // is filled, rather than left with a bar of a pixel.
    if (out.w - w < 1.5f) w = out.w;
    if (out.h - h < 1.5f) h = out.h;
    return {(out.w - w) / 2, (out.h - h) / 2, w, h};
}

Vec2 Director::viewToDesign(Vec2 v) const {
    const Rect p = pictureInView();
    float sx = p.w > 0 ? design_.w / p.w : 1;
    float sy = p.h > 0 ? design_.h / p.h : 1;
    return {(v.x - p.x) * sx, (p.y + p.h - v.y) * sy};
}

Vec2 Director::designToView(Vec2 d) const {
    const Rect p = pictureInView();
    float sx = design_.w > 0 ? p.w / design_.w : 1;
    float sy = design_.h > 0 ? p.h / design_.h : 1;
    return {p.x + d.x * sx, p.y + p.h - d.y * sy};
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
    whole_ = true;
    if (transition_.outgoing) released_.push_back(std::move(transition_.outgoing));
}

void Director::applyPending() {
    if (!pending_.empty()) dirty_ = whole_ = true;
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
    if (renderer) frame(dt, [this, renderer] { draw(*renderer); });
    else frame(dt, std::function<void()>());
}

void Director::frame(double dt, const std::function<void()>& afterUpdate) {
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
    if (afterUpdate) afterUpdate();
    if (frameEnd_) frameEnd_();
}

// Narrows a quad over the full picture to the part the trimmed file stores, and maps its texture
// coordinates onto the stored pixels. The quad is a parallelogram (an affine image of a rectangle):
// a point at s along the bottom edge and t up the left edge shows u = u0 + s (u1 - u0) and
// v = v1 + t (v0 - v1). False when none of the stored part is shown.
bool cropToStored(const Texture& tex, Vec2 c[4], float& u0, float& v0, float& u1, float& v1) {
    if (!tex.trimmed()) return true;
    const double W = tex.width, H = tex.height;
    auto range = [](double a, double b, double lo, double hi, double& s0, double& s1) {
        if (a == b) return false;
        double p = (lo - a) / (b - a), q = (hi - a) / (b - a);
        s0 = std::max(0.0, std::min(p, q));
        s1 = std::min(1.0, std::max(p, q));
        return s1 > s0;
    };
    double s0, s1, t0, t1;
    if (!range(u0, u1, tex.trimX / W, (tex.trimX + tex.trimW) / W, s0, s1)) return false;
    if (!range(v1, v0, tex.trimY / H, (tex.trimY + tex.trimH) / H, t0, t1)) return false;
    // Computed in double so that whole-pixel corners stay whole after the round trip.
    const double ox = c[0].x, oy = c[0].y;
    const double ex = double(c[1].x) - ox, ey = double(c[1].y) - oy;  // along s
    const double fx = double(c[3].x) - ox, fy = double(c[3].y) - oy;  // along t
    auto at = [&](double s, double t) { return Vec2{float(ox + s * ex + t * fx), float(oy + s * ey + t * fy)}; };
    c[0] = at(s0, t0);
    c[1] = at(s1, t0);
    c[2] = at(s1, t1);
    c[3] = at(s0, t1);
    // Clamped: rounding may leave a hair outside 0..1, which textured triangles refuse.
    auto storedU = [&](double s) {
        return float(std::clamp(((u0 + s * (u1 - u0)) * W - tex.trimX) / tex.trimW, 0.0, 1.0));
    };
    auto storedV = [&](double t) {
        return float(std::clamp(((v1 + t * (v0 - v1)) * H - tex.trimY) / tex.trimH, 0.0, 1.0));
    };
    float nu0 = storedU(s0), nu1 = storedU(s1), nv1 = storedV(t0), nv0 = storedV(t1);
    u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
    return true;
}


namespace {

// A renderer that only notes the box of everything drawn through it, and whether all of it was
// upright pictures at their own size (which a renderer cuts at a clip's edge exactly as it draws them
// whole; scaled, turned or mirrored pictures and text it may place a fraction of a pixel apart).
struct BoxRecorder : Renderer {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    bool cutSafe = true;
    Size design;
    void add(Vec2 p) {
        if (!any) x0 = x1 = p.x, y0 = y1 = p.y, any = true;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    void drawQuad(const Quad& q) override {
        // What is drawn of a trimmed image is its stored part, not its full canvas.
        Vec2 shown[4] = {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
        float u0 = q.u0, v0 = q.v0, u1 = q.u1, v1 = q.v1;
        if (q.texture && cropToStored(*q.texture, shown, u0, v0, u1, v1))
            for (const Vec2& c : shown) add(c);
        else if (!q.texture)
            for (const Vec2& c : q.corners) add(c);
        if (!cutSafe) return;
        const Vec2* c = q.corners;
        auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        float w = c[1].x - c[0].x, h = c[3].y - c[0].y;
        cutSafe = q.texture && same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) &&
                  same(c[1].x, c[2].x) && q.u1 > q.u0 && q.v1 > q.v0 && same(w, (q.u1 - q.u0) * float(q.texture->width)) &&
                  same(h, (q.v1 - q.v0) * float(q.texture->height));
    }
    void drawText(const TextRun& t) override {
        cutSafe = false;
        for (Vec2 c : {Vec2{0, 0}, Vec2{t.box.w, 0}, Vec2{t.box.w, t.box.h}, Vec2{0, t.box.h}}) add(t.transform.apply(c));
    }
    void fill(Color4f) override {
        cutSafe = false;
        add({0, 0});
        add({design.w, design.h});
    }
    Rect box() const { return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{}; }
};

bool meets(const Rect& a, const Rect& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect unite(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

}  // namespace

// Two pixels of the view in design points (at least two points): the margin for a renderer's
// rounding at the edges of what it draws.
float Director::pad() const {
    const Rect p = pictureInView();
    float k = std::max(p.w > 0 ? design_.w / p.w : 1.f, p.h > 0 ? design_.h / p.h : 1.f);
    return 2 * std::max(1.f, k);
}

void Director::damage(const Rect& box) {
    if (whole_ || box.empty()) return;
    // Past this many (frames not drawn for long: headless play), the whole picture is cheaper.
    constexpr size_t kMaxDamage = 256;
    if (damage_.size() >= kMaxDamage) {
        whole_ = true;
        damage_.clear();
        return;
    }
    damage_.push_back(box);
}

void Director::forgetDrawn(Node* n) {
    damage(n->drawnBox_);
    n->drawnBox_ = {};
    for (auto& c : n->children_) forgetDrawn(c.get());
}

void Director::erase(Node* node) { forgetDrawn(node); }

void Director::survey(Node* n, const Affine& parentWorld, float parentOpacity, bool root, bool moved) {
    bool changed = moved || n->changedSelf_;
    n->changedSelf_ = false;
    if (!n->visible()) {
        if (changed) forgetDrawn(n);
        return;
    }
    Affine world = root ? Affine{} : parentWorld * n->toParent();
    float opacity = parentOpacity * (n->opacity() / 255.f);
    if (changed) {
        BoxRecorder rec;
        rec.design = design_;
        n->draw(rec, world, opacity);
        damage(n->drawnBox_);
        n->drawnBox_ = rec.box();
        n->cutSafe_ = rec.cutSafe;
        damage(n->drawnBox_);
    }
    // In drawing order, as drawScene draws: children below, the node, children above.
    auto& kids = n->children_;
    size_t i = 0;
    for (; i < kids.size() && kids[i]->z() < 0; ++i) survey(kids[i].get(), world, opacity, false, changed);
    shown_.push_back({n, world, opacity, changed});
    for (; i < kids.size(); ++i) survey(kids[i].get(), world, opacity, false, changed);
}

void Director::drawShown(Renderer& r, size_t from, size_t to, const Rect* area) {
    const float m = pad();
    for (size_t i = from; i < to; ++i) {
        const Shown& s = shown_[i];
        const Rect& b = s.node->drawnBox_;
        if (!area || meets({b.x - m, b.y - m, b.w + 2 * m, b.h + 2 * m}, *area)) s.node->draw(r, s.world, s.opacity);
    }
}

size_t Director::stillLayers(Renderer& r, bool& made) {
    made = false;
    if (!r.canKeepStill()) {
        still_.clear();
        return 0;
    }
    size_t first = 0;
    while (first < shown_.size() && !shown_[first].changed) ++first;
    // The copy serves while the nodes in it are the first shown, in the same order, none changed.
    if (!still_.empty()) {
        bool same = stillOwner_ == &r && r.stillKept() && still_.size() <= first;
        for (size_t i = 0; same && i < still_.size(); ++i) same = shown_[i].node == still_[i];
        if (same) return still_.size();
        stillWait_ = frames_ - stillMade_ < kStillShortLived ? std::min(2 * stillWait_, kStillWaitMost) : kStillWait;
        still_.clear();
        stillCalm_ = 0;
    }
    if (first == 0) {
        stillCalm_ = 0;
        return 0;
    }
    if (first == shown_.size() && damage_.empty()) return 0;  // nothing drawn
    if (++stillCalm_ < stillWait_) return 0;
    made = true;
    stillCalm_ = 0;
    stillOwner_ = &r;
    stillMade_ = frames_;
    for (size_t i = 0; i < first; ++i) still_.push_back(shown_[i].node);
    return first;
}

bool Director::mergeDamage() {
    areas_.clear();
    const float m = pad();
    auto padded = [m, this](const Rect& d) {
        float x0 = std::max(0.f, d.x - m), y0 = std::max(0.f, d.y - m);
        float x1 = std::min(design_.w, d.x + d.w + m), y1 = std::min(design_.h, d.y + d.h + m);
        return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    };
    for (const Rect& d : damage_)
        if (Rect p = padded(d); !p.empty()) areas_.push_back(p);
    const float whole = design_.w * design_.h;
    // An area grows to hold whole every node it meets that a clip may not cut cleanly (a renderer
    // may place a scaled picture cut by a clip a fraction of a pixel from where it puts the whole).
    constexpr int kMaxRounds = 16;
    for (int round = 0;; ++round) {
        if (round == kMaxRounds) return false;
        bool grown = false;
        // Areas that overlap, or whose joint box costs no more than the two, become one.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < areas_.size() && !merged; ++i)
                for (size_t j = i + 1; j < areas_.size() && !merged; ++j) {
                    const Rect& a = areas_[i];
                    const Rect& b = areas_[j];
                    Rect u = unite(a, b);
                    if (meets(a, b) || u.w * u.h <= a.w * a.h + b.w * b.h) {
                        areas_[i] = u;
                        areas_.erase(areas_.begin() + long(j));
                        merged = true;
                    }
                }
        }
        for (Rect& a : areas_)
            for (const Rect& b : boxes_) {
                Rect p = padded(b);
                if (!meets(p, a)) continue;
                Rect u = unite(a, p);
                if (u == a) continue;
                a = u;
                grown = true;
            }
        if (!grown) break;
    }
    float covered = 0;
    for (const Rect& a : areas_) covered += a.w * a.h;
    return covered <= kWholeShare * whole;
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
        if (!r.keepsPicture()) {
            // Drawn whole every time: the boxes of what changed are of no use, and stay to be taken
            // (with the damage so far) by the next drawing that keeps its picture.
            for (auto& s : stack_) drawScene(r, s.get());
            return;
        }
        shown_.clear();
        for (auto& s : stack_) survey(s.get(), Affine{}, 1.f, true, false);
        bool make = false;
        const size_t still = stillLayers(r, make);
        stillUsed_ = still;
        if (make) {
            // Drawn whole, the still layers first, copied as they stand.
            whole_ = false;
            damage_.clear();
            areas_.clear();
            drawShown(r, 0, still, nullptr);
            r.keepStill();
            drawShown(r, still, shown_.size(), nullptr);
            return;
        }
        // The still layers are drawn whole in their copy: only the nodes above them are cut by areas.
        boxes_.clear();
        for (size_t i = still; i < shown_.size(); ++i) {
            const Node* n = shown_[i].node;
            if (!n->drawnBox_.empty() && !n->cutSafe_) boxes_.push_back(n->drawnBox_);
        }
        bool whole = whole_ || !mergeDamage();
        whole_ = false;
        damage_.clear();
        if (whole) {
            areas_.clear();
            if (still == 0) {
                drawShown(r, 0, shown_.size(), nullptr);
                return;
            }
            areas_.push_back({0, 0, design_.w, design_.h});
        }
        for (const Rect& a : areas_) {
            r.limitTo(&a);
            if (still) r.fillFromStill();
            drawShown(r, still, shown_.size(), &a);
        }
        r.limitTo(nullptr);
        return;
    }
    stillUsed_ = 0;
    whole_ = true;
    damage_.clear();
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
