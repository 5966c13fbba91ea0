// The director's redraw flag: set by every change that can alter the picture, left alone while
// nothing changes, so that a runtime can skip drawing identical frames.
#include <gtest/gtest.h>

#include "support.h"

namespace eng::test {
namespace {

struct NoDrawing : Renderer {
    void drawQuad(const Quad&) override {}
    void drawText(const TextRun&) override {}
    void fill(Color4f) override {}
};

const char* kBurst = R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>maxParticles</key><integer>10</integer><key>duration</key><real>0.2</real>
<key>particleLifespan</key><real>0.5</real><key>speed</key><real>100</real>
<key>textureFileName</key><string>a.png</string></dict></plist>)";

class Redraw : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.png("a.png", 20, 20);
        assets_.png("b.png", 20, 20);
        assets_.text("burst.plist", kBurst);
        // A full-canvas picture stored as its 98 x 38 part at (500, 300) from the top-left.
        assets_.png("eyes.png", 98, 38);
        assets_.text("trim.json", R"({"eyes.png": [1096, 640, 500, 300, 98, 38]})");
        h_ = std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return sceneOf(); }); },
                                       HarnessOptions{assets_.dir()});
        sprite_ = h_->layer()->addChild(Sprite::create("a.png"));
        label_ = h_->layer()->addChild(Label::create("hello", "font.ttf", 20));
        bar_ = h_->layer()->addChild(ProgressBar::create("a.png"));
        auto menu = Menu::create();
        item_ = menu->addItem(MenuItemImage::create("a.png", "b.png", nullptr));
        h_->layer()->addChild(std::move(menu));
        settle();
    }
    // A frame, then drawn: the picture is up to date.
    void settle() {
        h_->frames(1);
        director().draw(none_);
    }
    bool dirty() const { return director().needsRedraw(); }
    // A frame: whether it asked to be drawn. It is drawn then.
    bool frameChanged() {
        h_->frames(1);
        bool d = dirty();
        director().draw(none_);
        return d;
    }

    FakeAssets assets_;
    std::unique_ptr<Harness> h_;
    NoDrawing none_;
    Sprite* sprite_ = nullptr;
    Label* label_ = nullptr;
    ProgressBar* bar_ = nullptr;
    MenuItemImage* item_ = nullptr;
};

TEST_F(Redraw, EveryVisibleChangeAsksForAFrameAndAnUnchangedValueDoesNot) {
    struct Change {
        const char* what;
        std::function<void()> change, same;
    };
    const std::vector<Change> changes = {
        {"position", [&] { sprite_->setPosition({5, 5}); }, [&] { sprite_->setPosition(sprite_->position()); }},
        {"anchor", [&] { sprite_->setAnchor({0, 0}); }, [&] { sprite_->setAnchor(sprite_->anchor()); }},
        {"scale", [&] { sprite_->setScale(2); }, [&] { sprite_->setScale(sprite_->scaleX(), sprite_->scaleY()); }},
        {"scale y", [&] { sprite_->setScaleY(3); }, [&] { sprite_->setScaleY(sprite_->scaleY()); }},
        {"rotation", [&] { sprite_->setRotation(10); }, [&] { sprite_->setRotation(sprite_->rotation()); }},
        {"visibility", [&] { sprite_->setVisible(false); }, [&] { sprite_->setVisible(sprite_->visible()); }},
        {"opacity", [&] { sprite_->setOpacity(100); }, [&] { sprite_->setOpacity(sprite_->opacity()); }},
        {"colour", [&] { sprite_->setColor({1, 2, 3}); }, [&] { sprite_->setColor(sprite_->color()); }},
        {"z order", [&] { sprite_->setZ(4); }, [&] { sprite_->setZ(sprite_->z()); }},
        {"mirroring", [&] { sprite_->setFlippedX(true); }, [&] { sprite_->setFlippedX(sprite_->flippedX()); }},
        {"blend", [&] { sprite_->setBlend(Blend::Additive); }, [] {}},
        {"image", [&] { sprite_->setTexture("b.png"); }, [] {}},
        {"text", [&] { label_->setText("bye"); }, [&] { label_->setText(label_->text()); }},
        {"bar", [&] { bar_->setPercentage(40); }, [&] { bar_->setPercentage(bar_->percentage()); }},
        {"pressed", [&] { item_->setPressed(true); }, [&] { item_->setPressed(item_->pressed()); }},
        {"enabled", [&] { item_->setEnabled(false); }, [&] { item_->setEnabled(item_->enabled()); }},
        {"added", [&] { h_->layer()->addChild(Sprite::create("a.png")); }, [] {}},
        {"removed", [&] { h_->layer()->children().back()->removeFromParent(); }, [] {}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        sprite_->setVisible(true);  // a hidden sprite's changes change nothing
        settle();
        c.same();
        EXPECT_FALSE(dirty());
        c.change();
        EXPECT_TRUE(dirty());
        settle();
        EXPECT_FALSE(dirty());
    }
}

TEST_F(Redraw, RunningActionsAndLiveParticlesAskForEveryFrameUntilTheyAreDone) {
    sprite_->run(moveBy({10, 0}, 0.5));
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(frameChanged()) << "frame " << i;
    EXPECT_FALSE(frameChanged());

    // Emits for 0.2 s, each particle lives 0.5 s: nothing moves after 0.7 s.
    auto* e = h_->layer()->addChild(ParticleEmitter::create("burst.plist"));
    ASSERT_TRUE(e->loaded());
    int frames = 0;
    while (frameChanged() && frames < 120) ++frames;
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 46);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(Redraw, SceneChangesAndTransitionsAskForFrames) {
    director().pushScene(sceneOf());
    EXPECT_TRUE(frameChanged());
    director().popScene();
    EXPECT_TRUE(frameChanged());
    EXPECT_FALSE(frameChanged());
    director().replaceScene(sceneOf(), Transition::Fade, 0.5);
    // The request takes effect at the end of the next frame; the fade runs 30 frames from there.
    for (int i = 0; i < 31; ++i) EXPECT_TRUE(frameChanged()) << "frame " << i;
    EXPECT_FALSE(director().inTransition());
    EXPECT_FALSE(frameChanged());
    director().setViewSize(500, 300);
    EXPECT_TRUE(dirty());
}

// A renderer that keeps its picture: notes the areas it is limited to and the quads drawn in them.
struct KeepingRenderer : NoDrawing {
    bool keepsPicture() const override { return true; }
    void limitTo(const Rect* area) override {
        partial = true;
        if (area) areas.push_back(*area);
    }
    void drawQuad(const Quad&) override { ++quads; }
    void reset() { partial = false, areas.clear(), quads = 0; }
    bool partial = false;
    std::vector<Rect> areas;
    int quads = 0;
};

bool holds(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// A change over most of the picture draws it whole (cheaper than limiting every quad to an area);
// one over half of it or less stays limited to its area.
TEST_F(Redraw, AChangeOverMostOfThePictureDrawsItWhole) {
    struct Case {
        const char* what;
        uint32_t w, h;  // the moving picture's size
        bool whole;
    };
    const Size design = director().designSize();
    const Case cases[] = {
        {"a small picture", 20, 20, false},
        {"half of the picture", uint32_t(design.w * 0.7f), uint32_t(design.h * 0.7f), false},
        {"six sevenths of it", uint32_t(design.w * 0.93f), uint32_t(design.h * 0.93f), true},
    };
    KeepingRenderer keep;
    auto drawn = [&] {
        keep.reset();
        h_->frames(1);
        director().draw(keep);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string image = "moving-" + std::to_string(c.w) + ".png";
        assets_.png(image, c.w, c.h);
        Sprite* s = h_->layer()->addChild(Sprite::create(image));
        s->setPosition({design.w / 2, design.h / 2});
        drawn();
        s->setPosition({design.w / 2 + 4, design.h / 2});
        drawn();
        EXPECT_EQ(keep.partial, !c.whole);
        s->removeFromParent();
        drawn();
    }
}

TEST_F(Redraw, OnlyTheOldAndNewPlacesOfAChangeAreDrawnAgain) {
    KeepingRenderer keep;
    auto drawn = [&] {
        keep.reset();
        h_->frames(1);
        director().draw(keep);
    };
    // The other nodes sit far away from the sprite (20 x 20 about its position).
    label_->setPosition({900, 600});
    bar_->setPosition({900, 100});
    item_->setPosition({100, 600});
    sprite_->setPosition({300, 300});
    drawn();
    sprite_->setPosition({310, 300});
    drawn();
    ASSERT_TRUE(keep.partial);
    ASSERT_EQ(keep.areas.size(), 1u);  // the two places overlap: one area
    EXPECT_TRUE(holds(keep.areas[0], {290, 290, 20, 20}));
    EXPECT_TRUE(holds(keep.areas[0], {300, 290, 20, 20}));
    EXPECT_LT(keep.areas[0].w * keep.areas[0].h, 40 * 30);
    EXPECT_EQ(keep.quads, 1);  // only the sprite meets it

    // Hidden: its old place; nothing changed: no area at all; a far change: its own area.
    sprite_->setVisible(false);
    drawn();
    ASSERT_EQ(keep.areas.size(), 1u);
    EXPECT_TRUE(holds(keep.areas[0], {300, 290, 20, 20}));
    EXPECT_EQ(keep.quads, 0);
    drawn();
    EXPECT_TRUE(keep.partial);
    EXPECT_TRUE(keep.areas.empty());
    sprite_->setVisible(true);
    item_->removeFromParent();
    drawn();
    EXPECT_EQ(keep.areas.size(), 2u);

    // A scene change, a new view size: the whole picture.
    director().pushScene(sceneOf());
    drawn();
    EXPECT_FALSE(keep.partial);
    director().setViewSize(500, 300);
    drawn();
    EXPECT_FALSE(keep.partial);
}

// What does not show changes nothing on screen: a hidden node, or one under a hidden parent, that
// runs for ever asks for no frame, and is drawn again as soon as it shows.
TEST_F(Redraw, HiddenNodesWithActionsChangeNothing) {
    auto* parent = h_->layer()->addChild(std::make_unique<Node>());
    auto* child = parent->addChild(Sprite::create("a.png"));
    child->run(forever(seq(rotateTo(10, 0.5), rotateTo(-10, 0.5))));
    auto* alone = h_->layer()->addChild(Sprite::create("b.png"));
    alone->run(forever(seq(scaleTo(1.2f, 0.3f), scaleTo(1, 0.3f))));
    alone->setVisible(false);
    parent->setVisible(false);
    EXPECT_TRUE(frameChanged());  // hiding them
    for (int i = 0; i < 60; ++i) ASSERT_FALSE(frameChanged()) << "frame " << i;
    child->setPosition({40, 40});  // hidden by its parent: still nothing to draw
    EXPECT_FALSE(frameChanged());
    parent->setVisible(true);
    EXPECT_TRUE(frameChanged());
    EXPECT_TRUE(frameChanged());  // its child swings in sight
    parent->setVisible(false);
    alone->setVisible(true);
    EXPECT_TRUE(frameChanged());
    EXPECT_TRUE(frameChanged());
}

// A trimmed full-canvas picture that changes is drawn again over its stored part, not its canvas.
TEST_F(Redraw, ATrimmedPictureChangesOnlyItsStoredPart) {
    KeepingRenderer keep;
    auto* eyes = h_->layer()->addChild(Sprite::create("eyes.png"));
    eyes->setPosition({548, 320});
    keep.reset();
    h_->frames(1);
    director().draw(keep);
    eyes->setOpacity(100);
    keep.reset();
    h_->frames(1);
    director().draw(keep);
    ASSERT_TRUE(keep.partial);
    ASSERT_EQ(keep.areas.size(), 1u);
    // The stored part: x 500..598, y (bottom-up) 640 - 338 .. 640 - 300, with the margin for rounding.
    EXPECT_TRUE(holds(keep.areas[0], {500, 302, 98, 38}));
    EXPECT_LT(keep.areas[0].w * keep.areas[0].h, 110 * 50);
}

}  // namespace
}  // namespace eng::test
