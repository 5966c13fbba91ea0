/*
 * Drives one headless runtime for a test: input goes in through the director, frames are stepped
 * by hand, and results are read back from the scene graph, the event recorder and the store.
 * Nothing advances between calls, so a test acts, steps frames and then looks. Touches and the
 * back key are queued and followed by one frame. Lookups walk the running scene afresh each time,
 * and the matchers at the end let a test check the order of recorded events.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace eng::test {

// Without the build's definition the path is relative, so the tests then depend on the working
// directory.
std::string resourcesDir() {
#ifdef TIDYHOUSE_RESOURCES
    return TIDYHOUSE_RESOURCES;
#else
    return "resources";
#endif
}

Harness::Harness(const AppFactory& makeApp, HarnessOptions opts) {
    storePath_ = opts.storePath;
    if (storePath_.empty()) {
        // mkdtemp replaces the six trailing X's in place, so it needs this writable string; the
        // finished path is read back from it.
        std::string tmpl = (std::filesystem::temp_directory_path() / "tidyhouse-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        tmpDir_ = tmpl;
        storePath_ = tmpDir_ + "/store.json";
    }
    RuntimeOptions ro;
    ro.assetsDir = opts.assetsDir.empty() ? resourcesDir() : opts.assetsDir;
    ro.storePath = storePath_;
    ro.seed = opts.seed;
    ro.logToStderr = false;
    ro.audio = opts.audio;
    rt_ = std::make_unique<Runtime>(ro, makeApp);
    // With launch off, a test can fill store() before it launches the runtime itself.
    if (opts.launch) rt_->launch();
}

Harness::~Harness() {
    // The runtime goes before the directory that holds its store. tmpDir_ is empty when the caller
    // gave a store path, so that file is kept, and the error code keeps a failed removal from
    // throwing out of the destructor.
    rt_.reset();
    if (!tmpDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tmpDir_, ec);
    }
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) rt_->frame();
}

// At 60 frames a second, 3.1 seconds is 186 frames; rounding keeps floating-point error from
// dropping one.
void Harness::seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

namespace {
// Flips y over the 640-high design area: a design point at y 600 is queued at y 40.
Vec2 toView(Vec2 p) { return {p.x, 640 - p.y}; }
}  // namespace

void Harness::down(Vec2 p) {
    engine().director.queueTouch(Director::TouchPhase::Began, toView(p));
    frames(1);
}
void Harness::move(Vec2 p) {
    engine().director.queueTouch(Director::TouchPhase::Moved, toView(p));
    frames(1);
}
void Harness::up(Vec2 p) {
    engine().director.queueTouch(Director::TouchPhase::Ended, toView(p));
    frames(1);
}
void Harness::tap(Vec2 p) {
    down(p);
    up(p);
}
void Harness::drag(Vec2 a, Vec2 b, int n) {
    down(a);
    // Starts at 1 because the touch already began at a; the last step has factor 1 and lands on b.
    // The default 30 moves take 32 frames in all.
    for (int i = 1; i <= n; ++i) move(a + (b - a) * (float(i) / float(n)));
    up(b);
}
void Harness::back() {
    engine().director.queueBackKey();
    frames(1);
}
void Harness::background() { rt_->background(); }
void Harness::foreground() { rt_->foreground(); }

Scene* Harness::scene() const { return rt_->engine().director.runningScene(); }
Layer* Harness::layer() const { return rt_->engine().director.runningLayer(); }
std::string Harness::layerClass() const {
    Layer* l = layer();
    return l ? l->name() : std::string();
}

std::vector<Node*> Harness::find(const std::string& image) const { return nodesByImage(scene(), image); }

Node* Harness::top(const std::string& image) const {
    Node* n = topmostVisibleByImage(scene(), image);
    EXPECT_NE(n, nullptr) << "no visible node draws " << image;
    return n;
}

Node* Harness::nth(const std::string& image, size_t i) const {
    // One node shared by all failed lookups, so changes made to it persist.
    static Node standIn;
    auto all = find(image);
    if (i < all.size()) return all[i];
    ADD_FAILURE() << "no node " << i << " draws " << image;
    return &standIn;
}

Node* Harness::at(Vec2 p) const {
    auto all = nodesInDrawingOrder(scene());
    // Walks backwards because what is drawn last lies on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->visibleInTree() && (*it)->worldBox().contains(p) && *it != layer() && *it != scene()) return *it;
    return nullptr;
}

std::vector<Label*> Harness::labels() const {
    std::vector<Label*> out;
    for (Node* n : nodesInDrawingOrder(scene()))
        if (auto* l = dynamic_cast<Label*>(n)) out.push_back(l);
    return out;
}

Vec2 Harness::centreOf(const std::string& image) const {
    Node* n = top(image);
    // top() has already recorded the failure; the far-off point lets a tap carry on outside the
    // design area.
    return n ? n->worldBox().center() : Vec2{-1000, -1000};
}

void Harness::tapImage(const std::string& image) { tap(centreOf(image)); }

const std::vector<Event>& Harness::events() const { return rt_->engine().recorder.events(); }

std::vector<Event> Harness::events(const std::string& kind) const {
    std::vector<Event> out;
    for (auto& e : events())
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> Harness::effects() const {
    std::vector<std::string> out;
    for (auto& e : events("effect")) out.push_back(e.data["file"]);
    return out;
}

std::vector<std::string> Harness::hostMessages() const {
    std::vector<std::string> out;
    for (auto& e : events("host")) out.push_back(e.data["json"]);
    return out;
}

void Harness::clearEvents() { rt_->engine().recorder.clear(); }
Store& Harness::store() { return rt_->engine().store; }
Engine& Harness::engine() { return rt_->engine(); }
double Harness::time() const { return rt_->engine().director.time(); }

EventMatch isStore(const std::string& key, int value) {
    // The kind is tested first, since reading a missing key from const JSON is undefined.
    return [=](const Event& e) { return e.kind == "store" && e.data["key"] == key && e.data["value"] == value; };
}

EventMatch isHost(const std::string& command) {
    return [=](const Event& e) {
        return e.kind == "host" &&
               nlohmann::json::parse(e.data["json"].get<std::string>())["calling_method_name"] == command;
    };
}

EventMatch isEffect(const std::string& file) {
    return [=](const Event& e) { return e.kind == "effect" && e.data["file"] == file; };
}

EventMatch isScene(const std::string& op, const std::string& layer) {
    return [=](const Event& e) { return e.kind == "scene" && e.data["op"] == op && e.data["layer"] == layer; };
}

long findEvent(const std::vector<Event>& events, long from, const EventMatch& match) {
    // A negative start counts as 0, so passing an earlier miss plus one searches from the
    // beginning again.
    for (long i = std::max(from, 0L); i < long(events.size()); ++i)
        if (match(events[i])) return i;
    return -1;
}

}  // namespace eng::test
