/*
 * Checks the node tree's geometry and lifetime rules: drawing order, the boxes derived from a
 * node's transform, what a changed or missing image does to a sprite, and what stops or survives
 * when a node is cleaned up or removed. Nodes are handed to the layer, which owns them, while the
 * tests keep the raw pointers that addChild returns. The expected numbers follow from the image
 * sizes set up in the fixture.
 */
#include <gtest/gtest.h>

#include "support.h"

namespace eng::test {
namespace {

class NodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.png("a.png", 100, 50);
        assets.png("b.png", 40, 40);
        assets.png("big.png", 200, 80);
        h = std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return sceneOf(); }); },
                                      HarnessOptions{assets.dir()});
    }
    FakeAssets assets;
    std::unique_ptr<Harness> h;
};

TEST_F(NodesTest, ChildrenAreInDrawingOrderByZThenByAdding) {
    Layer* l = h->layer();
    auto* a = l->addChild(Sprite::create("a.png"), 5);
    auto* b = l->addChild(Sprite::create("b.png"), 1);
    auto* c = l->addChild(Sprite::create("a.png"), 5);
    auto* d = l->addChild(Sprite::create("b.png"), -2);
    std::vector<Node*> order;
    for (auto& ch : l->children()) order.push_back(ch.get());
    EXPECT_EQ(order, (std::vector<Node*>{d, b, a, c}));
    a->setZ(9);  // moving to the top keeps the others' order
    order.clear();
    for (auto& ch : l->children()) order.push_back(ch.get());
    EXPECT_EQ(order, (std::vector<Node*>{d, b, c, a}));
    // Inspection walks the same order, with the layer drawn before its non-negative children.
    auto drawn = nodesInDrawingOrder(h->scene());
    // The six are the scene, d, the layer, b, c and a: d has z -2, so it is drawn behind its own
    // parent.
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[1], d);
    EXPECT_EQ(drawn[2], l);
    EXPECT_EQ(drawn[3], b);
    EXPECT_EQ(drawn[5], a);
}

TEST_F(NodesTest, BoundingBoxFollowsAnchorScaleRotationAndPosition) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rot;
        Rect expect;
    };
    // Boxes are worked out about the position (200, 200). Scaled: 100 * 2 = 200 wide, starting at
    // 200 - 0.5 * 200 = 100. Turned about the corner: the sprite reaches 100 right and 50 up, and
    // a clockwise quarter turn makes that 50 right and 100 down, hence {200, 100, 50, 100}.
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 175, 100, 50}},
        {"corner anchor", {0, 0}, 1, 1, 0, {200, 200, 100, 50}},
        {"scaled", {0.5f, 0.5f}, 2, 1, 0, {100, 175, 200, 50}},
        {"per-axis scale", {0.5f, 0.5f}, 0.5f, 2, 0, {175, 150, 50, 100}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 150, 50, 100}},
        {"quarter turn about the corner", {0, 0}, 1, 1, 90, {200, 100, 50, 100}},
        {"zero scale", {0.5f, 0.5f}, 0, 0, 0, {200, 200, 0, 0}},
    };
    for (const auto& c : cases) {
        auto* s = h->layer()->addChild(Sprite::create("a.png"));
        s->setPosition({200, 200});
        s->setAnchor(c.anchor);
        s->setScale(c.sx, c.sy);
        s->setRotation(c.rot);
        Rect b = s->boundingBox();
        EXPECT_NEAR(b.x, c.expect.x, 1e-3) << c.what;
        EXPECT_NEAR(b.y, c.expect.y, 1e-3) << c.what;
        EXPECT_NEAR(b.w, c.expect.w, 1e-3) << c.what;
        EXPECT_NEAR(b.h, c.expect.h, 1e-3) << c.what;
    }
    auto* z = h->layer()->addChild(Sprite::create("a.png"));
    z->setPosition({200, 200});
    z->setScale(0);
    // A box with no area holds no point, not even the node's own position.
    EXPECT_FALSE(z->boundingBox().contains({200, 200}));
}

TEST_F(NodesTest, PositiveRotationTurnsClockwiseOnScreen) {
    auto* s = h->layer()->addChild(Sprite::create("a.png"));
    s->setAnchor({0, 0});
    s->setPosition({0, 0});
    s->setRotation(90);
    // The right end of the sprite (100, 0) turns clockwise: with y up it ends below the origin.
    Vec2 p = s->toParent().apply({100, 0});
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, -100, 1e-3);
}

TEST_F(NodesTest, WorldBoxIncludesParentsAndIsEmptyUnderAZeroScaleParent) {
    auto* parent = h->layer()->addChild(std::make_unique<Node>());
    parent->setPosition({100, 100});
    parent->setScale(2);
    auto* s = parent->addChild(Sprite::create("b.png"));
    s->setPosition({10, 10});
    // In the parent the 40 x 40 sprite spans -10 to 30 about x = 10; doubled and moved by 100 that
    // is 80 to 160, so x and width are both 80.
    Rect w = s->worldBox();
    EXPECT_NEAR(w.x, 80, 1e-3);
    EXPECT_NEAR(w.w, 80, 1e-3);
    parent->setScale(0);
    EXPECT_TRUE(s->worldBox().empty());
}

TEST_F(NodesTest, ChangingTextureSetsContentSizeAndKeepsTheTextureRectangle) {
    auto* s = h->layer()->addChild(Sprite::create("a.png"));
    s->setTexture("big.png");
    EXPECT_EQ(s->imageName(), "big.png");
    EXPECT_EQ(s->contentSize(), (Size{200, 80}));
    // The size follows the new image, but the rectangle cut from the texture stays as a.png set
    // it.
    EXPECT_EQ(s->textureRect(), (Rect{0, 0, 100, 50}));
}

TEST_F(NodesTest, MissingImageGivesAnEmptySpriteAndOneLogLine) {
    auto* s = h->layer()->addChild(Sprite::create("nope.png"));
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
    h->layer()->addChild(Sprite::create("nope.png"));  // cached: no second line
    int lines = 0;
    // Each comparison adds 0 or 1, which counts the lines that mention the file.
    for (auto& e : h->events("log")) lines += e.data["line"].get<std::string>().find("nope.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(NodesTest, CleanupStopsActionsAndSchedulesOfTheWholeSubtree) {
    auto* parent = h->layer()->addChild(std::make_unique<Node>());
    auto* child = parent->addChild(Sprite::create("b.png"));
    int ticks = 0;
    parent->run(forever(moveBy({1, 0}, 0.1)));
    child->run(forever(rotateBy(10, 0.1)));
    child->schedule([&] { ++ticks; }, 0.2);
    // The 0.2 s schedule fires at 0.2 and 0.4 within this half second, giving two ticks.
    h->seconds(0.5);
    EXPECT_EQ(ticks, 2);
    parent->cleanup();
    // Taken after the cleanup: both actions repeat forever, so one that had survived would move or
    // turn its node during the next second.
    Vec2 p = parent->position();
    float r = child->rotation();
    h->seconds(1);
    EXPECT_EQ(parent->position(), p);
    EXPECT_EQ(child->rotation(), r);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(parent->runningActions() + child->runningActions(), 0);
}

TEST_F(NodesTest, RemovedNodeStaysAliveUntilTheEndOfTheFrame) {
    auto* s = h->layer()->addChild(Sprite::create("b.png"));
    bool ran = false;
    // The callback runs from the node's own action, so deleting the node on removal would destroy
    // state that is still in use here.
    s->run(call([&] {
        s->removeFromParent();
        // Still safe to touch: the node is kept until the frame ends.
        s->setPosition({1, 1});
        ran = true;
    }));
    h->frames(2);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(h->find("b.png").empty());
}

}  // namespace
}  // namespace eng::test
