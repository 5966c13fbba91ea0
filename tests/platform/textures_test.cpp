// Textures on SDL's software renderer: pictures without transparency drawn unblended, trimmed image
// files drawn exactly as their full pictures, images released when no scene uses them, and images
// decoded ahead of their first frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "tests/platform/offscreen_support.h"

namespace eng::test {
namespace {

void savePng(SDL_Surface* s, const std::string& path) { ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError(); }

SDL_Surface* rgba(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

void fill(SDL_Surface* s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue, Uint8 a) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, red, green, blue, a));
}

class Textures : public OffscreenTest {
protected:
    void SetUp() override {
        const std::string dir = assets_.dir();
        SDL_Surface* s = rgba(20, 10);
        fill(s, {0, 0, 20, 10}, 255, 0, 0, 255);
        savePng(s, dir + "/opaque.png");  // has an alpha channel, but no pixel uses it
        fill(s, {0, 0, 20, 10}, 255, 0, 0, 128);
        savePng(s, dir + "/glass.png");
        SDL_FreeSurface(s);
        s = rgba(20, 10);
        fill(s, {0, 0, 20, 10}, 0, 0, 255, 255);
        savePng(s, dir + "/blue.png");
        SDL_FreeSurface(s);

        // A 60 x 40 picture, transparent but for a two-coloured patch that is itself partly
        // translucent; "trimmed.png" stores only the patch and one clear pixel around it.
        SDL_Surface* full = rgba(60, 40);
        fill(full, {0, 0, 60, 40}, 0, 0, 0, 0);
        fill(full, {13, 9, 12, 14}, 255, 200, 0, 255);
        fill(full, {19, 9, 6, 14}, 0, 160, 255, 255);
        fill(full, {13, 18, 12, 3}, 255, 255, 255, 100);
        savePng(full, dir + "/whole.png");
        SDL_Surface* part = rgba(14, 16);
        SDL_Rect src{12, 8, 14, 16};
        SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(full, &src, part, nullptr);
        savePng(part, dir + "/trimmed.png");
        SDL_FreeSurface(part);
        SDL_FreeSurface(full);
        assets_.text("trim.json", R"({"trimmed.png": [60, 40, 12, 8, 14, 16], "bad.png": [10, 10, 5, 5, 9, 9]})");
        assets_.png("bad.png", 9, 9);
        std::error_code ec;
        std::filesystem::copy_file(resourcesDir() + "/f_MarkerFelt.ttf", dir + "/font.ttf", ec);
    }

    SDL_Color color(float x, float y) const {
        SDL_Color c{};
        SDL_GetRGB(pixel(int(x), int(640 - y)), off_->surface()->format, &c.r, &c.g, &c.b);
        return c;
    }
};

// Whatever the blend mode chosen, what shows through must be what a blend would show.
TEST_F(Textures, OnlyFullyOpaqueDrawsCoverWhatIsBeneath) {
    start([](TestLayer& l) {
        for (float x : {100.f, 200.f, 300.f, 400.f}) add(l, "blue.png", {x, 100});
        add(l, "opaque.png", {100, 100}, 1);
        add(l, "glass.png", {200, 100}, 1);
        add(l, "opaque.png", {300, 100}, 1)->setOpacity(128);
        add(l, "opaque.png", {400, 100}, 1)->setColor({0, 255, 0});
    });
    draw();
    struct Case {
        float x;
        int r, g, b;
    } cases[] = {{100, 255, 0, 0}, {200, 128, 0, 127}, {300, 128, 0, 127}, {400, 0, 0, 0}};
    for (const auto& c : cases) {
        SDL_Color got = color(c.x, 100);
        EXPECT_NEAR(got.r, c.r, 3) << "at x " << c.x;
        EXPECT_NEAR(got.g, c.g, 3) << "at x " << c.x;
        EXPECT_NEAR(got.b, c.b, 3) << "at x " << c.x;
    }
    EXPECT_TRUE(off_->renderer().opaque(*static_cast<Sprite*>(h_->top("opaque.png"))->texture()));
    EXPECT_FALSE(off_->renderer().opaque(*static_cast<Sprite*>(h_->top("glass.png"))->texture()));
}

TEST_F(Textures, TrimmedFileKeepsTheFullPicturesSizeAndLooksTheSame) {
    // Pairs of the full and the trimmed picture under the same transform, side by side.
    struct Case {
        const char* what;
        std::function<void(Node&)> set;
    };
    const Case cases[] = {
        {"plain", [](Node&) {}},
        {"scaled", [](Node& n) { n.setScale(2.5f, 1.5f); }},
        {"mirrored", [](Node& n) { static_cast<Sprite&>(n).setFlippedX(true); }},
        {"negative scale", [](Node& n) { n.setScale(-1, 2); }},
        {"rotated", [](Node& n) { n.setRotation(30); }},
        {"anchored at a corner", [](Node& n) { n.setAnchor({0, 0}); }},
        {"translucent", [](Node& n) { n.setOpacity(120); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start([&](TestLayer& l) {
            c.set(*add(l, "whole.png", {300, 300}));
            c.set(*add(l, "trimmed.png", {800, 300}));
        });
        auto* whole = static_cast<Sprite*>(h_->top("whole.png"));
        auto* trimmed = static_cast<Sprite*>(h_->top("trimmed.png"));
        EXPECT_EQ(trimmed->contentSize(), (Size{60, 40}));
        Rect a = whole->boundingBox(), b = trimmed->boundingBox();
        EXPECT_EQ(b.x - a.x, 500);
        EXPECT_EQ(b.y, a.y);
        EXPECT_FLOAT_EQ(b.w, a.w);
        EXPECT_FLOAT_EQ(b.h, a.h);
        draw();
        int differ = 0, painted = 0;
        for (int y = 240; y < 400; ++y)
            for (int x = 150; x < 450; ++x) {
                differ += pixel(x, y) != pixel(x + 500, y);
                painted += (pixel(x, y) & 0xFFFFFF) != 0;
            }
        EXPECT_GT(painted, 100);
        // A turned copy of the smaller file is turned about its own centre, so its texels land a
        // fraction of a pixel from the full picture's and may show the neighbouring texel along
        // colour edges (here a quarter of the small patch's pixels lie on one); upright copies match.
        EXPECT_LE(differ, std::strcmp(c.what, "rotated") == 0 ? painted / 4 : 0);
    }
}

TEST_F(Textures, BarOverATrimmedFileShowsTheSameShare) {
    start([](TestLayer& l) {
        for (auto [name, x] : {std::pair{"whole.png", 100.f}, std::pair{"trimmed.png", 600.f}}) {
            for (float p : {10.f, 30.f, 45.f, 100.f}) {
                auto bar = ProgressBar::create(name);
                bar->setPosition({x, p * 5});
                bar->setPercentage(p);
                l.addChild(std::move(bar));
            }
        }
    });
    draw();
    int differ = 0, painted = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 100; x < 200; ++x) {
            differ += pixel(x, y) != pixel(x + 500, y);
            painted += (pixel(x, y) & 0xFFFFFF) != 0;
        }
    EXPECT_GT(painted, 100);
    EXPECT_EQ(differ, 0);
}

TEST_F(Textures, EntryThatDoesNotFitItsFileIsIgnored) {
    start([](TestLayer& l) { add(l, "bad.png", {100, 100}); });
    EXPECT_EQ(static_cast<Sprite*>(h_->top("bad.png"))->contentSize(), (Size{9, 9}));
}

TEST_F(Textures, ImagesNoSceneUsesAreReleased) {
    Sprite* glass = nullptr;
    start([&](TestLayer& l) {
        add(l, "blue.png", {100, 100});
        glass = add(l, "glass.png", {200, 100});
        add(l, "glass.png", {300, 100});
    });
    draw();
    EXPECT_EQ(off_->renderer().texturesLoaded(), 2u);
    glass->removeFromParent();
    h_->frames(1);
    draw();
    EXPECT_EQ(off_->renderer().texturesLoaded(), 2u) << "the other sprite still shows it";
    h_->top("glass.png")->removeFromParent();
    h_->frames(1);
    EXPECT_EQ(textures().size(), 1u);
    draw();
    EXPECT_EQ(off_->renderer().texturesLoaded(), 1u);
    // Shown again, it is read again.
    h_->layer()->addChild(Sprite::create("glass.png"));
    draw();
    EXPECT_EQ(off_->renderer().texturesLoaded(), 2u);
}

TEST_F(Textures, TextsNotDrawnForTwoSecondsAreReleased) {
    Label* counter = nullptr;
    start([&](TestLayer& l) {
        l.addChild(Label::create("still", "font.ttf", 30))->setPosition({200, 200});
        counter = l.addChild(Label::create("1", "font.ttf", 30));
        counter->setPosition({400, 200});
    });
    draw();
    EXPECT_EQ(off_->renderer().textsLoaded(), 2u);
    counter->setText("2");
    draw();
    EXPECT_EQ(off_->renderer().textsLoaded(), 3u);
    for (int i = 0; i < 119; ++i) draw();  // "1" was last drawn 120 frames ago
    EXPECT_EQ(off_->renderer().textsLoaded(), 3u);
    draw();
    EXPECT_EQ(off_->renderer().textsLoaded(), 2u) << "\"1\" is gone, what is shown stays";
}

TEST_F(Textures, PreloadedImagesAreDecodedBeforeTheirFirstFrameAndHeldByTheirReferences) {
    start([](TestLayer& l) { add(l, "blue.png", {100, 100}); });
    draw();
    off_->renderer().decodeQueued(1000);
    ASSERT_EQ(off_->renderer().texturesLoaded(), 1u);

    auto held = textures().preload({"opaque.png", "glass.png", "missing.png"});
    EXPECT_EQ(off_->renderer().decodeQueued(1000), 2) << "the missing image is not tried";
    EXPECT_EQ(off_->renderer().texturesLoaded(), 3u);
    EXPECT_EQ(off_->renderer().decodeQueued(1000), 0) << "each image once";
    EXPECT_TRUE(off_->renderer().opaque(*held[0]));

    // A spent budget decodes nothing now and leaves the rest for later.
    auto more = textures().preload({"whole.png", "trimmed.png"});
    EXPECT_EQ(off_->renderer().decodeQueued(0), 0);
    EXPECT_EQ(off_->renderer().decodeQueued(1000), 2);

    held.clear();
    more.clear();
    draw();
    EXPECT_EQ(off_->renderer().texturesLoaded(), 1u);
}

}  // namespace
}  // namespace eng::test
