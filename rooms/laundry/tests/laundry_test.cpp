#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rooms/laundry/laundry.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {
namespace {

using Stage = Scene_Laundry::Stage;

// The pieces of clothing in the scene's order: colour (basket) and kind of each.
constexpr int kColour[] = {0, 1, 2, 1, 2, 0};
constexpr int kKind[] = {0, 0, 0, 1, 1, 1};

// The laundry seen through the images its parts draw.
struct LaundryView : FrameView<LaundryView> {
    using FrameView::FrameView;
    static std::string piece(const char* state, int i) {
        return std::string("slr_") + state + "_" + std::to_string(kColour[i] + 1) + "_" + std::to_string(kKind[i] + 1) + ".png";
    }
    Node* dirty(int i) const { return h.nth(piece("dirty", i)); }
    Node* clean(int i) const { return h.nth(piece("cloth", i)); }
    Node* basket(int b) const { return h.nth("slr_basket_" + std::to_string(b + 1) + ".png"); }
    Node* peg(int slot) const { return h.nth("slr_peg.png", size_t(slot)); }
    Node* drum() const {
        auto full = h.find("slr_drum_full.png");
        return full.empty() ? h.nth("slr_drum.png") : full[0];
    }
    Node* button() const { return h.nth("slr_button.png"); }
};

// The story card lands after 1.9 s, holds 9.5 s, leaves in 0.5 s and play starts 0.7 s later.
constexpr double kPlayStarts = 12.7;
constexpr Vec2 kAtTheLine{300, 480};

struct Fixture {
    Fixture() : h([] { return std::make_unique<TestApp>([] { return Scene_Laundry::createScene(); }); }) {
        h.seconds(kPlayStarts);
    }
    LaundryView s() { return LaundryView(h); }
    Scene_Laundry* scene() { return h.layerAs<Scene_Laundry>(); }
    Vec2 at(Node* n) { return n->worldBox().center(); }
    void sort(int i, int basket) {
        h.drag(at(s().dirty(i)), at(s().basket(basket)), 8);
        h.seconds(0.6);
    }
    void sortAll() {
        for (int i = 0; i < Scene_Laundry::kClothes; ++i) sort(i, kColour[i]);
    }
    void loadAll() {
        for (int b = 0; b < Scene_Laundry::kBaskets; ++b) {
            h.tap(at(s().basket(b)));
            h.seconds(1.3);
        }
    }
    void washFully() {
        h.tap(at(s().button()));
        h.seconds(Scene_Laundry::kWashSeconds + 1.0);
    }
    int count(const std::string& effect) {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    Harness h;
};

// A piece goes only into the basket of its colour: another basket sounds wrong and it goes back,
// the floor sends it back silently.
TEST(Laundry, APieceIsSortedOnlyIntoTheBasketOfItsColour) {
    struct Case {
        int basket;  // -1: let go on the floor
        bool sorted;
        int wrongSounds;
    };
    const Case cases[] = {{-1, false, 0}, {1, false, 1}, {2, false, 1}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basket);
        Fixture f;
        Node* shirt = f.s().dirty(0);  // red
        const Vec2 home = shirt->position();
        f.h.drag(f.at(shirt), c.basket < 0 ? Vec2{600, 200} : f.at(f.s().basket(c.basket)), 8);
        f.h.seconds(0.6);
        EXPECT_EQ(f.count("m_wrong.mp3"), c.wrongSounds);
        EXPECT_EQ(shirt->visible(), !c.sorted);
        if (!c.sorted) EXPECT_EQ(shirt->position(), home);
        EXPECT_EQ(f.count("m_cloth.mp3"), c.sorted ? 1 : 0);
    }
}

// Each step opens only once the one before it is done, and each is praised when done.
TEST(Laundry, TheStepsOpenInTurnEachPraisedWhenDone) {
    Fixture f;
    f.h.tap(f.at(f.s().button()));
    f.h.tap(f.at(f.s().basket(0)));
    f.h.seconds(1.3);
    EXPECT_EQ(f.scene()->stage(), Stage::Sort);
    EXPECT_EQ(f.count("m_shower.mp3"), 0) << "the drum turns before the clothes are sorted";
    f.sortAll();
    EXPECT_EQ(f.scene()->stage(), Stage::Load);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    f.h.tap(f.at(f.s().button()));
    f.h.seconds(0.2);
    EXPECT_EQ(f.count("m_shower.mp3"), 0) << "the drum turns before it is loaded";
    f.loadAll();
    EXPECT_EQ(f.scene()->stage(), Stage::Wash);
    EXPECT_EQ(f.s().drum()->imageName(), "slr_drum_full.png");
    EXPECT_EQ(f.count("m_sparking.mp3"), 2);
    f.washFully();
    EXPECT_EQ(f.scene()->stage(), Stage::Hang);
    EXPECT_EQ(f.count("m_sparking.mp3"), 3);
}

// The button turns the drum for its wash time, during which nothing else reacts; then the clean
// clothes come out onto the floor.
TEST(Laundry, TheButtonTurnsTheDrumAndTheCleanClothesComeOut) {
    Fixture f;
    f.sortAll();
    f.loadAll();
    for (int i = 0; i < Scene_Laundry::kClothes; ++i) EXPECT_FALSE(f.s().clean(i)->visible()) << i;
    f.h.tap(f.at(f.s().button()));
    f.h.seconds(1.0);
    EXPECT_NE(f.s().drum()->rotation(), 0.0f) << "the drum turns";
    f.h.tap(f.at(f.s().button()));
    f.h.seconds(Scene_Laundry::kWashSeconds);
    EXPECT_EQ(f.count("m_shower.mp3"), 1) << "a second press while it turns starts nothing";
    EXPECT_EQ(f.s().drum()->imageName(), "slr_drum.png");
    for (int i = 0; i < Scene_Laundry::kClothes; ++i) {
        EXPECT_TRUE(f.s().clean(i)->visible()) << i;
        EXPECT_FLOAT_EQ(f.s().clean(i)->scale(), 1.0f) << i;
    }
}

// A clean piece let go at the line hangs in the next free place from the left with its peg; let
// go elsewhere it goes back to the pile.
TEST(Laundry, CleanClothesHangOnTheLineFromTheLeftEachWithAPeg) {
    Fixture f;
    f.sortAll();
    f.loadAll();
    f.washFully();
    Node* last = f.s().clean(5);
    const Vec2 pile = last->position();
    f.h.drag(f.at(last), {600, 200}, 8);
    f.h.seconds(0.5);
    EXPECT_EQ(last->position(), pile);
    EXPECT_FALSE(f.s().peg(0)->visible());
    f.h.drag(f.at(last), kAtTheLine, 8);
    f.h.seconds(0.5);
    EXPECT_TRUE(f.s().peg(0)->visible());
    EXPECT_FLOAT_EQ(last->position().x, f.s().peg(0)->position().x) << "the first piece hangs leftmost, whichever it is";
    EXPECT_FALSE(f.s().nextButton()->visible());
    for (int i = 0; i < 5; ++i) {
        f.h.drag(f.at(f.s().clean(i)), kAtTheLine, 8);
        f.h.seconds(0.5);
    }
    for (int slot = 0; slot < Scene_Laundry::kClothes; ++slot) EXPECT_TRUE(f.s().peg(slot)->visible()) << slot;
    EXPECT_EQ(f.count("m_popup.mp3"), 6);
    EXPECT_EQ(f.scene()->stage(), Stage::Done);
    EXPECT_FALSE(f.s().nextButton()->visible()) << "the wall's decorations come first";
}

}  // namespace
}  // namespace eng::test
