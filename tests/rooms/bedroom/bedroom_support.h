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

// What a test sees of the bedroom, found in its scene graph by image.
struct BedroomView : FrameView<BedroomView> {
    using FrameView::FrameView;
    Sprite* piece(Kind kind, int i) const {
        static const char* const prefixes[] = {"sbc_trash_", "sbc_toys_", "sbc_cloth_"};
        return h.nthAs<Sprite>(prefixes[int(kind)] + std::to_string(i + 1) + ".png");
    }
    // Put away: in its container, gone with it, or (clothes) hidden once the stage is over.
    bool pieceDone(Kind kind, int i) const {
        static const Vec2 dropped[] = {{123, 85}, {148, 110}, {123, 80}};
        static const Vec2 cleared[] = {{-302, 85}, {-302, 85}, {-252, 120}};
        Sprite* p = piece(kind, i);
        return p->position() == dropped[int(kind)] || p->position() == cleared[int(kind)] || !p->visible();
    }
    Sprite* stain(int i) const { return h.nthAs<Sprite>("st_dirt_2.png", size_t(i)); }
    int stainOpacity(int i) const { return stain(i)->opacity(); }
    bool stainDone(int i) const { return stain(i)->position() == Vec2{1448, 320}; }
    Sprite* sponge() const { return h.nthAs<Sprite>("st_foam_1.png"); }
    Sprite* aquarium() const { return first("sbc_aquarium_", -1); }
    Node* aquariumArrow() const { return h.nth("c_arrow.png"); }
    Node* dropZone() const { return h.nth("sr_rect.png"); }
    Node* dustbin(int part) const { return h.nth(part == 0 ? "sbc_dustbin_1.png" : "sbc_dustbin_2.png"); }  // front, back
    Node* toyBasket(int part) const { return h.nth(part == 0 ? "sbc_toys_basket_1.png" : "sbc_toys_basket_2.png"); }
    Node* laundryBasket(int part) const {
        return h.nth(part == 0 ? "sbc_basket_cloth_1.png" : "sbc_basket_cloth_2.png");
    }
    Node* categoryButton(int c) const { return h.nth("sbc_btn_" + std::to_string(c + 1) + ".png"); }
    Node* thumbnail(int c, int j) const {
        return h.nth("sbc_btn_" + std::to_string(c + 1) + "_" + std::to_string(j + 1) + ".png");
    }
    bool categoryOpen(int c) const { return thumbnail(c, 0)->visible(); }
    // The carpet lies at z 0; the bed is the first of the z 1 sprites that show a bed design.
    Sprite* carpet() const { return first("sbc_carpet_", 0); }
    Sprite* bed() const { return first("sbc_bed_", 1); }
    Node* sideBar() const { return h.nth("sbc_bar1.png"); }
    Node* storyCard() const { return FrameView::storyCard("sbc_story.png"); }

private:
    Sprite* first(const std::string& prefix, int z) const {
        for (Node* n : nodesInDrawingOrder(h.scene()))
            if (n->imageName().rfind(prefix, 0) == 0 && (z < 0 || n->z() == z))
                if (auto* s = dynamic_cast<Sprite*>(n)) return s;
        ADD_FAILURE() << "nothing draws " << prefix << "*";
        return h.nthAs<Sprite>("sbc_bg.png");
    }
};

struct BedroomFixture {
    explicit BedroomFixture(const std::map<std::string, int>& stored = {})
        : h([] { return std::make_unique<TestApp>([] { return Scene_Bed_Cleanup::createScene(); }); },
            HarnessOptions{.launch = false}) {
        for (auto& [key, value] : stored) h.store().setInt(key, value);
        h.runtime().launch();
    }
    BedroomView s() const { return BedroomView(h); }

    static Vec2 centre(Node* n) { return n->worldBox().center(); }
    void tap(Node* n) {
        ASSERT_FALSE(n->worldBox().empty()) << n->imageName() << " has no area";
        h.tap(centre(n));
    }
    Vec2 dropPoint() { return centre(s()->dropZone()); }
    // Picks piece i up, carries it into the drop zone and lets it land.
    void putAway(Kind kind, int i) {
        h.drag(centre(s()->piece(kind, i)), dropPoint(), 10);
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
        h.down(centre(s()->sponge()));
        for (int i = 0; i < 4; ++i) scrub(centre(s()->stain(i)), kStainRubs);
        h.up(centre(s()->sponge()));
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
        tap(s()->aquarium());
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
        tap(s()->categoryButton(c));
        tap(s()->thumbnail(c, j));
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
};

}  // namespace eng::test
