// The game's C interface for the browser build, over the SDL runtime: the part of it the page
// uses (no th_main: the browser owns the loop).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/tidyhouse.h"
#include "engine/context.h"
#include "platform/headless/runtime.h"
#include "platform/host/bridge.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#include "services/messages.h"

namespace {

// After a stall (a hidden tab, a slow frame) the game continues from now instead of racing.
constexpr int kMaxCatchUpFrames = 4;

// Null until th_set_sender registers a function; while it is null, outgoing messages go to the
// fallback bridge. The user pointer is handed back with each message and never looked into here.
th_send_fn gSend = nullptr;
void* gSendUser = nullptr;

// Hands outgoing messages to the registered function, else to the desktop stand-in.
class SenderBridge : public host::Bridge {
public:
    // The registered function reports nothing back, so a message handed to it counts as sent. It
    // is recorded first, and only while an engine exists, because the recorder is reached through
    // the engine and a message may be sent without one. The string passed on belongs to the caller
    // of send, so the receiver must copy it to keep it.
    bool send(const std::string& json) override {
        if (!gSend) return fallback_.send(json);
        if (eng::hasEngine()) eng::recorder().add("host", {{"json", json}});
        gSend(json.c_str(), gSendUser);
        return true;
    }

private:
    host::DesktopBridge fallback_;
};
SenderBridge gBridge;

}  // namespace

struct TidyHouse {
    std::unique_ptr<eng::sdl::MixerAudio> audio;
    std::unique_ptr<eng::sdl::Fonts> fonts;
    std::unique_ptr<eng::HeadlessRuntime> rt;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    double nextFrame = -1;  // when the next frame is due, in the caller's clock; -1: from the next call
    bool inBackground = false;

    // The order matters: the runtime was given plain pointers to the audio and fonts, and the
    // renderer holds a reference to the fonts and textures made by the SDL renderer, so users go
    // before what they use. The null checks serve a game that th_create gave up on half way.
    ~TidyHouse() {
        rt.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        fonts.reset();
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void frame(bool draw) {
        if (!draw) {
            rt->frame(nullptr);
            return;
        }
        renderer->begin();
        rt->frame(renderer.get());
        SDL_RenderPresent(sdl);
    }
};

extern "C" {

// Returns null on failure, and the unique_ptr then destroys whatever was already made. On success
// the caller owns the game and gives it back through th_destroy.
TidyHouse* th_create(const th_options* options) {
    th_options o{};
    if (options) o = *options;
    auto game = std::make_unique<TidyHouse>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tidyhouse: cannot start the video system: %s\n", SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    game->window = SDL_CreateWindow("Tidy House", 0, 0, 1096, 640, SDL_WINDOW_ALLOW_HIGHDPI);
    if (game->window) game->sdl = SDL_CreateRenderer(game->window, -1, SDL_RENDERER_ACCELERATED);
    if (!game->sdl) {
        std::fprintf(stderr, "tidyhouse: cannot draw in the window: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first image is
    // decoded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::string assets = o.assets_dir && *o.assets_dir ? o.assets_dir : "/resources";
    game->audio = std::make_unique<eng::sdl::MixerAudio>();
    game->fonts = std::make_unique<eng::sdl::Fonts>(assets);
    game->renderer = std::make_unique<eng::sdl::SdlRenderer>(game->sdl, *game->fonts);
    eng::RuntimeOptions ro;
    ro.assetsDir = assets;
    ro.storePath = o.store_path && *o.store_path ? o.store_path : eng::Store::defaultPath();
    // A seed of 0 means none was given: the milliseconds since SDL started are used instead.
    ro.seed = o.seed ? o.seed : long(SDL_GetTicks());
    ro.logToStderr = o.log_to_stderr != 0;
    ro.audio = game->audio.get();
    ro.text = game->fonts.get();
    game->rt = std::make_unique<eng::HeadlessRuntime>(ro, nativeStart);
    host::setBridge(&gBridge);
    return game.release();
}

int th_launch(TidyHouse* game) { return game->rt->launch() ? 1 : 0; }

// Returns 0 once the game has ended, otherwise 1, even when no frame was due. The time must be in
// the same unit as kFrame.
int th_step(TidyHouse* game, double now) {
    SDL_Event e;
    // Events are taken off the queue and dropped: touches and the back key come in through
    // th_touch and th_back_key.
    while (SDL_PollEvent(&e)) {
    }
    eng::Director& d = eng::director();
    if (d.ended()) return 0;
    if (!d.animating()) {
        // Forgets the schedule, so that time spent idle is not counted as lateness when something
        // moves again.
        game->nextFrame = -1;
        return 1;
    }
    constexpr double period = eng::HeadlessRuntime::kFrame;
    if (game->nextFrame < 0) game->nextFrame = now;
    if (now < game->nextFrame) return 1;
    // A call 2.5 periods late gives int(2.5) + 1 = 3 frames, which leaves the next one due half a
    // period from now. Only the last frame of a batch is drawn.
    int due = std::min(int((now - game->nextFrame) / period) + 1, kMaxCatchUpFrames);
    for (int i = 0; i < due && !d.ended(); ++i) game->frame(i == due - 1);
    game->nextFrame += due * period;
    // Seven periods late, four frames run and the remaining three periods are left for the next
    // call. Ten periods late, six would remain, more than the limit, so they are given up.
    if (now - game->nextFrame > period * kMaxCatchUpFrames) game->nextFrame = now + period;
    return d.ended() ? 0 : 1;
}

void th_frame(TidyHouse* game) { game->frame(eng::director().animating()); }

void th_background(TidyHouse* game) {
    if (game->inBackground) return;
    game->inBackground = true;
    game->rt->background();
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void th_foreground(TidyHouse* game) {
    if (!game->inBackground) return;
    game->inBackground = false;
    game->rt->foreground();
    Mix_Resume(-1);
    Mix_ResumeMusic();
    // The time in the background must not be caught up.
    game->nextFrame = -1;
}

void th_back_key(TidyHouse*) { eng::director().queueBackKey(); }

void th_touch(TidyHouse*, int phase, float x, float y) {
    using P = eng::Director::TouchPhase;
    // A phase that is neither began nor moved counts as ended, so an unknown value cannot leave a
    // touch held down.
    P p = phase == TH_TOUCH_BEGAN ? P::Began : phase == TH_TOUCH_MOVED ? P::Moved : P::Ended;
    eng::director().queueTouch(p, {x, y});
}

void th_set_view_size(TidyHouse*, float width, float height) {
    // A zero or negative size is passed on as 1.
    eng::director().setViewSize(std::max(width, 1.0f), std::max(height, 1.0f));
}

int th_flush(TidyHouse*) { return eng::store().flush() ? 1 : 0; }

void th_destroy(TidyHouse* game) {
    // The bridge is unregistered before the game goes; gBridge itself is static and serves the
    // next game too.
    host::setBridge(nullptr);
    delete game;
}

void th_receive(const char* json) {
    // A message that comes before the engine exists is dropped, not kept for later.
    if (json && eng::hasEngine()) messages::receive(json);
}

void th_set_sender(th_send_fn fn, void* user) {
    gSend = fn;
    gSendUser = user;
}

}  // extern "C"
