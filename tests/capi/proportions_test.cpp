// The picture through the C interface's window, as an Android or desktop host gets it: in a tablet's
// 4:3 window and a phone's 19.5:9 one the home screen keeps its proportions (the round play button
// stays round, at one scale on both axes), a touch at the button's drawn centre presses it, and the
// bars beside the picture continue its edges instead of being black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "app/host.h"
#include "app/tidyhouse.h"
#include "platform/headless/scene_query.h"
#include "tests/platform/drawn_box.h"

namespace {

namespace fs = std::filesystem;

class Proportions : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidyhouse-proportions-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        store_ = dir_ + "/store.json";
        th_options o{};
        o.assets_dir = TIDYHOUSE_RESOURCES;
        o.store_path = store_.c_str();
        o.seed = 3;
        o.headless = 0;
        o.log_to_stderr = 0;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game_ = th_create(&o);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        ASSERT_NE(game_, nullptr);
        ASSERT_NE(game_->window, nullptr);
        ASSERT_TRUE(th_launch(game_));
    }
    void TearDown() override {
        if (game_) th_destroy(game_);
        fs::remove_all(dir_);
    }
    eng::Director& director() { return game_->runtime().engine().director; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) th_frame(game_);
    }
    void resize(int w, int h) {
        SDL_SetWindowSize(game_->window->window(), w, h);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(game_->window->window());
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        SDL_PushEvent(&e);
        frames(1);
    }

    std::string dir_, store_;
    TidyHouse* game_ = nullptr;
};

TEST_P(Proportions, HomeKeepsItsShapeTouchesLandWhereDrawnAndTheBarsContinueIt) {
    const auto [w, h] = GetParam();
    frames(200);  // the play button has grown in
    ASSERT_EQ(director().runningLayer()->name(), "Scene_Home");
    eng::Node* play = eng::topmostVisibleByImage(director().runningScene(), "sh_btn_play.png");
    ASSERT_NE(play, nullptr);
    play->stopAllActions();
    play->setRotation(0);
    play->setScale(1);
    frames(1);
    const SDL_Rect design = eng::test::drawnBox(*game_->window, director(), play);
    ASSERT_GT(design.w, 50);

    resize(w, h);
    const float k = std::min(w / 1096.f, h / 640.f);
    const SDL_Rect box = eng::test::drawnBox(*game_->window, director(), play);
    EXPECT_NEAR(box.w, design.w * k, 2);
    EXPECT_NEAR(box.h, design.h * k, 2);
    EXPECT_NEAR(float(box.w) / float(box.h), float(design.w) / float(design.h), 0.02);

    // The bars: beside the picture on a phone, above and below it on a tablet; each like the
    // picture's edge next to it (a little darker, softened), never plain black.
    int ow = 0, oh = 0;
    std::vector<Uint32> px = eng::test::windowPixels(*game_->window, director(), ow, oh);
    const eng::Rect pic = eng::Director::fitPicture({1096, 640}, {float(ow), float(oh)});
    const bool sides = pic.x >= 1;
    ASSERT_GE(sides ? pic.x : pic.y, 20) << "the window's shape leaves bars";
    auto at = [&](int x, int y) { return px[size_t(y) * size_t(ow) + size_t(x)]; };
    auto brightness = [](Uint32 c) { return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255); };
    int barLight = 0, edgeLight = 0;
    for (int i = 0; i < 64; ++i) {
        if (sides) {
            const int y = int(pic.y + pic.h * (i + 0.5f) / 64);
            barLight += brightness(at(int(pic.x / 2), y)) + brightness(at(int(pic.x + pic.w + pic.x / 2), y));
            edgeLight += brightness(at(int(pic.x) + 1, y)) + brightness(at(int(pic.x + pic.w) - 2, y));
        } else {
            const int x = int(pic.x + pic.w * (i + 0.5f) / 64);
            barLight += brightness(at(x, int(pic.y / 2))) + brightness(at(x, int(pic.y + pic.h + pic.y / 2)));
            edgeLight += brightness(at(x, int(pic.y) + 1)) + brightness(at(x, int(pic.y + pic.h) - 2));
        }
    }
    EXPECT_GT(barLight, edgeLight / 3) << "bars much darker than the picture's edges";
    EXPECT_LT(barLight, edgeLight) << "bars no darker than the picture's edges";

    // A touch at the button's drawn centre (window pixels are view points here) presses it.
    const float cx = box.x + box.w / 2.f, cy = box.y + box.h / 2.f;
    th_touch(game_, TH_TOUCH_BEGAN, cx, cy);
    th_touch(game_, TH_TOUCH_ENDED, cx, cy);
    frames(120);
    EXPECT_NE(director().runningLayer()->name(), "Scene_Home");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Proportions, ::testing::Values(std::pair{1024, 768}, std::pair{1560, 720}),
                         [](const auto& info) { return info.param.first == 1024 ? "Tablet4To3" : "Phone19_5To9"; });

}  // namespace
