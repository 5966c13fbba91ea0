// A harness around one bathroom scene started on its own, with helpers that touch what the child
// would touch: germs, tools and rub targets at their hit boxes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/tub.h"
#include "tests/engine/support.h"

namespace eng::test {

// From the last germ tap to the first tool waiting at its arrival place: the 0.4 s death, then
// arrival 1 (1 s wait, 0.5 s in, a 0.6 s wobble), with a little room.
constexpr double kFirstToolIn = 2.6;
// From the rub that finishes a tool to the next tool waiting: 1.5 s wait and 1 s out, then the
// longest arrival (1 s wait and 0.3 s in, or 1.1 s in and wobble), with room.
constexpr double kNextToolIn = 4.0;
constexpr int kStepsToRemove = 113;
constexpr int kStepsToFill = 111;

template <class S>
struct Room {
    explicit Room(const std::map<std::string, int>& stored = {}, AudioBackend* audio = nullptr)
        : h([] { return std::make_unique<TestApp>([] { return S::createScene(); }); },
            HarnessOptions{.launch = false, .audio = audio}) {
        for (auto& [key, value] : stored) h.store().setInt(key, value);
        h.runtime().launch();
    }
    S* s() { return h.layerAs<S>(); }

    static Vec2 centre(const Node* n) { return n->worldBox().center(); }
    void tap(const Node* n) {
        ASSERT_FALSE(n->worldBox().empty()) << n->imageName() << " has no area";
        h.tap(centre(n));
    }
    // Taps the three germs in turn, each after the one before has died.
    void killGerms() {
        for (int i = 0; i < 3; ++i) {
            tap(s()->germ(i));
            h.seconds(0.45);
        }
    }
    // Puts the finger on the tool; it stays down.
    void grab(const Tool* t) { h.down(centre(t->sprite)); }
    // n drag steps with the tool's test point on the target's home position.
    void rubOn(const Tool* t, const RubTarget& target, int n) {
        for (int k = 0; k < n; ++k) h.move(target.home - t->testOffset + Vec2{float(k % 2), 0});
    }
    // Picks the tool up, rubs each target until it is gone (or full), and lifts the finger.
    void useUp(const Tool* t) {
        grab(t);
        for (const RubTarget* target : t->targets) {
            for (int k = 0; k < 200 && !(t->rule == Tool::Rule::Fill ? target->full : target->done); ++k)
                h.move(target->home - t->testOffset + Vec2{float(k % 2), 0});
        }
        h.up(t->sprite->position());
    }
    int count(const std::string& effect) {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    bool logged(const std::string& line) {
        for (auto& e : h.events("log"))
            if (e.data["line"] == line) return true;
        return false;
    }
    Harness h;
};

}  // namespace eng::test
