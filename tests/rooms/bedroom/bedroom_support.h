// A bedroom on a chosen store, with helpers that play its stages through real touches.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "rooms/bedroom/aquarium.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {

using Kind = Scene_Bed_Cleanup::Kind;

// The story card has left and the trash can be taken 8.6 s after the build.
constexpr double kReady = 8.6;
// A put-away piece lands 0.1 + 0.3 + 0.3 s after the finger reaches the drop zone.
constexpr double kLanding = 0.7;
// The next tool or container has arrived 2.6 s after the last landing (3.8 s after the last stain).
constexpr double kNextStage = 2.6;
constexpr int kStainRubs = 46;
constexpr int kGlassRubs = 113;

struct BedroomFixture {
    explicit BedroomFixture(const std::map<std::string, int>& stored = {})
        : h([] { return std::make_unique<TestApp>([] { return Scene_Bed_Cleanup::createScene(); }); },
            HarnessOptions{.launch = false}) {
        for (auto& [key, value] : stored) h.store().setInt(key, value);
        h.runtime().launch();
        room = h.layerAs<Scene_Bed_Cleanup>();
    }
    Scene_Bed_Cleanup* s() { return room; }

    static Vec2 centre(Node* n) { return n->worldBox().center(); }
    void tap(Node* n) {
        ASSERT_FALSE(n->worldBox().empty()) << n->imageName() << " has no area";
        h.tap(centre(n));
    }
    Vec2 dropPoint() { return centre(room->dropZone()); }
    // Picks piece i up, carries it into the drop zone and lets it land.
    void putAway(Kind kind, int i) {
        h.drag(centre(room->piece(kind, i)), dropPoint(), 10);
        h.seconds(kLanding);
    }
    void putAll(Kind kind) {
        for (int i = 0; i < 4; ++i) putAway(kind, i);
        h.seconds(kNextStage);
    }
    // n moves alternating 4 points left and right of p, one frame each.
    void scrub(Vec2 p, int n) {
        for (int k = 0; k < n; ++k) h.move(p + Vec2{k % 2 ? 4.f : -4.f, 0});
    }
    void rubAllStains() {
        h.down(centre(room->sponge()));
        for (int i = 0; i < 4; ++i) scrub(centre(room->stain(i)), kStainRubs);
        h.up(centre(room->sponge()));
    }
    // Cleans the glass of the pushed aquarium and presses its next button.
    void cleanAquarium() {
        ASSERT_EQ(h.layerClass(), "Scene_Aquarium");
        AquariumView a(h);
        h.down(centre(a->sponge()));
        scrub(centre(a->stain()), kGlassRubs);
        h.up({500, 100});
        h.seconds(2.6);
        tap(a->nextButton());
        h.frames(1);
    }
    // Taps the aquarium, cleans it and waits for the item tray to slide in.
    void visitAquarium() {
        tap(room->aquarium());
        cleanAquarium();
        h.seconds(2.4);
    }
    // The trash and the stains are done and the item tray is in: a trash piece lies under the
    // sixth design and the sponge rests on the bed-cover button, and both come first on a touch.
    void readyToDecorate() {
        h.seconds(kReady + 0.1);
        putAll(Kind::Trash);
        rubAllStains();
        h.seconds(3.9);
        visitAquarium();
    }
    void cleanup() {
        h.seconds(kReady + 0.1);
        putAll(Kind::Trash);
        rubAllStains();
        h.seconds(3.9);
        putAll(Kind::Toy);
        putAll(Kind::Cloth);
    }
    void choose(int c, int j) {
        tap(room->categoryButton(c));
        tap(room->thumbnail(c, j));
        h.frames(2);
    }
    int count(const std::string& effect) {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    int hostCount(const std::string& cmd) {
        auto m = h.hostMessages();
        return int(std::count_if(m.begin(), m.end(), [&](const std::string& j) { return j.find(cmd) != std::string::npos; }));
    }
    Harness h;
    Scene_Bed_Cleanup* room = nullptr;
};

}  // namespace eng::test
