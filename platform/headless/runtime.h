// The game's runtime: an engine and its application stepped in fixed 1/60 s frames. Alone it is the
// headless runtime (as fast as the machine goes, no window, no audio device); the window
// (platform/sdl/desktop.h) drives the same runtime at the display's pace. Everything the game does
// is recorded by the engine's recorder.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/event.h"

namespace eng {

using AppFactory = std::function<std::unique_ptr<Application>()>;

struct RuntimeOptions {
    std::string assetsDir;
    std::string storePath;
    std::int64_t seed = 1;  // every bit counts, on 32-bit platforms too
    bool logToStderr = true;
    TextureCache::SizeReader imageSizes = readImageSize;
    TextMeasure* text = nullptr;
    AudioBackend* audio = nullptr;
};

class Runtime {
public:
    static constexpr double kFrame = 1.0 / 60;
    Runtime(RuntimeOptions opts, const AppFactory& makeApp);
    ~Runtime();
    // Calls the application's launch entry (which runs the first scene).
    bool launch();
    // One frame of exactly 1/60 s; nothing happens while the frame loop is stopped.
    void frame(Renderer* renderer = nullptr);
    // One frame whose drawing the caller does, after the update (see Director::frame).
    void frame(const std::function<void()>& afterUpdate);
    // Going to the background flushes the store, holds all sound and tells the application (which
    // stops the loop); coming back lets the sound carry on.
    void background();
    void foreground();
    Engine& engine() { return *engine_; }
    Application& app() { return *app_; }

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Application> app_;
};

}  // namespace eng
