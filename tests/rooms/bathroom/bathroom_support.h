// A harness around one bathroom scene started on its own, views of the three scenes found in their
// scene graphs by image, and helpers that touch what the child would touch: germs, tools and rub
// targets at their drawn places.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/tub.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {

// From the last germ tap to the first tool waiting at its arrival place: the 0.4 s death, then
// arrival 1 (1 s wait, 0.5 s in, a 0.6 s wobble), with a little room.
constexpr double kFirstToolIn = 2.6;
// From the rub that finishes a tool to the next tool waiting: 1.5 s wait and 1 s out, then the
// longest arrival (1 s wait and 0.3 s in, or 1.1 s in and wobble), with room.
constexpr double kNextToolIn = 4.0;
constexpr int kStepsToRemove = 113;
constexpr int kStepsToFill = 111;
// Where a removed target goes, off the right edge.
constexpr Vec2 kRemoved{1448, 320};
// The duster works this far from the finger: 80 left and 100 up in the room and the tub, straight
// 100 up in the basin. The other tools work under the finger.
constexpr Vec2 kDusterReach{-80, 100};
constexpr Vec2 kBasinDusterReach{0, 100};

// What every cleaning scene draws: the germs (their dead images once tapped), the tools, and the
// rub targets, whose drawn opacity is their rubbing or filling value.
template <class V>
struct CleaningView : FrameView<V> {
    using FrameView<V>::FrameView;
    using FrameView<V>::h;
    Node* germ(int i) const {
        auto alive = h.find(numbered("st_germs_", i));
        return alive.empty() ? h.nth(numbered("st_germs_dead_", i)) : alive[0];
    }
    // A dead germ shows its dead image and has shrunk to nothing.
    bool germDead(int i) const {
        return !h.find(numbered("st_germs_dead_", i)).empty() && germ(i)->worldBox().empty();
    }
    bool allGermsDead() const { return germDead(0) && germDead(1) && germDead(2); }
    Sprite* sponge() const { return h.template nthAs<Sprite>(static_cast<const V*>(this)->spongeImage()); }
    Sprite* duster() const { return h.template nthAs<Sprite>("st_duster.png"); }
    Sprite* soap() const { return h.template nthAs<Sprite>("st_soap.png"); }
    // The shower head's image changes as it is filled, taken and used.
    Sprite* shower() const { return startingWith("st_shower"); }
    Node* arrow(int i) const { return h.nth("c_arrow.png", size_t(i)); }
    // A removed target has gone off screen.
    static bool removed(const Node* target) { return target->position() == kRemoved; }
    // A filling target is full at 255; it never passes 222 before.
    static bool full(const Node* target) { return target->opacity() == 255; }

protected:
    static std::string numbered(const std::string& prefix, int i) { return prefix + std::to_string(i + 1) + ".png"; }
    Sprite* startingWith(const std::string& prefix, size_t k = 0) const {
        for (Node* n : nodesInDrawingOrder(h.scene()))
            if (n->imageName().rfind(prefix, 0) == 0)
                if (auto* s = dynamic_cast<Sprite*>(n))
                    if (k-- == 0) return s;
        ADD_FAILURE() << "nothing draws " << prefix << "* (" << k << ")";
        return h.template nthAs<Sprite>("c_complete.png");
    }
};

struct BathroomView : CleaningView<BathroomView> {
    using CleaningView::CleaningView;
    std::string spongeImage() const { return "st_foam_1.png"; }
    // 0 the basin's picture, 1 the tub's (which shows a finished bath once both are done).
    Node* picture(int i) const { return i == 0 ? h.nth("sbath_btn_1.png") : startingWith("sbath_btn_2"); }
    Node* stain(int i) const { return h.nth(numbered("st_dirt_", i)); }
    Node* smudge(int i) const { return h.nth(numbered("sbcl_color_", i)); }
    Node* storyCard() const { return FrameView::storyCard("sb_story.png"); }
};

struct BasinView : CleaningView<BasinView> {
    using CleaningView::CleaningView;
    std::string spongeImage() const { return "st_foam.png"; }
    Sprite* bottle() const { return h.nthAs<Sprite>("st_sink_foam.png"); }
    Node* stain(int i) const { return h.nth("sb_dirt.png", size_t(i)); }
    Node* cobweb(int i) const { return h.nth("st_web.png", size_t(i)); }
    Node* froth(int i) const { return h.nth(numbered("sb_froth_", i)); }
    Node* water() const { return h.nth("sb_water_basin.png"); }
    Node* foam() const { return h.nth("sb_foam.png"); }
    // The bubbles in the order of their table, of two images.
    Node* bubble(int k) const { return startingWith("skc_bubbles_", size_t(k)); }
};

struct TubView : CleaningView<TubView> {
    using CleaningView::CleaningView;
    std::string spongeImage() const { return "st_foam_1.png"; }
    Node* stain(int i) const { return h.nth(numbered("st_dirt_", i)); }
    Node* smudge(int i) const { return h.nth("st_dirt_4.png", size_t(i)); }
    Node* froth(int i) const { return h.nth(numbered("st_froth_", i)); }
    Node* water() const { return h.nth("st_tub_water.png"); }
    Node* rose() const { return h.nth("st_rose.png"); }
    // The floating toy, whichever toy it shows.
    Node* toy() const { return startingWith("st_toy_"); }
    Node* categoryButton() const { return h.nth("st_btn.png"); }
    Node* thumbnail(int j) const { return h.nth("st_btn_1_" + std::to_string(j + 1) + ".png"); }
    bool trayOpen() const { return thumbnail(0)->visible(); }
};

template <class S, class V>
struct Room {
    explicit Room(const std::map<std::string, int>& stored = {}, AudioBackend* audio = nullptr)
        : h([] { return std::make_unique<TestApp>([] { return S::createScene(); }); },
            HarnessOptions{.launch = false, .audio = audio}) {
        for (auto& [key, value] : stored) h.store().setInt(key, value);
        h.runtime().launch();
    }
    V s() const {
        EXPECT_NE(h.layerAs<S>(), nullptr) << "running: " << h.layerClass();
        return V(h);
    }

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
    void grab(const Node* tool) { h.down(centre(tool)); }
    // n drag steps with the tool's working point, `reach` from the finger, on the target's place.
    void rubOn(const Node* target, int n, Vec2 reach = {0, 0}) {
        Vec2 place = target->position();
        for (int k = 0; k < n; ++k) h.move(place - reach + Vec2{float(k % 2), 0});
    }
    // Picks the tool up, rubs each target until it is removed (or, filling, full), and lifts the
    // finger.
    void useUp(const Node* tool, const std::vector<Node*>& targets, Vec2 reach = {0, 0}, bool filling = false) {
        grab(tool);
        for (Node* target : targets) {
            Vec2 place = target->position();
            for (int k = 0; k < 200 && !(filling ? V::full(target) : V::removed(target)); ++k)
                h.move(place - reach + Vec2{float(k % 2), 0});
        }
        h.up(tool->position());
    }
    int count(const std::string& effect) const {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    bool logged(const std::string& line) const {
        for (auto& e : h.events("log"))
            if (e.data["line"] == line) return true;
        return false;
    }
    Harness h;
};

}  // namespace eng::test
