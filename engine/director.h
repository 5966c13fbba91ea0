// The scene stack, transitions, input delivery and the frame.
//
// One frame: deliver queued input events (not during a transition), then advance the transition,
// run the actions, schedules and updates of every running scene (the outgoing scene of a transition
// included; a covered, pushed-over scene is paused), then finish a transition that has reached its
// end, then draw, then run the end-of-frame hook (the store's flush). Scene changes are requests
// that take effect after the code that asked for them has returned.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "node.h"
#include "types.h"

namespace eng {

class Recorder;

enum class Transition { None, Fade, PageTurn };
const char* transitionName(Transition t);

class Director {
public:
    explicit Director(Recorder& rec);
    ~Director();

    // --- scenes ---
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene; scenes covered by pushes below it are released too.
    void replaceScene(std::unique_ptr<Scene> scene, Transition t = Transition::None, double duration = 0);
    void pushScene(std::unique_ptr<Scene> scene);
    void popScene();
    // While set, decides whether a scene asked for by replaceScene or pushScene may come; a refused
    // one is dropped unseen (recorded as "scene_refused"). Null lets every scene through.
    using SceneGate = std::function<bool(const Scene&)>;
    void setSceneGate(SceneGate gate) { gate_ = std::move(gate); }
    // The scene on top of the stack (the incoming one during a transition).
    Scene* runningScene() const;
    Layer* runningLayer() const;
    bool inTransition() const { return transition_.active; }
    // A scene change has been asked for and not yet made.
    bool changePending() const { return !pending_.empty(); }
    size_t stackDepth() const { return stack_.size(); }

    // --- application settings ---
    void setDesignResolution(float w, float h) { design_ = {w, h}; }
    Size designSize() const { return design_; }
    // The window's size in pixels; touches are converted from it to design points. The design area
    // keeps its proportions: it is scaled alike on both axes to fit the view and centred, with bars
    // beside or above and below it where the view's shape differs.
    void setViewSize(float w, float h) {
        if (view_ == Size{w, h}) return;
        view_ = {w, h};
        markDirty();
    }
    Size viewSize() const { return view_; }
    Vec2 viewToDesign(Vec2 viewPoint) const;
    Vec2 designToView(Vec2 designPoint) const;
    // Where the design area lies in the view (pixels, origin top-left).
    Rect pictureInView() const { return fitPicture(design_, view_); }
    // The design area fitted into an output of the given size, keeping its proportions.
    static Rect fitPicture(Size design, Size output);
    void setAnimationInterval(double s) { interval_ = s; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool displayStats() const { return stats_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool animating() const { return animating_; }
    // Ends the game: the runtime flushes the store and leaves its loop.
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

    // --- input (view coordinates: pixels, origin top-left) ---
    enum class TouchPhase { Began, Moved, Ended };
    void queueTouch(TouchPhase phase, Vec2 viewPoint);
    void queueBackKey();

    // --- the frame ---
    // One frame, drawn with the renderer when one is given.
    void frame(double dt, Renderer* renderer);
    // One frame that hands its drawing to the caller: afterUpdate runs once the update (and the
    // scene changes it asked for) is done, so needsRedraw() then tells whether this frame changed
    // the picture; the end-of-frame hook runs after it.
    void frame(double dt, const std::function<void()>& afterUpdate);
    void draw(Renderer& r);
    double time() const { return time_; }
    long frameCount() const { return frames_; }
    void setFrameEndHook(std::function<void()> hook) { frameEnd_ = std::move(hook); }
    // Runs first thing in every frame (the game delivers messages queued from other threads).
    void setFrameStartHook(std::function<void()> hook) { frameStart_ = std::move(hook); }

    // Whether the picture may differ from the one last drawn: any change to a node that shows,
    // scenes coming and going, a transition running, live particles. Drawing clears it.
    bool needsRedraw() const { return dirty_; }
    // A change the director cannot place: the next picture is drawn whole.
    void markDirty() { dirty_ = whole_ = true, still_.clear(); }
    // Called by a node whose picture changed (Node::changed): drawn again where it was and is.
    void nodeChanged() { dirty_ = true; }
    // Called by a node that leaves the tree: the next picture is drawn again where its subtree was.
    void erase(Node* node);

    // With a renderer that keeps its picture, draw() draws only the parts that changed: the boxes,
    // old and new, of every node that changed or whose ancestor did, merged into a few areas, each
    // grown to hold whole every node it meets that is not an upright picture at its own size, and
    // drawn in tree order by every node that overlaps them. When these cover more than this share of the
    // picture, or after anything it cannot place, the whole picture is drawn.
    static constexpr float kWholeShare = 0.6f;
    // Where the renderer can keep a copy of the still layers (Renderer::keepStill), the nodes drawn
    // before the first that changed are drawn once into it, after this many frames in a row have
    // left them as they were (doubled, up to kStillWaitMost, each time a copy lasts fewer than
    // kStillShortLived frames); it serves until one of them changes, goes or is joined by another.
    static constexpr int kStillWait = 2, kStillWaitMost = 64, kStillShortLived = 30;
    // The number of nodes the last picture drew from the kept still copy (0: none).
    size_t nodesDrawnFromStill() const { return stillUsed_; }

    // The running update step (actions and schedules), or -1 outside it.
    long updateStep() const { return updating_ ? frames_ : -1; }

    // Called by a node that leaves the tree: it is kept alive until the end of the frame.
    void bury(std::unique_ptr<Node> node);
    // Called by a node being destroyed, so no touch stays bound to it.
    void forget(const Node* node);

private:
    struct Pending {
        enum Op { Run, Replace, Push, Pop } op;
        std::unique_ptr<Scene> scene;
        Transition transition = Transition::None;
        double duration = 0;
    };
    struct InputEvent {
        bool back = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 point;
    };
    struct TransitionState {
        bool active = false;
        Transition kind = Transition::None;
        double duration = 0, elapsed = 0;
        std::unique_ptr<Scene> outgoing;
    };

    bool refused(const Scene& scene);
    void applyPending();
    void finishTransition();
    // Fills walk_ with the subtree in pre-order (children in drawing order).
    void collectTree(Node* root);
    void deliver(const InputEvent& e);
    void stepScene(Scene* s, double dt);
    // Draws the whole scene (a transition, or a renderer that keeps no picture); the changed areas
    // are drawn from shown_ (drawShown).
    void drawScene(Renderer& r, Scene* s);
    // Brings the boxes of changed nodes up to date, adding their old and new boxes to damage_, and
    // lists the shown nodes in drawing order in shown_.
    void survey(Node* n, const Affine& parentWorld, float parentOpacity, bool root, bool moved);
    // Draws shown_[from, to); with an area, only the nodes whose box meets it.
    void drawShown(Renderer& r, size_t from, size_t to, const Rect* area);
    // How many of shown_ the frame draws from the renderer's still copy (making it first when
    // due: made is then set); 0 when none.
    size_t stillLayers(Renderer& r, bool& made);
    // Adds the boxes the subtree drew to damage_ and forgets them.
    void forgetDrawn(Node* n);
    void damage(const Rect& box);
    // Merges damage_ into areas_; false when the whole picture should be drawn instead.
    bool mergeDamage();
    float pad() const;
    void record(const char* op, Transition t, double duration);

    Recorder& rec_;
    std::vector<std::unique_ptr<Scene>> stack_;
    std::vector<Pending> pending_;
    TransitionState transition_;
    std::vector<InputEvent> input_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<std::unique_ptr<Scene>> released_;
    std::vector<Node*> walk_;  // reused pre-order list of the nodes to step

    Node* touchOwner_ = nullptr;
    Size design_{1096, 640};
    Size view_{1096, 640};
    double interval_ = 1.0 / 60;
    bool stats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool updating_ = false;
    bool dirty_ = true;
    bool whole_ = true;          // the next picture is drawn whole
    std::vector<Rect> damage_;   // design points that changed since the last picture
    std::vector<Rect> areas_;    // the merged areas the current picture draws again
    std::vector<Rect> boxes_;    // the boxes of the shown nodes that a clip may not cut cleanly
    struct Shown {
        Node* node;
        Affine world;
        float opacity;
        bool changed;
    };
    std::vector<Shown> shown_;   // the shown nodes of the picture being drawn, in drawing order
    std::vector<Node*> still_;   // the nodes in the renderer's still copy, in drawing order
    const Renderer* stillOwner_ = nullptr;
    long stillMade_ = 0;         // the frame the copy was made
    int stillWait_ = kStillWait;
    int stillCalm_ = 0;          // frames in a row that changed only nodes after the first
    size_t stillUsed_ = 0;
    double time_ = 0;
    long frames_ = 0;
    std::function<void()> frameEnd_, frameStart_;
    SceneGate gate_;
};

}  // namespace eng
