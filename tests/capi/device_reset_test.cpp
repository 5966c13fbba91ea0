// A window whose graphics device loses its textures mid-play (an Android app's GL context lost
// while away): after SDL_RENDER_DEVICE_RESET or SDL_RENDER_TARGETS_RESET the next picture is the
// one drawn before, images and texts alike, however the lost textures were left.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tidyhouse.h"

namespace {

namespace fs = std::filesystem;

class DeviceReset : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidyhouse-reset-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string store = dir_ + "/store.json";
        th_options o{};
        o.assets_dir = TIDYHOUSE_RESOURCES;
        o.store_path = store.c_str();
        o.seed = 3;
        game_ = th_create(&o);
        ASSERT_NE(game_, nullptr);
        ASSERT_NE(game_->window, nullptr);
        ASSERT_EQ(th_launch(game_), 1);
    }
    void TearDown() override {
        if (game_) th_destroy(game_);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) th_frame(game_);
    }
    // The current state drawn and read back as PNG bytes.
    std::string shot(const std::string& name) {
        std::string path = dir_ + "/" + name + ".png", error;
        EXPECT_TRUE(game_->window->shot(path, error)) << error;
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The whole picture drawn again, not only what changed.
    std::string wholeShot(const std::string& name) {
        game_->runtime().engine().director.markDirty();
        return shot(name);
    }
    // What a lost device leaves: every texture the picture draws, images and texts, painted over.
    void spoilTextures() {
        game_->runtime().engine().director.markDirty();
        std::vector<eng::sdl::SdlCall> calls;
        game_->window->renderer().setCallLog(&calls);
        shot("log");
        game_->window->renderer().setCallLog(nullptr);
        std::set<SDL_Texture*> drawn;
        for (auto& c : calls)
            if (c.texture && (c.kind == eng::sdl::SdlCall::Copy || c.kind == eng::sdl::SdlCall::Geometry))
                drawn.insert(c.texture);
        ASSERT_GT(drawn.size(), 5u);
        for (SDL_Texture* t : drawn) {
            Uint32 format = 0;
            int w = 0, h = 0;
            ASSERT_EQ(SDL_QueryTexture(t, &format, nullptr, &w, &h), 0);
            ASSERT_EQ(SDL_BYTESPERPIXEL(format), 4);
            std::vector<Uint32> magenta(size_t(w) * size_t(h), 0xFFFF00FFu);
            ASSERT_EQ(SDL_UpdateTexture(t, nullptr, magenta.data(), w * 4), 0) << SDL_GetError();
        }
    }

    std::string dir_;
    TidyHouse* game_ = nullptr;
};

TEST_F(DeviceReset, TheNextPictureAfterAResetIsTheOneBefore) {
    // Into the daily bonus screen: pictures and the coin texts.
    frames(200);
    th_touch(game_, TH_TOUCH_BEGAN, 608, 640 - 270);
    th_frame(game_);
    th_touch(game_, TH_TOUCH_ENDED, 608, 640 - 270);
    frames(150);
    eng::Layer* layer = game_->runtime().engine().director.runningLayer();
    ASSERT_TRUE(layer && layer->name() == "Scene_DailyBonus");
    // No frames pass from here on, so every picture is of the same moment.
    th_background(game_);
    const std::string before = wholeShot("before");

    for (Uint32 type : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
        SCOPED_TRACE(type == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        spoilTextures();
        ASSERT_TRUE(wholeShot("spoilt") != before) << "the spoilt textures do not show: the test proves nothing";
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        EXPECT_EQ(th_step(game_, 1.0), 1);  // handles the event; no frame in the background
        EXPECT_TRUE(shot("after") == before) << "the picture after the reset differs from the one before";
    }
}

}  // namespace
