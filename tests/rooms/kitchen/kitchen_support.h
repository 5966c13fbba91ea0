// Fixtures for the kitchen tests: a harness that starts on one kitchen scene with chosen stored
// values, and moves that play each step of the fridge and the sink the way a child would.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "rooms/kitchen/fridge.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/sink.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {

// What a test sees of the fridge, found in its scene graph by image.
struct FridgeView : FrameView<FridgeView> {
    using FrameView::FrameView;
    // A germ draws its dead image once tapped.
    Node* germ(int i) const {
        auto alive = h.find(numbered("st_germs_", i));
        return alive.empty() ? h.nth(numbered("st_germs_dead_", i)) : alive[0];
    }
    bool allGermsDead() const {
        for (int i = 0; i < Scene_Fridge::kGerms; ++i)
            if (h.find(numbered("st_germs_dead_", i)).empty() || !germ(i)->worldBox().empty()) return false;
        return true;
    }
    Node* trash(int i) const { return h.nth(numbered("sf_trash_", i)); }
    bool trashGone(int i) const { return !trash(i)->visible(); }
    Node* stain(int i) const { return h.nth(numbered("sf_dirt_", i)); }
    int stainOpacity(int i) const { return stain(i)->opacity(); }
    bool stainsDone() const {
        for (int i = 0; i < Scene_Fridge::kStains; ++i)
            if (stainOpacity(i) != 0) return false;
        return true;
    }
    // Each food image is drawn twice: the item, then its silhouette at its place in the fridge.
    Node* food(int i) const { return h.nth(numbered("sf_food_", i), 0); }
    Node* silhouette(int i) const { return h.nth(numbered("sf_food_", i), 1); }
    bool foodPlaced(int i) const { return !silhouette(i)->visible(); }
    bool stockDone() const {
        for (int i = 0; i < Scene_Fridge::kFood; ++i)
            if (!foodPlaced(i)) return false;
        return true;
    }
    Node* sponge() const { return h.nth("st_foam.png"); }
    Node* dropZone() const { return h.nth("sr_rect.png"); }
    Node* dustbin() const { return h.nth("sf_dustbin_1.png"); }
    Node* bar() const { return h.nth("sf_bar.png"); }
    Node* openFridge() const { return h.nth("sf_fridge.png"); }
    Node* closedFridge() const { return h.nth("sf_fridge_close.png"); }

private:
    static std::string numbered(const std::string& prefix, int i) { return prefix + std::to_string(i + 1) + ".png"; }
};

// What a test sees of the sink, found in its scene graph by image.
struct SinkView : FrameView<SinkView> {
    using FrameView::FrameView;
    Sprite* tool(Scene_sink::SinkTool t) const {
        if (t == Scene_sink::kShower) return startingWith("sk_shower");  // its image blinks while in hand
        static const char* const images[] = {"st_foam.png", "ssink_lemon.png", "ssink_soap.png"};
        return h.nthAs<Sprite>(images[t]);
    }
    Sprite* dish() const { return startingWith("ssink_brtn_"); }
    Node* stain() const { return h.nth("ssink_dirt_1.png"); }
    Node* froth() const { return h.nth("ssink_bubbles_1.png"); }
    Node* drop(int i) const { return h.nth("ssink_lemon_drop.png", size_t(i)); }
    Node* rack(int i) const { return h.nth("ssink_utensil_" + std::to_string(i + 1) + ".png"); }
    // The drawn opacities are the rubbing and filling values.
    int stainOpacity() const { return stain()->opacity(); }
    int fillValue() const { return froth()->opacity(); }
    int rinseValue() const { return froth()->opacity(); }

private:
    Sprite* startingWith(const std::string& prefix) const {
        for (Node* n : nodesInDrawingOrder(h.scene()))
            if (n->imageName().rfind(prefix, 0) == 0)
                if (auto* s = dynamic_cast<Sprite*>(n)) return s;
        ADD_FAILURE() << "nothing draws " << prefix << "*";
        return h.nthAs<Sprite>("ssink_bg_1.jpg");
    }
};

// The hub's story card has left and the fridge arrow is up this long after the build.
inline constexpr double kHubStoryEnds = 13.1;

struct KitchenFixture {
    KitchenFixture(std::function<std::unique_ptr<Scene>()> first, const std::map<std::string, int>& stored = {},
                   AudioBackend* audio = nullptr)
        : h([first] { return std::make_unique<TestApp>(first); }, HarnessOptions{.launch = false, .audio = audio}) {
        for (auto& [key, value] : stored) h.store().setInt(key, value);
        h.runtime().launch();
    }

    static Vec2 centre(const Node* n) { return n->worldBox().center(); }
    void tap(const Node* n) {
        ASSERT_FALSE(n->worldBox().empty()) << n->imageName() << " has no area";
        h.tap(centre(n));
    }
    int count(const std::string& effect) const {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    // Moves over p, alternating 10 points left and right of it, n times, one frame each.
    void scrub(Vec2 p, int n) {
        for (int i = 0; i < n; ++i) h.move(p + Vec2{i % 2 ? 10.f : -10.f, 0});
    }

    FridgeView fridge() const {
        EXPECT_NE(h.layerAs<Scene_Fridge>(), nullptr) << "running: " << h.layerClass();
        return FridgeView(h);
    }
    SinkView sink() const {
        EXPECT_NE(h.layerAs<Scene_sink>(), nullptr) << "running: " << h.layerClass();
        return SinkView(h);
    }
    KitchenHubView hub() const {
        EXPECT_NE(h.layerAs<Scene_Kitchen>(), nullptr) << "running: " << h.layerClass();
        return KitchenHubView(h);
    }

    // --- the fridge, step by step ---
    void killGerms() {
        for (int i = 0; i < Scene_Fridge::kGerms; ++i) {
            tap(fridge()->germ(i));
            h.seconds(0.5);
        }
    }
    void throwTrash(int i) {
        h.drag(centre(fridge()->trash(i)), centre(fridge()->dropZone()), 10);
        h.seconds(0.75);
    }
    // Every piece of trash, then the bin slides away and the sponge comes in.
    void throwAllTrash() {
        for (int i = 0; i < Scene_Fridge::kTrash; ++i) throwTrash(i);
        h.seconds(2.7);
    }
    // The finger held so that the sponge rubs, 50 points below it, the middle of stain i.
    static Vec2 fingerOver(const FridgeView& f, int i) { return f->stain(i)->worldBox().center() + Vec2{0, 50}; }
    void rubAllStains() {
        h.down(centre(fridge()->sponge()));
        for (int i = 0; i < Scene_Fridge::kStains; ++i) scrub(fingerOver(fridge(), i), 46);
        h.up(fingerOver(fridge(), Scene_Fridge::kStains - 1));
    }
    // The sponge leaves, the bar comes in and the last item is on it.
    void waitForFood() { h.seconds(8.5); }
    void placeFood(int i) {
        h.drag(centre(fridge()->food(i)), centre(fridge()->silhouette(i)), 10);
        h.seconds(0.6);
    }
    // A whole fridge visit up to its next button, which is then pressed.
    void playFridge() {
        killGerms();
        throwAllTrash();
        rubAllStains();
        waitForFood();
        for (int i = 0; i < Scene_Fridge::kFood; ++i) placeFood(i);
        h.seconds(1.6);
        tap(fridge()->nextButton());
    }

    // --- the sink, step by step ---
    Node* tool(Scene_sink::SinkTool t) const { return sink()->tool(t); }
    void washStain(int moves = 113) {
        h.down(centre(tool(Scene_sink::kSponge)));
        scrub(centre(sink()->stain()), moves);
        h.up(centre(sink()->stain()));
    }
    // The sponge flies out and the lemon comes in.
    void waitForLemon() { h.seconds(3.7); }
    void squeezeLemon() {
        h.drag(centre(tool(Scene_sink::kLemon)), centre(sink()->froth()), 10);
        h.seconds(3.8);  // the squeeze
        h.seconds(1.2);  // the soap comes in
    }
    void soapDish(int moves = 111) {
        h.down(centre(tool(Scene_sink::kSoap)));
        scrub(centre(sink()->froth()), moves);
        h.up(centre(sink()->froth()));
    }
    void waitForShower() { h.seconds(3.7); }
    void rinseDish(int moves = 113) {
        h.down(centre(tool(Scene_sink::kShower)));
        scrub(centre(sink()->froth()), moves);
        h.up(centre(sink()->froth()));
    }
    // One whole dish, up to the end of the fade to the scene that follows it.
    void playSink() {
        washStain();
        waitForLemon();
        squeezeLemon();
        soapDish();
        waitForShower();
        rinseDish();
        h.seconds(5.1);
    }

    Harness h;
};

inline std::function<std::unique_ptr<Scene>()> hubScene() { return [] { return Scene_Kitchen::createScene(); }; }
inline std::function<std::unique_ptr<Scene>()> fridgeScene() { return [] { return Scene_Fridge::createScene(); }; }
inline std::function<std::unique_ptr<Scene>()> sinkScene() { return [] { return Scene_sink::createScene(); }; }

}  // namespace eng::test
