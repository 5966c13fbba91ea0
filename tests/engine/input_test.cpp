/*
 * Checks who receives a touch or back key when several nodes could take it, and how view points
 * become design points. The fixture puts one button in a menu above a layer that claims whatever
 * reaches it, and both sides record their callbacks. A test sends input through the harness, then
 * compares the records: an empty layer list means something above took the touch. The mapping test
 * changes the view size and queues its touch on the director directly, running a frame before it
 * looks at the result.
 */
#include <gtest/gtest.h>

#include "support.h"

namespace eng::test {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The image has to exist before the harness starts on this directory and the item is
        // created from it.
        assets.png("btn.png", 100, 100);
        h = std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return sceneOf(); }); },
                                      HarnessOptions{assets.dir()});
        Layer* l = h->layer();
        // Returning true claims the touch, so the layer also gets its later moves and its end.
        l->setTouchHandlers({[this](Vec2 p) { layerBegan.push_back(p); return true; },
                             [this](Vec2 p) { layerMoved.push_back(p); },
                             [this](Vec2 p) { layerEnded.push_back(p); }});
        menu = l->addChild(Menu::create(), 10);
        item = menu->addItem(MenuItemImage::create("btn.png", "btn.png", [this](MenuItemImage* b) {
            pressed.push_back(b);
        }));
        item->setPosition({200, 200});
    }
    // Declared before the harness, so it is destroyed after it.
    FakeAssets assets;
    std::unique_ptr<Harness> h;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    std::vector<Vec2> layerBegan, layerMoved, layerEnded;
    std::vector<MenuItemImage*> pressed;
};

TEST_F(InputTest, MenuClaimsATouchOnItsItemBeforeTheLayer) {
    h->tap({200, 200});
    EXPECT_EQ(pressed, std::vector<MenuItemImage*>{item});
    EXPECT_TRUE(layerBegan.empty());
    h->tap({500, 500});
    EXPECT_EQ(pressed.size(), 1u);
    ASSERT_EQ(layerBegan.size(), 1u);
    EXPECT_EQ(layerBegan[0], (Vec2{500, 500}));
    EXPECT_EQ(layerEnded.size(), 1u);
}

TEST_F(InputTest, ItemFiresOnlyWhenTheTouchEndsOnIt) {
    // The claim made at the start holds for the whole drag: leaving the item neither presses it
    // nor hands the touch to the layer.
    h->drag({200, 200}, {600, 600}, 5);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(layerBegan.empty());  // the menu still swallowed the touch
    EXPECT_TRUE(layerMoved.empty());
}

TEST_F(InputTest, HiddenDisabledOrShrunkItemsDoNotClaim) {
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Case cases[] = {
        {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"menu at zero scale", [&] { menu->setScale(0); }, [&] { menu->setScale(1); }},
        {"item at zero scale", [&] { item->setScale(0); }, [&] { item->setScale(1); }},
    };
    for (const auto& c : cases) {
        // Only the layer's list is reset; presses add up over all cases, so the single press after
        // the loop also shows that each undo worked.
        layerBegan.clear();
        c.apply();
        h->tap({200, 200});
        EXPECT_TRUE(pressed.empty()) << c.what;
        EXPECT_EQ(layerBegan.size(), 1u) << c.what;
        c.undo();
    }
    h->tap({200, 200});
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(InputTest, TopMostListenerIsOfferedTheTouchFirst) {
    std::vector<int> order;
    auto* low = h->layer()->addChild(std::make_unique<Node>(), 1);
    auto* high = h->layer()->addChild(std::make_unique<Node>(), 2);
    low->setTouchHandlers({[&](Vec2) { order.push_back(1); return true; }, {}, {}});
    // Returning false passes the touch on, so the lower node is asked next; it claims, and the
    // layer below sees nothing.
    high->setTouchHandlers({[&](Vec2) { order.push_back(2); return false; }, {}, {}});
    h->tap({700, 100});
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_TRUE(layerBegan.empty());
}

// The design area keeps its proportions in any view: scaled alike on both axes and centred, with
// bars beside it (a wide view) or above and below it (a tall one); touches come through the same map.
TEST_F(InputTest, ViewPointsMapToTheDesignAreaKeptInProportion) {
    Director& d = h->engine().director;
    struct Case { Vec2 view, design; };
    struct View { Size size; std::vector<Case> cases; };
    const std::vector<View> views = {
        // Twice as wide, half as tall: the picture is 548 x 320 from x = 822.
        {{2192, 320}, {{{822, 320}, {0, 0}}, {{1370, 0}, {1096, 640}}, {{1096, 160}, {548, 320}}, {{922, 300}, {200, 40}}}},
        // 4:3, 1024 x 768: 1024 wide, 640 * 1024 / 1096 tall from y = (768 - that) / 2.
        {{1024, 768}, {{{0, 384 + 320 * 1024 / 1096.f}, {0, 0}}, {{512, 384}, {548, 320}}, {{1024, 384 - 320 * 1024 / 1096.f}, {1096, 640}}}},
    };
    for (const auto& v : views) {
        d.setViewSize(v.size.w, v.size.h);
        for (auto& c : v.cases) {
            // View y runs down and design y up. In the wide view the scale is min(2192 / 1096, 320
            // / 640) = 0.5, so (922, 300) gives x = (922 - 822) / 0.5 = 200 and y = (320 - 300) /
            // 0.5 = 40.
            Vec2 p = d.viewToDesign(c.view);
            EXPECT_NEAR(p.x, c.design.x, 1e-2) << v.size.w << " x " << v.size.h;
            EXPECT_NEAR(p.y, c.design.y, 1e-2) << v.size.w << " x " << v.size.h;
            Vec2 back = d.designToView(c.design);
            EXPECT_NEAR(back.x, c.view.x, 1e-2);
            EXPECT_NEAR(back.y, c.view.y, 1e-2);
        }
    }
    // The loop left the 4:3 view set. The point maps to (200, 40), clear of the button at (200,
    // 200), so the layer gets it.
    d.setViewSize(2192, 320);
    d.queueTouch(Director::TouchPhase::Began, {922, 300});
    h->frames(1);
    ASSERT_EQ(layerBegan.size(), 1u);
    EXPECT_NEAR(layerBegan[0].x, 200, 1e-3);
    EXPECT_NEAR(layerBegan[0].y, 40, 1e-3);
}

TEST_F(InputTest, BackKeyGoesToTheTopMostHandler) {
    int layerBack = 0, nodeBack = 0;
    h->layer()->setBackKeyHandler([&] { ++layerBack; });
    h->back();
    EXPECT_EQ(layerBack, 1);
    auto* n = h->layer()->addChild(std::make_unique<Node>(), 3);
    n->setBackKeyHandler([&] { ++nodeBack; });
    h->back();
    // Still 1: the key stops at the higher node's handler.
    EXPECT_EQ(layerBack, 1);
    EXPECT_EQ(nodeBack, 1);
}

}  // namespace
}  // namespace eng::test
