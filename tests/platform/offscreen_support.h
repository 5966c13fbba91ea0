// Scenes drawn on SDL's software renderer into a surface: the fixture of the drawing tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/sdl/offscreen.h"
#include "tests/engine/support.h"

namespace eng::test {

class OffscreenTest : public ::testing::Test {
protected:
    // Runs a scene built by the function over the fixture's assets, with a w x h surface to draw on.
    void start(const std::function<void(TestLayer&)>& build, int w = 1096, int h = 640) {
        HarnessOptions o;
        o.assetsDir = assets_.dir();
        h_ = std::make_unique<Harness>(
            [build] { return std::make_unique<TestApp>([build] { return sceneOf(build); }); }, o);
        fonts_ = std::make_unique<sdl::Fonts>(assets_.dir());
        off_ = std::make_unique<sdl::Offscreen>(*fonts_, w, h);
        ASSERT_TRUE(off_->ok()) << off_->problem();
    }
    // Draws the running scenes once.
    void draw() {
        off_->renderer().begin();
        director().draw(off_->renderer());
    }
    // The surface's pixel at (x, y), origin top-left.
    Uint32 pixel(int x, int y) const {
        SDL_Surface* s = off_->surface();
        return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    }
    static Sprite* add(TestLayer& l, const char* image, Vec2 p, int z = 0) {
        auto s = Sprite::create(image);
        s->setPosition(p);
        return l.addChild(std::move(s), z);
    }

    FakeAssets assets_;
    std::unique_ptr<Harness> h_;
    std::unique_ptr<sdl::Fonts> fonts_;
    std::unique_ptr<sdl::Offscreen> off_;
};

}  // namespace eng::test
