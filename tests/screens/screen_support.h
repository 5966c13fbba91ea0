// Fixtures for the screen tests: start the game (or one screen) on a fresh store, tap nodes, and
// read host messages and scene changes by name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "services/constants.h"
#include "services/flow.h"
#include "tests/engine/support.h"
#include "tests/support/screen_views.h"

namespace eng::test {

// The "calling_method_name" of every message sent to the host, in order.
inline std::vector<std::string> hostNames(const Harness& h) {
    std::vector<std::string> out;
    for (auto& json : h.hostMessages()) out.push_back(nlohmann::json::parse(json)["calling_method_name"]);
    return out;
}

// The layer class of every scene change, in order.
inline std::vector<std::string> sceneLayers(const Harness& h) {
    std::vector<std::string> out;
    for (auto& e : h.events("scene")) out.push_back(e.data["layer"]);
    return out;
}

// The room choice's names stamp in 0.3 s apart from 1 s after the build; a second after the last
// one the cards take touches.
inline double roomChoiceArmedAfter() { return 1.0 + 0.3 * double(flow().rooms.size() - 1) + 1.0; }

// The place on the choice of the room whose first scene is that layer class.
inline size_t roomOpening(const std::string& layer) {
    for (size_t i = 0; i < flow().rooms.size(); ++i)
        if (flow().rooms[i].scenes.front().name == layer) return i;
    ADD_FAILURE() << "no room opens " << layer;
    return 0;
}

inline void tapNode(Harness& h, const Node* n) {
    ASSERT_NE(n, nullptr);
    Rect b = n->worldBox();
    ASSERT_FALSE(b.empty()) << n->imageName() << " has no area";
    h.tap(b.center());
}

// The whole game from its start hook; prepare writes the store before the launch.
struct Game {
    explicit Game(const std::function<void(Store&)>& prepare = {}, HarnessOptions opts = {})
        : h([] { return nativeStart(); }, withoutLaunch(opts)) {
        if (prepare) prepare(h.store());
        h.runtime().launch();
    }
    static HarnessOptions withoutLaunch(HarnessOptions o) {
        o.launch = false;
        return o;
    }
    Harness h;
};

// One screen alone, run as the first scene, seen through its view V.
template <class T, class V>
struct ScreenFixture {
    explicit ScreenFixture(const std::function<void(Store&)>& prepare = {})
        : h([] { return std::make_unique<TestApp>([] { return T::createScene(); }); },
            HarnessOptions{.launch = false}) {
        if (prepare) prepare(h.store());
        h.runtime().launch();
    }
    V screen() const {
        EXPECT_NE(h.layerAs<T>(), nullptr) << "running: " << h.layerClass();
        return V(h);
    }
    Harness h;
};

}  // namespace eng::test
