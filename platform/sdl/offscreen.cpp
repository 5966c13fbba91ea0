/*
 * Draws the director's current scenes with a software renderer into a memory surface and saves
 * them as PNG; if that renderer cannot be made, shots fail with the stored reason.
 */
#include "offscreen.h"

#include "engine/context.h"

namespace eng::sdl {

Offscreen::Offscreen(Fonts& fonts, int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        problem_ = std::string("no software renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, fonts, surface_->format->format);
    renderer_->setOutputSurface(surface_);
}

Offscreen::~Offscreen() {
    // Goes first: its destructor destroys textures belonging to sdl_, which itself draws on
    // surface_.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Offscreen::shot(const std::string& path, std::string& error) {
    if (!renderer_) {
        error = problem_;
        return false;
    }
    renderer_->begin();
    director().draw(*renderer_);
    // savePng calls end() itself, which does any clear still pending.
    return renderer_->savePng(path, error);
}

bool HeadlessPlay::shot(const std::string& path, std::string& error) {
    if (!offscreen_) {
        // Read at the first screenshot only; later shots keep that size.
        Size design = director().designSize();
        offscreen_ = std::make_unique<Offscreen>(fonts_, int(design.w), int(design.h));
        if (offscreen_->ok()) offscreen_->renderer().setRestoreTrimmed(true);
    }
    return offscreen_->shot(path, error);
}

}  // namespace eng::sdl
