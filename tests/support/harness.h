// Test harness over the headless runtime: start the application on a fresh temporary store, advance
// time, touch, press back, and read scenes, nodes, recordings and stored values.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/scene_query.h"
#include "platform/headless/runtime.h"

namespace eng::test {

struct HarnessOptions {
    std::string assetsDir;   // empty: the project's resources folder
    std::string storePath;   // empty: a fresh file in a new temporary directory
    long seed = 1;
    bool launch = true;      // call the application's launch entry at once
    AudioBackend* audio = nullptr;  // where sounds go besides the recording; none: silence
};

class Harness {
public:
    explicit Harness(const AppFactory& makeApp, HarnessOptions opts = {});
    ~Harness();

    void frames(int n);
    // Advances by S seconds, rounded to whole frames.
    void seconds(double s);

    // Touches at design points (origin bottom-left); each event is delivered at the next frame.
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    // down, one frame, up, one frame.
    void tap(Vec2 p);
    // down at a, n moves evenly spaced ending at b, up at b; one frame after each event.
    void drag(Vec2 a, Vec2 b, int n = 30);
    void back();
    void background();
    void foreground();

    Scene* scene() const;
    Layer* layer() const;
    std::string layerClass() const;
    template <class T>
    T* layerAs() const { return dynamic_cast<T*>(layer()); }
    std::vector<Node*> find(const std::string& image) const;
    // The top-most visible node that draws the image; fails the test when there is none.
    Node* top(const std::string& image) const;
    // The i-th node, in drawing order, that draws the image, shown or not; fails the test when
    // there is none (and returns a detached stand-in, so that the test goes on to its end).
    Node* nth(const std::string& image, size_t i = 0) const;
    template <class T>
    T* nthAs(const std::string& image, size_t i = 0) const {
        if (T* n = dynamic_cast<T*>(nth(image, i))) return n;
        ADD_FAILURE() << image << " is not drawn by the expected kind of node";
        return standIn<T>();
    }
    // The top-most visible node whose box holds the point, or null.
    Node* at(Vec2 p) const;
    // The labels of the running scene in drawing order.
    std::vector<Label*> labels() const;
    // The centre of that node's box in design points.
    Vec2 centreOf(const std::string& image) const;
    // Taps the centre of the top-most visible node that draws the image.
    void tapImage(const std::string& image);

    const std::vector<Event>& events() const;
    std::vector<Event> events(const std::string& kind) const;
    // Effects played, in order, by file name.
    std::vector<std::string> effects() const;
    std::vector<std::string> hostMessages() const;
    void clearEvents();

    Store& store();
    Engine& engine();
    Runtime& runtime() { return *rt_; }
    const std::string& storePath() const { return storePath_; }
    double time() const;

private:
    template <class T>
    static T* standIn() {
        if constexpr (std::is_same_v<T, MenuItemImage>) {
            static T n("", "", {});
            return &n;
        } else {
            static T n("");
            return &n;
        }
    }
    std::string tmpDir_, storePath_;
    std::unique_ptr<Runtime> rt_;
};

// Matchers for recorded events, and the first match at or after an index (-1 when there is none).
using EventMatch = std::function<bool(const Event&)>;
EventMatch isStore(const std::string& key, int value);
EventMatch isHost(const std::string& command);  // the host message named command
EventMatch isEffect(const std::string& file);
EventMatch isScene(const std::string& op, const std::string& layer);
long findEvent(const std::vector<Event>& events, long from, const EventMatch& match);

// The project's resources folder.
std::string resourcesDir();

}  // namespace eng::test
