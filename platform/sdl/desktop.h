// The desktop window: a resizable 1096 x 640 window over the fixed-step runtime, played in real
// time. The left mouse button and touchscreen fingers are the one touch; Escape, Backspace and the
// platform back key are the back key; minimising or losing focus sends the game to the background.
#pragma once
#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include <SDL.h>

#include "audio.h"
#include "fonts.h"
#include "platform/headless/runtime.h"
#include "platform/headless/script.h"
#include "renderer.h"

namespace eng::sdl {

class Desktop : public ScriptTarget {
public:
    static constexpr int kWidth = 1096, kHeight = 640;
    static constexpr const char* kTitle = "Tidy House";
    // The window icon, inside the assets folder.
    static constexpr const char* kIconFile = "icons/tidyhouse-128.png";

    Desktop();
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens the window and starts the runtime; false with a reason.
    bool open(RuntimeOptions opts, const AppFactory& makeApp, std::string& error);
    Runtime& runtime() { return *rt_; }
    SDL_Window* window() const { return window_; }
    Fonts& fonts() { return *fonts_; }
    SdlRenderer& renderer() { return *renderer_; }

    // Whether an OpenGL renderer string names a software rasteriser (no graphics device behind it).
    static bool softwareRasteriser(const char* glRenderer);

    // When the program started; the first shown frame logs how long after it that was.
    void setStartTime(std::chrono::steady_clock::time_point t) { started_ = t; }

    // One step of the frame loop, never blocking: handles pending window events, then takes as many
    // exact 1/60 s frames as real time has passed since the frames were last due (now: seconds on any
    // monotonic clock, the same one on every call), drawing the last of them. False once the game has
    // ended or the window was closed.
    bool step(double now);
    // Plays in real time until the game ends or the window is closed: step, then wait for the next frame.
    void run();
    // Seconds on the clock run() and frame() use.
    static double clock();

    // Scripted play in the window: every frame waits for its moment, so the script runs in real time.
    void frame() override;
    // Exactly one frame now, whatever the clock says: pending events, one 1/60 s frame, drawn.
    void frameNow();
    void background() override;
    void foreground() override;
    bool shot(const std::string& path, std::string& error) override;
    bool stopped() override { return closed_; }
    // Play stops as if the window were closed once the flag is non-zero (a signal handler sets it).
    void stopWhen(const volatile std::sig_atomic_t* flag) { stopFlag_ = flag; }
    // Pictures shown in the window so far.
    long presents() const { return presents_; }

private:
    void handleEvents();
    void handle(const SDL_Event& e);
    void touch(Director::TouchPhase phase, float x, float y);
    void updateViewSize();
    void toggleFullscreen();
    // True when something (a window manager, a compositor) frames the window and so can act on a
    // full-screen request.
    bool windowManaged() const;
    // Runs one game frame, drawing it when asked, and shows it.
    void advance(bool draw);
    // Draws the current state without advancing time (window exposed while the loop is stopped).
    void redraw();
    // Sleeps until the moment, handling window events that come meanwhile.
    void waitUntil(double when);
    // Between frames: releases images no scene uses and decodes some the game will draw.
    void useSpareTime();

    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Runtime> rt_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool firstShown_ = false;
    long presents_ = 0;
    bool videoInit_ = false;
    bool closed_ = false;
    const volatile std::sig_atomic_t* stopFlag_ = nullptr;
    bool inBackground_ = false;
    // Off; the platform's desktop full screen; or, with no window manager, a borderless window
    // covering the display, with the windowed place to go back to.
    enum class FullScreen { Off, Platform, Covering } fullScreen_ = FullScreen::Off;
    SDL_Rect windowed_{0, 0, kWidth, kHeight};
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    double nextFrame_ = 0;  // when the next frame is due, on the caller's clock
    bool resync_ = true;    // the next step starts counting frames from its own time
    bool redrawWanted_ = true;  // the window's picture was lost or resized: draw even if nothing changed
};

}  // namespace eng::sdl
