// Drawing through SDL's software renderer: placement with the exact-fit stretch, the full sprite
// transform, mirroring, opacity and colour, z order, blend modes, labels, bars, fade and page turn.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "tests/platform/offscreen_support.h"

namespace eng::test {
namespace {

struct Rgb {
    int r, g, b;
};

// Solid images, and one whose left half is red and right half blue (to see mirroring).
void writeImages(const std::string& dir) {
    auto save = [&](const char* name, int w, int h, auto paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        paint(s);
        ASSERT_EQ(IMG_SavePNG(s, (dir + "/" + name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    };
    auto solid = [](Uint8 r, Uint8 g, Uint8 b) {
        return [=](SDL_Surface* s) { SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255)); };
    };
    save("red.png", 20, 10, solid(255, 0, 0));
    save("blue.png", 20, 10, solid(0, 0, 255));
    save("white.png", 20, 10, solid(255, 255, 255));
    // Colours a level apart from texel to texel, and which way it lies shows in them.
    save("shades.png", 40, 30, [](SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Rect px{x, y, 1, 1};
                SDL_FillRect(s, &px, SDL_MapRGBA(s->format, Uint8(100 + x), Uint8(100 + y), 128, 255));
            }
    });
    // Every alpha from 0 to 255 over changing colours (to compare blends).
    save("alphas.png", 256, 8, [](SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Rect px{x, y, 1, 1};
                SDL_FillRect(s, &px, SDL_MapRGBA(s->format, Uint8(x * 7 + y), Uint8(255 - x), Uint8(y * 30), Uint8(x)));
            }
    });
    // Runs of opaque, clear and half-clear pixels side by side.
    save("runs.png", 24, 6, [](SDL_Surface* s) {
        for (int x = 0; x < s->w; ++x) {
            SDL_Rect col{x, 0, 1, s->h};
            const Uint8 a = x < 9 ? 255 : x < 14 ? 0 : x < 18 ? 128 : 255;
            SDL_FillRect(s, &col, SDL_MapRGBA(s->format, Uint8(10 * x), 200, Uint8(255 - 10 * x), a));
        }
    });
    save("halves.png", 20, 10, [](SDL_Surface* s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        SDL_Rect left{0, 0, 10, 10};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    });
    std::error_code ec;
    std::filesystem::copy_file(resourcesDir() + "/f_MarkerFelt.ttf", dir + "/font.ttf", ec);
}

class Drawing : public OffscreenTest {
protected:
    void SetUp() override { writeImages(assets_.dir()); }

    using OffscreenTest::draw;
    // Runs a scene built by the function and draws it once on a surface of the given size.
    void draw(const std::function<void(TestLayer&)>& build, int w = 1096, int h = 640) {
        start(build, w, h);
        draw();
    }
    // The colour at a design point (origin bottom-left), on the picture kept in proportion.
    Rgb at(float x, float y) const {
        SDL_Surface* s = off_->surface();
        const Rect p = Director::fitPicture({1096, 640}, {float(s->w), float(s->h)});
        Uint8 r, g, b;
        SDL_GetRGB(pixel(int(p.x + x * p.w / 1096.f), int(p.y + (640 - y) * p.h / 640.f)), s->format, &r, &g, &b);
        return {r, g, b};
    }
    void expectColor(float x, float y, Rgb want, int tolerance = 8) const {
        Rgb got = at(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }
};

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

// The picture keeps its proportions on any output: at the design size, at twice as wide and half
// as tall (bars beside it), at 4:3 (bars above and below) and at a phone's 19.5:9.
TEST_F(Drawing, SpritePlacementScaleAndProportions) {
    auto build = [](TestLayer& l) {
        add(l, "red.png", {100, 100});
        add(l, "blue.png", {500, 300})->setScale(3, 2);
    };
    for (auto [w, h] : {std::pair{1096, 640}, std::pair{2192, 320}, std::pair{1024, 768}, std::pair{1560, 720}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        draw(build, w, h);
        off_->renderer().end();
        expectColor(100, 100, kRed);
        expectColor(92, 97, kRed);
        expectColor(112, 100, kBlack);
        expectColor(100, 107, kBlack);
        expectColor(528, 309, kBlue);  // 60 x 20 around (500, 300)
        expectColor(533, 300, kBlack);
        expectColor(500, 312, kBlack);
    }
    EXPECT_EQ(off_->renderer().texturesLoaded(), 2u);
}

TEST_F(Drawing, RotationFollowsTheParentChain) {
    draw([](TestLayer& l) {
        auto parent = std::make_unique<Node>();
        parent->setPosition({300, 300});
        parent->setRotation(45);
        Node* p = l.addChild(std::move(parent));
        auto s = Sprite::create("red.png");
        s->setRotation(45);  // 90 degrees clockwise in all: 10 wide, 20 tall
        s->setPosition({0, 0});
        p->addChild(std::move(s));
    });
    expectColor(300, 308, kRed);
    expectColor(300, 292, kRed);
    expectColor(308, 300, kBlack);
    expectColor(292, 300, kBlack);
}

// Turned rectangles are rotated copies on the software renderer, each made once at an angle (to a
// quarter degree) and a size (to 1/256), kept, and put at the whole pixel nearest the sprite's
// centre. They show what
// the textured triangles of any quad show, on the test's own shades and on a picture of the game's
// (the home screen's play button, which swings and pulses): a pixel counts as the same when it is
// within two colour levels (the blends' rounding on translucent pixels) of the triangles' pixel
// there or beside it (the two round texel and edge positions either way). Every pixel of the
// shades is the same but for a corner's tip now and then (at most one in 10,000 of the sprite's
// box). On the game's picture, whose outline is dark against bright in one texel, the two pick
// neighbouring texels along it here and there: at most one pixel in 80 of its box differs, as it
// does between SDL's own nearest rotated copy and the triangles. So orientation, mirroring, colour
// and blending all agree, and an opaque picture's turned corners leave what is beneath alone.
TEST_F(Drawing, RotatedCopiesDrawWhatTrianglesDraw) {
    // The triangles sample as the turned copies do (a window asks for smooth scaling of upright copies).
    const std::string quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY) ? SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY) : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    struct Restore {
        std::string q;
        ~Restore() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, q.empty() ? nullptr : q.c_str()); }
    } restore{quality};
    std::error_code ec;
    std::filesystem::copy_file(resourcesDir() + "/sh_btn_play.png", assets_.dir() + "/play.png", ec);
    struct Case {
        const char* what;
        const char* image;
        float rotation, sx, sy;
        bool flipped;
        int opacity;
        Blend blend;
        int share;  // at most one pixel in this many of the box may differ
    };
    const std::vector<Case> cases = {
        {"turned", "shades.png", 20, 3, 3, false, 255, Blend::Alpha, 10000},
        {"quarter turn, scaled", "shades.png", 90, 6, 4.5f, false, 255, Blend::Alpha, 10000},
        {"mirrored, turned back", "shades.png", -135, 5.1f, 2.4f, true, 255, Blend::Alpha, 10000},
        {"mirrored by scale", "shades.png", 33, -3.6f, 3, false, 255, Blend::Alpha, 10000},
        {"upside down by scale", "shades.png", 10, 3, -6, false, 255, Blend::Alpha, 10000},
        {"translucent", "shades.png", 45, 4.5f, 4.5f, false, 128, Blend::Alpha, 10000},
        {"additive", "shades.png", 60, 3, 3, false, 255, Blend::Additive, 10000},
        {"game picture swung", "play.png", 7.3f, 0.95f, 0.95f, false, 255, Blend::Alpha, 80},
        {"game picture swung back, smaller", "play.png", -10, 0.9f, 0.9f, false, 255, Blend::Alpha, 80},
        {"game picture fading, mirrored", "play.png", 3.6f, 0.93f, 0.97f, true, 160, Blend::Alpha, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Uint32> triangles;
        Rect box;
        for (bool rotated : {false, true}) {
            start([&](TestLayer& l) {
                add(l, "halves.png", {300, 300})->setScale(40);  // beneath, covering the sprite's box
                Sprite* s = add(l, c.image, {300.5f, 299.5f});
                s->setRotation(c.rotation);
                s->setScale(c.sx, c.sy);
                s->setFlippedX(c.flipped);
                s->setOpacity(c.opacity);
                s->setBlend(c.blend);
                box = s->worldBox();
            });
            off_->renderer().setRotatedCopies(rotated);
            std::vector<sdl::SdlCall> calls;
            off_->renderer().setCallLog(&calls);
            draw();
            off_->renderer().setCallLog(nullptr);
            ASSERT_EQ(calls.back().kind, rotated ? sdl::SdlCall::Copy : sdl::SdlCall::Geometry);
            SDL_Surface* out = off_->surface();
            const Uint32* px = static_cast<const Uint32*>(out->pixels);
            if (!rotated) {
                triangles.assign(px, px + out->w * out->h);
                continue;
            }
            auto near = [](Uint32 a, Uint32 b) {
                for (int sh = 0; sh < 24; sh += 8)
                    if (std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)) > 2) return false;
                return true;
            };
            int off = 0, pixels = 0;
            for (int y = int(640 - box.y - box.h) - 1; y <= int(640 - box.y) + 1; ++y)
                for (int x = int(box.x) - 1; x <= int(box.x + box.w) + 1; ++x) {
                    ++pixels;
                    bool found = false;
                    for (int dy = -1; dy <= 1 && !found; ++dy)
                        for (int dx = -1; dx <= 1 && !found; ++dx)
                            found = near(px[y * out->w + x], triangles[(y + dy) * out->w + x + dx]);
                    if (!found) ++off;
                }
            EXPECT_LE(off, pixels / c.share) << off << " of " << pixels;
        }
    }
}

// A turned or scaled picture is made once per angle and size and drawn again from the copy kept;
// the copies of an image go with it, and the copies held stay within their budget.
TEST_F(Drawing, TurnedAndScaledCopiesAreKept) {
    Sprite* s = nullptr;
    draw([&](TestLayer& l) {
        s = add(l, "shades.png", {300, 300});
        s->setRotation(10);
    });
    const sdl::KeptCopies* kept = off_->renderer().keptCopies();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->made(), 1);
    // The same angle to a quarter degree, anywhere: drawn from the copy.
    for (float angle : {10.f, 10.05f, 10.f}) {
        s->setRotation(angle);
        s->setPosition({300 + angle, 300.3f});
        draw();
    }
    s->setPosition({300, 300});
    draw();
    EXPECT_EQ(kept->made(), 1);
    const Rgb turned = at(300, 300);
    s->setRotation(11);
    draw();
    EXPECT_EQ(kept->made(), 2);
    s->setRotation(0);
    s->setScale(2.5f);
    draw();
    draw();
    EXPECT_EQ(kept->made(), 3);
    EXPECT_EQ(kept->size(), 3u);
    // Without the copies the same picture (within the scaling's rounding).
    s->setRotation(10);
    s->setScale(1);
    off_->renderer().setKeptCopies(false);
    draw();
    EXPECT_NEAR(at(300, 300).r, turned.r, 1);
    EXPECT_NEAR(at(300, 300).g, turned.g, 1);
    // The image's copies are dropped with it.
    s->removeFromParent();
    h_->frames(1);
    off_->renderer().begin();
    EXPECT_EQ(kept->size(), 0u);
    EXPECT_EQ(kept->bytes(), 0u);

    // Past the budget the copies drawn longest ago go, never one drawn in the frame.
    SDL_Renderer* r = off_->renderer().sdl();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 10, 10);
    ASSERT_NE(tex, nullptr);
    sdl::KeptCopies copies(r, SDL_PIXELFORMAT_ARGB8888, 4 * 40 * 40 * 4);  // four 40 x 40 copies
    const SDL_Rect all{0, 0, 10, 10};
    for (int w = 31; w <= 40; ++w) {
        copies.nextFrame();
        ASSERT_NE(copies.scaled(tex, all, w, 40, SDL_FLIP_NONE), nullptr);
        EXPECT_LE(copies.bytes(), size_t(4 * 40 * 40 * 4));
    }
    EXPECT_EQ(copies.made(), 10);
    copies.nextFrame();
    ASSERT_NE(copies.scaled(tex, all, 40, 40, SDL_FLIP_NONE), nullptr);  // the newest is still kept
    ASSERT_NE(copies.scaled(tex, all, 31, 40, SDL_FLIP_NONE), nullptr);  // the oldest was not
    EXPECT_EQ(copies.made(), 11);
    copies.forget(tex);
    EXPECT_EQ(copies.size(), 0u);
    SDL_DestroyTexture(tex);
}

// Blended copies the renderer blends itself, four pixels at a time, into a window's kind of surface
// (no alpha of its own) come out exactly as SDL's own blend draws them: at every alpha, over light
// and dark, cut by a clip, at an odd width and place, and from a kept turned copy.
TEST_F(Drawing, BlendingStraightIntoTheOutputDrawsWhatSdlDraws) {
    start([](TestLayer& l) {
        add(l, "halves.png", {300, 300})->setScale(40);
        add(l, "alphas.png", {301, 303});
        add(l, "alphas.png", {290, 320})->setRotation(30);
        add(l, "runs.png", {305, 290});
        add(l, "runs.png", {250, 280})->setScale(3);
    });
    std::vector<Uint32> pictures[2];
    for (bool direct : {true, false}) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1096, 640, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* sr = SDL_CreateSoftwareRenderer(out);
        ASSERT_NE(sr, nullptr);
        {
            sdl::SdlRenderer r(sr, *fonts_, SDL_PIXELFORMAT_RGB888);
            r.setOutputSurface(out);
            r.setDirectBlend(direct);
            r.begin();
            director().draw(r);
            r.end();
            Rect part{200, 250, 187, 101};
            r.limitTo(&part);
            director().markDirty();
            director().draw(r);
            r.limitTo(nullptr);
            r.end();
            SDL_RenderFlush(sr);
        }
        for (int y = 0; y < out->h; ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x) pictures[direct].push_back(row[x] & 0xffffff);
        }
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(out);
    }
    int differ = 0, blended = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i) {
        differ += pictures[0][i] != pictures[1][i];
        blended += pictures[1][i] != pictures[1][0];
    }
    EXPECT_GT(blended, 256 * 8);
    EXPECT_EQ(differ, 0);
}

// With a picture kept from frame to frame, the nodes beneath the first that moves are drawn once
// into a copy and each changed part is filled from it: every frame must still be the whole picture,
// a still node above the moving one stays on top, and a change to a still node beneath stops the
// copy serving until it is made again. On an output with alpha (a screenshot's) and on one without
// (a window's, blended straight into).
TEST_F(Drawing, StillLayersAreFilledFromACopyUntilOneChanges) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Sprite *halves = nullptr, *moving = nullptr, *runs = nullptr;
        start([&](TestLayer& l) {
            add(l, "shades.png", {548, 320})->setScale(30);  // scaled: a clip may not cut it cleanly
            halves = add(l, "halves.png", {300, 300});
            halves->setScale(4);
            moving = add(l, "red.png", {200, 300}, 1);
            runs = add(l, "runs.png", {600, 200}, 1);
            runs->setScale(2);
            add(l, "blue.png", {330, 300}, 2)->setOpacity(200);
        });
        struct Output {
            SDL_Surface* surface = nullptr;
            SDL_Renderer* sdl = nullptr;
            std::unique_ptr<sdl::SdlRenderer> r;
        } out[2];  // drawn in parts, drawn whole
        for (Output& o : out) {
            o.surface = SDL_CreateRGBSurfaceWithFormat(0, 1096, 640, 32, format);
            o.sdl = SDL_CreateSoftwareRenderer(o.surface);
            ASSERT_NE(o.sdl, nullptr);
            o.r = std::make_unique<sdl::SdlRenderer>(o.sdl, *fonts_, format);
            o.r->setOutputSurface(o.surface);
        }
        out[0].r->setKeepsPicture(true);
        std::vector<size_t> fromStill;
        for (int f = 0; f < 40; ++f) {
            h_->frames(1);
            moving->setPosition({200.f + 5.f * float(f), 300});
            runs->setPosition({600.f + 3.f * float(f), 200.f + 2.f * float(f)});
            if (f == 20) halves->setColor({0, 255, 0});
            for (Output& o : out) {
                o.r->begin();
                director().draw(*o.r);
                if (&o == &out[0]) fromStill.push_back(director().nodesDrawnFromStill());
                o.r->end();
                SDL_RenderFlush(o.sdl);
            }
            SDL_Surface *a = out[0].surface, *b = out[1].surface;
            int differ = 0;
            for (int y = 0; y < a->h; ++y)
                differ += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                                      static_cast<Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0;
            ASSERT_EQ(differ, 0) << "frame " << f << ": rows that differ from the whole picture";
            if (f == 26) {
                // The moving sprite passes beneath the translucent blue one: blue over red.
                Uint8 r, g, bl;
                SDL_GetRGB(static_cast<const Uint32*>(a->pixels)[340 * (a->pitch / 4) + 330], a->format, &r, &g, &bl);
                EXPECT_GT(bl, 150);
                EXPECT_GT(r, 20);
                EXPECT_LT(r, 100);
            }
        }
        // Made after the first frames, serving until the change beneath at frame 20, made again after.
        EXPECT_EQ(fromStill[0], 0u);
        for (int f : {5, 10, 19, 30, 39}) EXPECT_GT(fromStill[size_t(f)], 0u) << "frame " << f;
        EXPECT_EQ(fromStill[20], 0u);
        for (Output& o : out) {
            o.r.reset();
            SDL_DestroyRenderer(o.sdl);
            SDL_FreeSurface(o.surface);
        }
    }
}

TEST_F(Drawing, MirroringFlipsTheImage) {
    draw([](TestLayer& l) {
        add(l, "halves.png", {100, 100});
        add(l, "halves.png", {300, 100})->setFlippedX(true);
        add(l, "halves.png", {500, 100})->setScaleX(-1);
    });
    expectColor(95, 100, kRed);
    expectColor(105, 100, kBlue);
    expectColor(295, 100, kBlue);
    expectColor(305, 100, kRed);
    expectColor(495, 100, kBlue);
    expectColor(505, 100, kRed);
}

TEST_F(Drawing, OpacityColourAndZOrder) {
    draw([](TestLayer& l) {
        add(l, "red.png", {100, 100})->setOpacity(128);
        add(l, "white.png", {200, 100})->setColor({0, 255, 0});
        add(l, "blue.png", {305, 100}, 2);
        add(l, "red.png", {295, 100}, 1);  // added later but lower z: beneath the blue one
        auto parent = std::make_unique<Node>();
        parent->setOpacity(128);
        Node* p = l.addChild(std::move(parent));
        auto s = Sprite::create("white.png");
        s->setPosition({400, 100});
        p->addChild(std::move(s));
    });
    expectColor(100, 100, {128, 0, 0});
    expectColor(200, 100, {0, 255, 0});
    expectColor(300, 100, kBlue);
    expectColor(290, 100, kRed);
    expectColor(400, 100, {128, 128, 128});
}

TEST_F(Drawing, AdditiveBlendAddsToWhatIsBeneath) {
    draw([](TestLayer& l) {
        add(l, "blue.png", {100, 100});
        add(l, "red.png", {100, 100}, 1)->setBlend(Blend::Additive);
        add(l, "blue.png", {200, 100});
        add(l, "red.png", {200, 100}, 1);
    });
    expectColor(100, 100, {255, 0, 255});
    expectColor(200, 100, kRed);
}

TEST_F(Drawing, LabelsAndBars) {
    Label* label = nullptr;
    draw([&label](TestLayer& l) {
        auto t = Label::create("Tidy", "font.ttf", 40);
        t->setPosition({548, 320});
        label = l.addChild(std::move(t));
        auto bar = ProgressBar::create("red.png");
        bar->setPosition({100, 500});
        bar->setScale(10, 1);
        bar->setPercentage(50);
        l.addChild(std::move(bar));
    });
    Rect box = label->worldBox();
    EXPECT_GT(box.w, 40);
    EXPECT_GT(box.h, 30);
    int lit = 0;
    for (float x = box.x; x < box.x + box.w; x += 1)
        for (float y = box.y; y < box.y + box.h; y += 1) lit += at(x, y).r > 128;
    EXPECT_GT(lit, 100);
    expectColor(box.x - 3, box.y + box.h / 2, kBlack);
    expectColor(150, 505, kRed);  // a 200 x 10 bar half filled from the left
    expectColor(195, 505, kRed);
    expectColor(205, 505, kBlack);
}

TEST_F(Drawing, FadeCoversWithBlack) {
    draw([](TestLayer& l) { add(l, "white.png", {100, 100})->setScale(4); });
    off_->renderer().fill({0, 0, 0, 0.5f});
    expectColor(100, 100, {128, 128, 128}, 3);
    off_->renderer().fill({0, 0, 0, 1});
    expectColor(100, 100, kBlack, 0);
}

TEST_F(Drawing, PageTurnUncoversTheNewPageFromTheRight) {
    draw([](TestLayer& l) { add(l, "red.png", {100, 100}); });
    auto& r = off_->renderer();
    auto turn = [&](double p) {
        r.begin();
        r.drawPageTurn(p, [&] { r.fill({1, 0, 0, 1}); }, [&] { r.fill({0, 0, 1, 1}); });
    };
    turn(0);
    expectColor(50, 320, kRed);
    expectColor(1050, 320, kRed);
    turn(0.25);  // fold at three quarters of the width
    expectColor(200, 320, kRed);          // the flat part of the old page
    Rgb back = at(700, 320);               // the folded-over back: the old page, paler and shaded
    EXPECT_GT(back.r, 120);
    EXPECT_LT(back.r, 245);
    EXPECT_GT(back.b, 20);
    EXPECT_GT(back.r, back.b + 60);
    expectColor(1080, 320, kBlue);        // the new page
    EXPECT_LT(at(830, 320).b, 250);       // in the shadow of the lifted page
    turn(1);
    expectColor(50, 320, kBlue);
    expectColor(1050, 320, kBlue);
}

TEST_F(Drawing, ScreenshotIsAPngOfTheOutput) {
    draw([](TestLayer& l) { add(l, "red.png", {548, 320}); }, 548, 320);
    std::string path = assets_.dir() + "/shot.png", error;
    ASSERT_TRUE(off_->renderer().savePng(path, error)) << error;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 548);
    EXPECT_EQ(s->h, 320);
    SDL_FreeSurface(s);
    EXPECT_FALSE(off_->renderer().savePng("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("cannot write /nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng::test
