// Drawing without a window: SDL's software renderer on a memory surface. Used for screenshots in
// headless play and by the benchmark.
#pragma once
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/headless/runtime.h"
#include "platform/headless/script.h"
#include "renderer.h"

namespace eng::sdl {

class Offscreen {
public:
    Offscreen(Fonts& fonts, int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& problem() const { return problem_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // Draws the running scenes as they are now (no time passes) and writes them as a PNG file.
    bool shot(const std::string& path, std::string& error);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string problem_;
};

// Scripted play on the headless runtime: frames as fast as the machine goes, nothing drawn except
// for screenshots.
class HeadlessPlay : public ScriptTarget {
public:
    HeadlessPlay(Runtime& rt, Fonts& fonts) : rt_(rt), fonts_(fonts) {}
    void frame() override { rt_.frame(); }
    void background() override { rt_.background(); }
    void foreground() override { rt_.foreground(); }
    bool shot(const std::string& path, std::string& error) override;

private:
    Runtime& rt_;
    Fonts& fonts_;
    std::unique_ptr<Offscreen> offscreen_;
};

}  // namespace eng::sdl
