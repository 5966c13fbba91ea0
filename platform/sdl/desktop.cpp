#include "desktop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <SDL_image.h>

#include "engine/context.h"
#include "engine/log.h"
#include "platform/sdl/files.h"

namespace eng::sdl {

namespace {
// After a stall (a dragged window, a debugger) the game continues from now instead of racing.
constexpr int kMaxCatchUpFrames = 4;
constexpr double kPeriod = 1.0 / 60;
// Decoding images ahead of need takes at most this much of a frame's spare time (plus one image).
constexpr double kDecodeBudgetMs = 4;
// Whether to draw through the platform's accelerated renderer. On a Linux desktop without a graphics
// device OpenGL falls back to a software rasteriser that costs several times the CPU of SDL's own
// software renderer, and three times the memory (it loads a compiler); SDL_RENDER_DRIVER still
// chooses when set.
bool useGraphicsProcessor() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return true;
    if (const char* s = std::getenv("LIBGL_ALWAYS_SOFTWARE"); s && *s && std::strcmp(s, "0") != 0) return false;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

}  // namespace

bool Desktop::softwareRasteriser(const char* glRenderer) {
    if (!glRenderer) return false;
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr ", "lavapipe"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

Desktop::Desktop() = default;

Desktop::~Desktop() {
    // The game goes first, then what it drew with and on.
    rt_.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    fonts_.reset();
    audio_.reset();
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Desktop::open(RuntimeOptions opts, const AppFactory& makeApp, std::string& error) {
    const bool gpu = useGraphicsProcessor();
    if (!gpu) {
        // The window's own pixels, shown directly, instead of through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    // Unable to reach the display, SDL carries on with a driver that shows nothing: the game would
    // run unseen for ever. Such a driver is used only when asked for.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !std::getenv("SDL_VIDEODRIVER") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        const char* display = std::getenv("DISPLAY");
        error = std::string("cannot reach a display (DISPLAY=") + (display ? display : "") +
                "); set SDL_VIDEODRIVER to draw without one";
        return false;
    }
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
#ifndef __EMSCRIPTEN__
    // The game's icon for the title bar and task switcher; a missing file only costs the icon. (A
    // page has no title bar of the game's: the browser build neither reads nor fetches the icon.)
    std::string iconBytes;
    SDL_RWops* iconFile = openResource(opts.assetsDir + "/" + kIconFile, iconBytes);
    if (SDL_Surface* icon = iconFile ? IMG_Load_RW(iconFile, 1) : nullptr) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    } else {
        debugLog("window: no icon (%s)", IMG_GetError());
    }
#endif
    // Shown frames wait for the display's refresh where the renderer can (the software one cannot).
    if (gpu) {
        sdl_ = SDL_CreateRenderer(window_, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    // A graphics renderer whose OpenGL is a software rasteriser (Mesa's llvmpipe on a machine without
    // a graphics device) redraws the whole picture every frame at several times the CPU and memory
    // of SDL's own software renderer, which draws only what changed: that one is used instead.
    if (sdl_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        SDL_RendererInfo made;
        using GetString = const unsigned char* (*)(unsigned);
        auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = nullptr;
        if (SDL_GetRendererInfo(sdl_, &made) == 0 && std::strncmp(made.name, "opengl", 6) == 0 && glGetString)
            name = glGetString(0x1F01);  // GL_RENDERER
        if (name && softwareRasteriser(reinterpret_cast<const char*>(name))) {
            debugLog("window: OpenGL is drawn by %s, a software rasteriser: drawing with SDL's software renderer",
                     reinterpret_cast<const char*>(name));
            SDL_DestroyRenderer(sdl_);
            sdl_ = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // as the software renderer is made when chosen at once
        }
    }
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    audio_ = std::make_unique<MixerAudio>();
    fonts_ = std::make_unique<Fonts>(opts.assetsDir);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, *fonts_);
    // SDL's software renderer draws straight into the window's pixels, which keep the last picture:
    // only what changed is drawn and shown again.
    SDL_RendererInfo drawing;
    renderer_->setKeepsPicture(SDL_GetRendererInfo(sdl_, &drawing) == 0 && (drawing.flags & SDL_RENDERER_SOFTWARE));
    opts.audio = audio_.get();
    opts.text = fonts_.get();
    rt_ = std::make_unique<Runtime>(opts, makeApp);
    if (!audio_->available()) debugLog("audio: no audio device (%s); playing silently", audio_->problem().c_str());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0)
        debugLog("window: drawing with the %s renderer on the %s video driver%s", info.name,
                 SDL_GetCurrentVideoDriver(), info.flags & SDL_RENDERER_PRESENTVSYNC ? ", in step with the display" : "");
    updateViewSize();
    resync_ = true;
    return true;
}

void Desktop::updateViewSize() {
    int w = kWidth, h = kHeight;
    SDL_GetWindowSize(window_, &w, &h);
    director().setViewSize(float(std::max(w, 1)), float(std::max(h, 1)));
}

bool Desktop::windowManaged() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;  // cannot tell
    return top || left || bottom || right;
}

// With no window manager nobody acts on a full-screen request, yet SDL takes the window to be as
// large as the screen from then on: the picture would be drawn for the screen and cut, and every
// touch mapped for it. So a window without a frame is made to cover the display itself: SDL
// confirms such a move and resize with the display server, and the size it reports stays real.
void Desktop::toggleFullscreen() {
    switch (fullScreen_) {
        case FullScreen::Off: {
            if (windowManaged()) {
                if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
                    fullScreen_ = FullScreen::Platform;
                break;
            }
            SDL_Rect display;
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) break;
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            fullScreen_ = FullScreen::Covering;
            break;
        }
        case FullScreen::Platform:
            SDL_SetWindowFullscreen(window_, 0);
            fullScreen_ = FullScreen::Off;
            break;
        case FullScreen::Covering:
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
            fullScreen_ = FullScreen::Off;
            break;
    }
    updateViewSize();
}

void Desktop::touch(Director::TouchPhase phase, float x, float y) { director().queueTouch(phase, {x, y}); }

void Desktop::handle(const SDL_Event& e) {
    using Phase = Director::TouchPhase;
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_APP_DIDENTERBACKGROUND: background(); break;
        case SDL_APP_WILLENTERFOREGROUND: foreground(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateViewSize();
                    redrawWanted_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: background(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: foreground(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redrawWanted_ = true;
                    if (inBackground_) redraw();
                    break;
                default: break;
            }
            break;
        // The graphics device lost its textures (a GL context lost while an Android app was away)
        // or its render targets' pixels: everything held is made again for the next picture.
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            renderer_->reloadAll();
            director().markDirty();  // the picture shown went with the device: all of it is drawn again
            redrawWanted_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
            else if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE ||
                     e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                director().queueBackKey();
            break;
        // One touch at a time: whichever of the mouse or a finger starts first owns it until it ends.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !fingerDown_ &&
                !mouseDown_) {
                mouseDown_ = true;
                touch(Phase::Began, float(e.button.x), float(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) touch(Phase::Moved, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = false;
                touch(Phase::Ended, float(e.button.x), float(e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Size view = director().viewSize();
            float x = e.tfinger.x * view.w, y = e.tfinger.y * view.h;
            if (e.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                touch(Phase::Began, x, y);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERUP) fingerDown_ = false;
                touch(e.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved, x, y);
            }
            break;
        }
        default: break;
    }
}

void Desktop::handleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (stopFlag_ && *stopFlag_) closed_ = true;
}

void Desktop::background() {
    if (inBackground_) return;
    inBackground_ = true;
    rt_->background();
}

void Desktop::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    rt_->foreground();
    resync_ = true;
    redrawWanted_ = true;
}

void Desktop::advance(bool draw) {
    // Asked after the update, which is what changes the picture: a frame that changes nothing on
    // screen is not drawn again (unless the window lost its picture).
    rt_->frame([this, draw] {
        if (!draw || !(director().needsRedraw() || redrawWanted_)) return;
        redraw();
    });
    if (presents_ && !firstShown_) {
        firstShown_ = true;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        debugLog("window: first frame shown %.0f ms after start", ms);
    }
}

void Desktop::redraw() {
    // A window that lost or resized its picture is drawn whole.
    if (redrawWanted_) director().markDirty();
    redrawWanted_ = false;
    renderer_->begin();
    director().draw(*renderer_);
    renderer_->end();
    if (!renderer_->drewPart()) {
        SDL_RenderPresent(sdl_);
        ++presents_;
        return;
    }
    const auto& parts = renderer_->partsDrawn();
    if (parts.empty()) return;
    SDL_RenderFlush(sdl_);
    SDL_UpdateWindowSurfaceRects(window_, parts.data(), int(parts.size()));
    ++presents_;
}

double Desktop::clock() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void Desktop::useSpareTime() {
    renderer_->releaseUnused();
    renderer_->decodeQueued(kDecodeBudgetMs);
}

void Desktop::waitUntil(double when) {
    // Sleeps, handling window events as they come; the last part of a millisecond by a timed sleep.
    SDL_Event e;
    for (double left = when - clock(); left >= 0.001 && !closed_; left = when - clock())
        if (SDL_WaitEventTimeout(&e, int(left * 1000))) handle(e);
    double left = when - clock();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

bool Desktop::step(double now) {
    handleEvents();
    if (closed_) {
        director().end();
        return false;
    }
    if (director().ended()) return false;
    if (!director().animating()) {
        // The frame loop is stopped (in the background): no frames until it comes back.
        resync_ = true;
        return true;
    }
    // A clock that went back by more than the catch-up (a host's clock that jumped ahead once and
    // came back) counts from its own time again.
    if (resync_ || now < nextFrame_ - kPeriod * kMaxCatchUpFrames) {
        resync_ = false;
        nextFrame_ = now;
    }
    if (now < nextFrame_) return true;
    // A jump ahead beyond the catch-up (a stall, a suspended machine, a wrong clock) is one frame,
    // and frames are counted from it.
    const bool jumped = now - nextFrame_ > kPeriod * kMaxCatchUpFrames;
    int due = jumped ? 1 : int(std::min((now - nextFrame_) / kPeriod + 1, double(kMaxCatchUpFrames)));
    for (int i = 0; i < due && !director().ended(); ++i) advance(i == due - 1);
    nextFrame_ = jumped ? now + kPeriod : nextFrame_ + kPeriod * due;
    if (!director().ended()) useSpareTime();
    return !director().ended();
}

void Desktop::run() {
    resync_ = true;
    while (step(clock())) {
        if (!director().animating()) SDL_WaitEventTimeout(nullptr, 100);
        else waitUntil(nextFrame_);
    }
}

void Desktop::frame() {
    handleEvents();
    if (closed_) return;
    double now = clock();
    if (resync_) {
        resync_ = false;
        nextFrame_ = now;
    }
    waitUntil(nextFrame_);
    nextFrame_ = std::max(nextFrame_ + kPeriod, clock() - kPeriod);
    advance(director().animating());
    useSpareTime();
}

void Desktop::frameNow() {
    handleEvents();
    if (closed_) return;
    advance(director().animating());
}

bool Desktop::shot(const std::string& path, std::string& error) {
    renderer_->begin();
    director().draw(*renderer_);
    bool ok = renderer_->savePng(path, error);
    SDL_RenderPresent(sdl_);
    return ok;
}

}  // namespace eng::sdl
