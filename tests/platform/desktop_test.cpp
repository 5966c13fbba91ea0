// The desktop window on SDL's dummy video driver: mouse, fingers and keys become touches and the
// back key, the picture keeps its proportions in a window of any shape and touches follow it, focus loss and minimising go to the
// background, closing ends the game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/sdl/desktop.h"
#include "tests/engine/support.h"
#include "tests/platform/drawn_box.h"

#ifdef TIDYHOUSE_TEST_X11
// Last: Xlib's macros (None, Status, ...) would clash with the names in the headers above.
#include <SDL_syswm.h>
#endif

namespace eng::test {
namespace {

class Window : public ::testing::Test {
protected:
    virtual const char* videoDriver() const { return "dummy"; }
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", videoDriver(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RuntimeOptions o;
        o.assetsDir = resourcesDir();
        o.storePath = store_.dir() + "/store.json";
        o.logToStderr = false;
        auto* seen = &seen_;
        auto* backs = &backs_;
        std::string error;
        ASSERT_TRUE(desktop_.open(o,
                                  [seen, backs] {
                                      return std::make_unique<TestApp>([seen, backs] {
                                          return sceneOf([seen, backs](TestLayer& l) {
                                              auto rec = [seen](char k) {
                                                  return [seen, k](Vec2 p) { seen->push_back({k, p}); };
                                              };
                                              l.setTouchHandlers({[rec](Vec2 p) { rec('b')(p); return true; },
                                                                  rec('m'), rec('e')});
                                              l.setBackKeyHandler([backs] { ++*backs; });
                                          });
                                      });
                                  },
                                  error))
            << error;
        desktop_.runtime().launch();
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    Uint32 id() const { return SDL_GetWindowID(desktop_.window()); }
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion = {type, 0, id(), 0, SDL_BUTTON_LMASK, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.windowID = id();
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    void finger(Uint32 type, SDL_FingerID f, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.fingerId = f;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void key(SDL_Scancode s) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.type = SDL_KEYDOWN;
        e.key.windowID = id();
        e.key.keysym.scancode = s;
        push(e);
    }
    void window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = id();
        e.window.event = what;
        push(e);
    }
    std::string kinds() const {
        std::string s;
        for (auto& [k, p] : seen_) s += k;
        return s;
    }

    FakeAssets store_;
    std::vector<std::pair<char, Vec2>> seen_;
    int backs_ = 0;
    sdl::Desktop desktop_;
};

TEST_F(Window, OpensAtTheDesignSizeWithTheTitle) {
    int w = 0, h = 0;
    SDL_GetWindowSize(desktop_.window(), &w, &h);
    EXPECT_EQ(w, 1096);
    EXPECT_EQ(h, 640);
    EXPECT_STREQ(SDL_GetWindowTitle(desktop_.window()), "Tidy House");
    EXPECT_TRUE(SDL_GetWindowFlags(desktop_.window()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(Window, LeftButtonIsTheTouchInDesignPointsThroughTheStretch) {
    SDL_SetWindowSize(desktop_.window(), 2192, 1280);
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    mouse(SDL_MOUSEBUTTONDOWN, 200, 1180);
    mouse(SDL_MOUSEMOTION, 400, 1180);
    mouse(SDL_MOUSEBUTTONUP, 400, 1080);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);  // not a touch
    desktop_.frame();
    ASSERT_EQ(kinds(), "bme");
    EXPECT_NEAR(seen_[0].second.x, 100, 1e-3);
    EXPECT_NEAR(seen_[0].second.y, 50, 1e-3);
    EXPECT_NEAR(seen_[1].second.x, 200, 1e-3);
    EXPECT_NEAR(seen_[2].second.y, 100, 1e-3);
}

// In a tablet's 4:3 window and a phone's 19.5:9 one the picture is scaled alike on both axes and
// centred: a button is drawn at the design size's shape times one scale (a round one stays round),
// and a click on its drawn centre presses it.
TEST_F(Window, KeepsThePicturesProportionsAndTouchesWhereItIsDrawn) {
    int presses = 0;
    auto menu = Menu::create();
    MenuItemImage* item =
        menu->addItem(MenuItemImage::create("sh_btn_play.png", "sh_btn_play_p.png", [&](MenuItemImage*) { ++presses; }));
    item->setPosition({250, 180});
    director().runningLayer()->addChild(std::move(menu));
    desktop_.frame();
    const SDL_Rect design = drawnBox(desktop_, director(), item);
    ASSERT_GT(design.w, 20);
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1560, 720}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        SDL_SetWindowSize(desktop_.window(), w, h);
        window(SDL_WINDOWEVENT_SIZE_CHANGED);
        desktop_.frame();
        const float k = std::min(w / 1096.f, h / 640.f);
        const SDL_Rect box = drawnBox(desktop_, director(), item);
        EXPECT_NEAR(box.w, design.w * k, 2);
        EXPECT_NEAR(box.h, design.h * k, 2);
        // Its centre where the design point is, in the picture centred in the window.
        EXPECT_NEAR(box.x + box.w / 2.f, (w - 1096 * k) / 2 + (design.x + design.w / 2.f) * k, 2);
        EXPECT_NEAR(box.y + box.h / 2.f, (h - 640 * k) / 2 + (design.y + design.h / 2.f) * k, 2);
        const int before = presses;
        mouse(SDL_MOUSEBUTTONDOWN, box.x + box.w / 2, box.y + box.h / 2);
        mouse(SDL_MOUSEBUTTONUP, box.x + box.w / 2, box.y + box.h / 2);
        desktop_.frame();
        EXPECT_EQ(presses, before + 1);
    }
}

// An OpenGL drawn by a software rasteriser is left for SDL's own software renderer.
TEST(WindowRenderer, SoftwareRasterisersAreToldFromGraphicsDevices) {
    for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                             "Gallium 0.4 on SWR 17.0", "Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)"})
        EXPECT_TRUE(sdl::Desktop::softwareRasteriser(soft)) << soft;
    for (const char* device : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                               "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", "Adreno (TM) 640", "Mali-G78"})
        EXPECT_FALSE(sdl::Desktop::softwareRasteriser(device)) << device;
    EXPECT_FALSE(sdl::Desktop::softwareRasteriser(nullptr));
}

TEST_F(Window, OneFingerAtATime) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);   // a second finger is ignored
    finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);        // so is the mouse while a finger is down
    finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 1, 0.25f, 0.25f);
    desktop_.frame();
    ASSERT_EQ(kinds(), "bme");
    EXPECT_NEAR(seen_[0].second.x, 548, 1e-2);
    EXPECT_NEAR(seen_[0].second.y, 320, 1e-2);
    EXPECT_NEAR(seen_[1].second.x, 274, 1e-2);
    EXPECT_NEAR(seen_[2].second.y, 480, 1e-2);
}

TEST_F(Window, EscapeBackspaceAndThePlatformBackKey) {
    key(SDL_SCANCODE_ESCAPE);
    desktop_.frame();
    key(SDL_SCANCODE_BACKSPACE);
    desktop_.frame();
    key(SDL_SCANCODE_AC_BACK);
    desktop_.frame();
    key(SDL_SCANCODE_SPACE);
    desktop_.frame();
    EXPECT_EQ(backs_, 3);
}

TEST_F(Window, FocusLossAndMinimisingGoToTheBackground) {
    desktop_.frame();
    store().setInt("coin", 9);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    desktop_.frame();
    EXPECT_FALSE(director().animating());
    std::ifstream f(store_.dir() + "/store.json");
    std::string text((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(text.find("\"coin\": 9"), std::string::npos) << text;  // flushed on the way out
    long frames = director().frameCount();
    desktop_.frame();
    EXPECT_EQ(director().frameCount(), frames);  // only the frame loop stops
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    desktop_.frame();
    EXPECT_TRUE(director().animating());
    EXPECT_EQ(director().frameCount(), frames + 1);
    window(SDL_WINDOWEVENT_MINIMIZED);
    desktop_.frame();
    EXPECT_FALSE(director().animating());
    window(SDL_WINDOWEVENT_RESTORED);
    desktop_.frame();
    EXPECT_TRUE(director().animating());
}

// In the background the music and any looping effect are held, and carry on when the window is back.
TEST_F(Window, TheBackgroundHoldsAllSound) {
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) GTEST_SKIP() << "no audio device on the dummy driver";
    audio().playMusic("m_bg.mp3", true);
    audio().playEffect("m_click.mp3", true);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    for (auto [lost, gained] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        window(lost);
        desktop_.frame();
        EXPECT_EQ(Mix_PausedMusic(), 1);
        EXPECT_EQ(Mix_Paused(-1), 1);
        window(gained);
        desktop_.frame();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_EQ(Mix_Paused(-1), 0);
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
}

// The loop on a clock of its own: every frame that changes the picture is shown, in that frame, and
// a frame that changes nothing is not.
TEST_F(Window, OnePresentPerChangedFrameAndNoneOnAStillScreen) {
    double now = 0.5 / 60;  // half a period into each frame, clear of rounding at its edges
    auto presentsOver = [&](int frames) {
        long before = desktop_.presents();
        for (int i = 0; i < frames; ++i, now += 1.0 / 60) EXPECT_TRUE(desktop_.step(now));
        return desktop_.presents() - before;
    };
    presentsOver(5);  // the first picture
    EXPECT_EQ(presentsOver(30), 0);
    // Moves in each of the next 30 frames.
    auto* button = director().runningLayer()->addChild(Sprite::create("sh_btn_play.png"));
    button->setPosition({300, 300});
    presentsOver(1);
    button->run(moveBy({30, 0}, 0.5));
    EXPECT_EQ(presentsOver(30), 30);
    EXPECT_EQ(presentsOver(30), 0);
    // The scene change, then 30 frames of fading.
    director().replaceScene(sceneOf(), Transition::Fade, 0.5);
    EXPECT_EQ(presentsOver(40), 31);
    EXPECT_EQ(presentsOver(30), 0);
}

TEST_F(Window, ClosingEndsTheGame) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    desktop_.run();  // returns once the close is seen
    EXPECT_TRUE(desktop_.stopped());
    EXPECT_TRUE(director().ended());
}

TEST_F(Window, WindowedScreenshot) {
    desktop_.frame();
    std::string path = store_.dir() + "/w.png", error;
    EXPECT_TRUE(desktop_.shot(path, error)) << error;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1096);
    EXPECT_EQ(s->h, 640);
    SDL_FreeSurface(s);
}

#ifdef TIDYHOUSE_TEST_X11
// The window on a real X server with no window manager (a kiosk; Xvfb as the test runs it), where
// nothing acts on a full-screen request. Run by the window.fullscreen_xvfb test, which sets
// TIDYHOUSE_X11_TESTS; skipped elsewhere so that no test opens windows on a developer's desktop.
class WindowOnX : public Window {
protected:
    const char* videoDriver() const override { return "x11"; }
    void SetUp() override {
        if (!std::getenv("TIDYHOUSE_X11_TESTS")) GTEST_SKIP() << "needs the virtual X server of window.fullscreen_xvfb";
        Window::SetUp();
    }
    // The window's size as the X server has it, not as SDL believes it to be.
    std::pair<int, int> realSize() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(desktop_.window(), &info) || info.subsystem != SDL_SYSWM_X11) return {-1, -1};
        XWindowAttributes a;
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a);
        return {a.width, a.height};
    }
    // Plays frames until the X server has the window at that size (a few frames; at most 5 s).
    void settle(std::pair<int, int> size) {
        for (int i = 0; i < 300 && realSize() != size; ++i) desktop_.frame();
        desktop_.frame();
    }
};

TEST_F(WindowOnX, FullScreenDrawsAndTouchesAtTheWindowsRealSize) {
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    ASSERT_NE(display.w, 1096);  // the server's screen must differ from the window for the test to mean anything
    settle({1096, 640});
    for (auto size : {std::pair{display.w, display.h}, std::pair{1096, 640}}) {
        key(SDL_SCANCODE_F11);  // into full screen, then out again
        settle(size);
        ASSERT_EQ(realSize(), size);
        EXPECT_EQ(director().viewSize().w, size.first);
        EXPECT_EQ(director().viewSize().h, size.second);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(desktop_.window()), &w, &h);
        EXPECT_EQ(std::pair(w, h), size);
        // A click a quarter down the middle of the real window, on the picture kept in proportion.
        seen_.clear();
        mouse(SDL_MOUSEBUTTONDOWN, size.first / 2, size.second / 4);
        mouse(SDL_MOUSEBUTTONUP, size.first / 2, size.second / 4);
        desktop_.frame();
        ASSERT_EQ(kinds(), "be");
        const float k = std::min(size.first / 1096.f, size.second / 640.f);
        EXPECT_NEAR(seen_[0].second.x, 548, 1);
        EXPECT_NEAR(seen_[0].second.y, 320 + (size.second / 2.f - size.second / 4) / k, 1);
    }
}
#endif

}  // namespace
}  // namespace eng::test
