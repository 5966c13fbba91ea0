#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rooms/garden/garden.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {
namespace {

// The garden seen through the images its parts draw.
struct GardenView : FrameView<GardenView> {
    using FrameView::FrameView;
    Node* basket() const { return h.nth("sg_basket.png"); }
    // Leaf i of the five: the three leaf images take turns.
    Node* leaf(int i) const { return h.nth("sg_leaf_" + std::to_string(i % 3 + 1) + ".png", size_t(i / 3)); }
    Node* weed(int i) const { return h.nth("sg_weed.png", size_t(i)); }
    Node* bud(int i) const { return h.nth("sg_bud.png", size_t(i)); }
    Node* flower(int i) const { return h.nth("sg_flower_" + std::to_string(i + 1) + ".png"); }
    Node* can() const { return h.nth("sg_can.png"); }
    Node* ornamentsButton() const { return h.nth("sg_deco.png"); }
    // Before one is chosen: ornament j of the tray's column, and the one placed in the garden
    // (drawn with the chosen ornament's image, the first until then).
    Node* thumbnail(int j) const { return h.nth("sg_deco_" + std::to_string(j + 1) + ".png", j == 0 ? 1 : 0); }
    Node* placed() const { return h.nth("sg_deco_1.png"); }
};

// The story card lands after 1.9 s, holds 8.5 s, leaves in 0.5 s and play starts 0.7 s later.
constexpr double kPlayStarts = 11.7;
// The can's spout is this far from the finger that holds it.
constexpr Vec2 kSpout{-95, -40};

struct Fixture {
    Fixture() : h([] { return std::make_unique<TestApp>([] { return Scene_Garden::createScene(); }); }) {
        h.seconds(kPlayStarts);
    }
    GardenView s() { return GardenView(h); }
    Scene_Garden* scene() { return h.layerAs<Scene_Garden>(); }
    Vec2 at(Node* n) { return n->worldBox().center(); }
    void rakeAll() {
        for (int i = 0; i < Scene_Garden::kLeaves; ++i) {
            h.drag(at(s()->leaf(i)), at(s()->basket()), 8);
            h.seconds(0.5);
        }
    }
    void pullAll() {
        for (int i = 0; i < Scene_Garden::kWeeds; ++i) {
            h.tap(at(s()->weed(i)));
            h.seconds(0.7);
        }
        h.seconds(1.5);  // the can comes in
    }
    // Holds the can with its spout over bud i and rubs there n strokes.
    void water(int i, int n) {
        const Vec2 finger = at(s()->bud(i)) - kSpout;
        h.down(at(s()->can()));
        for (int k = 0; k < n; ++k) h.move(finger + Vec2{k % 2 ? 8.0f : -8.0f, 0});
        h.up(finger);
        h.seconds(0.5);
    }
    int count(const std::string& effect) {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    Harness h;
};

TEST(Garden, ALeafLetGoOutsideTheBasketGoesBackAndOneInsideIsRaked) {
    Fixture f;
    Node* leaf = f.s()->leaf(0);
    const Vec2 home = leaf->position();
    f.h.drag(f.at(leaf), {700, 320}, 8);
    f.h.seconds(0.5);
    EXPECT_EQ(f.count("m_click.mp3"), 1) << "the leaf was taken";
    EXPECT_EQ(leaf->position(), home);
    EXPECT_TRUE(leaf->visible());
    EXPECT_EQ(f.count("m_drop.mp3"), 0);
    f.h.drag(f.at(leaf), f.at(f.s()->basket()), 8);
    f.h.seconds(0.5);
    EXPECT_FALSE(leaf->visible());
    EXPECT_EQ(f.count("m_drop.mp3"), 1);
    EXPECT_EQ(f.scene()->stage(), Scene_Garden::Stage::Leaves);
}

// Each step opens only once the one before is done: weeds and the can do nothing while leaves lie
// on the lawn; the last leaf is praised and opens the weeds, the last weed the watering.
TEST(Garden, TheStepsOpenInTurnEachPraisedWhenDone) {
    Fixture f;
    f.h.tap(f.at(f.s()->weed(0)));
    f.h.seconds(0.7);
    EXPECT_TRUE(f.s()->weed(0)->visible()) << "a weed is pulled before the leaves are raked";
    f.rakeAll();
    EXPECT_EQ(f.scene()->stage(), Scene_Garden::Stage::Weeds);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    f.water(0, 120);
    EXPECT_EQ(f.s()->flower(0)->opacity(), 0) << "the can works before the weeds are pulled";
    f.h.tap(f.at(f.s()->weed(1)));
    f.h.seconds(0.7);
    EXPECT_FALSE(f.s()->weed(1)->visible());
    EXPECT_EQ(f.scene()->stage(), Scene_Garden::Stage::Weeds);
    f.pullAll();
    EXPECT_EQ(f.scene()->stage(), Scene_Garden::Stage::Water);
    EXPECT_EQ(f.count("m_sparking.mp3"), 2);
    EXPECT_EQ(f.count("m_toy.mp3"), 3) << "one pull a weed, a pulled weed not again";
}

// A bud opens gradually under the can and blooms once its flower is full: the bud goes, the
// reward sparkles there; the can leaves after the third and the next button shows.
TEST(Garden, WateringOpensEachBudUntilItBloomsThenTheNextButtonShows) {
    Fixture f;
    f.rakeAll();
    f.pullAll();
    f.water(0, 30);
    EXPECT_GT(f.s()->flower(0)->opacity(), 0);
    EXPECT_LT(f.s()->flower(0)->opacity(), 255);
    EXPECT_TRUE(f.s()->bud(0)->visible());
    EXPECT_EQ(f.s()->flower(1)->opacity(), 0) << "only the bud under the spout is watered";
    f.water(0, 60);
    EXPECT_EQ(f.s()->flower(0)->opacity(), 255);
    EXPECT_FALSE(f.s()->bud(0)->visible());
    f.h.seconds(1.0);
    EXPECT_EQ(f.s()->doneSparkle()->position(), f.at(f.s()->flower(0)));
    f.water(1, 90);
    f.water(2, 90);
    EXPECT_EQ(f.scene()->stage(), Scene_Garden::Stage::Done);
    f.h.seconds(3.5);
    EXPECT_GT(f.s()->can()->worldBox().x, 1096) << "the can has left";
    EXPECT_GT(f.s()->ornamentsButton()->worldBox().x, 0) << "the ornaments are offered";
    EXPECT_FALSE(f.s()->nextButton()->visible()) << "the next button waits for an ornament";
}

// The ornaments: their button opens the column, a locked one is offered through the store popup and
// placed nothing, a free one is put in the garden with a praise, and then the next button leads to
// the completion panel.
TEST(Garden, AnOrnamentChosenFromTheShopsColumnStandsInTheGardenBeforeTheNextButton) {
    Fixture f;
    f.rakeAll();
    f.pullAll();
    for (int i = 0; i < Scene_Garden::kFlowers; ++i) f.water(i, 90);
    f.h.seconds(3.5);
    f.h.tap(f.at(f.s()->ornamentsButton()));
    f.h.seconds(0.3);
    Node* placed = f.s()->placed();
    std::vector<Node*> thumbnails;
    for (int j = 0; j < 6; ++j) thumbnails.push_back(f.s()->thumbnail(j));
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(thumbnails[j]->visible()) << j;
    f.h.tap(f.at(thumbnails[3]));
    f.h.seconds(1.2);
    EXPECT_TRUE(f.s()->shop().storePopup()->visible()) << "a locked ornament is offered";
    EXPECT_FALSE(placed->visible());
    f.h.tap(f.at(f.s()->shop().storeButton(3)));  // its close button
    f.h.seconds(0.5);
    const int sparkles = f.count("m_sparking.mp3");
    f.h.tap(f.at(thumbnails[1]));
    f.h.seconds(1.2);
    EXPECT_TRUE(placed->visible());
    EXPECT_EQ(placed->imageName(), "sg_deco_2.png");
    EXPECT_EQ(f.count("m_sparking.mp3"), sparkles + 1);
    EXPECT_FALSE(thumbnails[0]->visible()) << "the column closes";
    EXPECT_TRUE(f.s()->nextButton()->visible());
    f.h.tap(f.at(f.s()->nextButton()));
    f.h.seconds(4.3);
    EXPECT_TRUE(f.scene()->panelShown());
}

}  // namespace
}  // namespace eng::test
