// The game's C interface over the runtimes: a window (eng::sdl::Desktop) or the headless runtime,
// with the application made by the native start hook.
#include "app/tidyhouse.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <shared_mutex>
#include <thread>


#include "app/app.h"
#include "app/host.h"
#include "engine/context.h"
#include "services/constants.h"
#include "services/corner.h"
#include "services/host_bridge.h"
#include "services/messages.h"

namespace {

TidyHouse* gGame = nullptr;
// th_receive from other threads takes it shared; th_create and th_destroy take it alone, so no
// message is queued for a game that is gone.
std::shared_mutex gLifeMutex;
bool gAlive = false;
std::thread::id gMainThread;

// Hands outgoing texts to the host's function.
class SenderBridge : public host::Bridge {
public:
    th_send_fn fn = nullptr;
    void* user = nullptr;
    bool send(const std::string& json) override {
        fn(json.c_str(), user);
        return true;
    }
};
SenderBridge gSender;

// A host can check the channel end to end: "ping" is answered with "pong" carrying the same params.
void registerPing() {
    messages::registerCallback("host", "ping", [](Node*, const HostValue& params) {
        pMessage("pong", params);
    });
}

}  // namespace

namespace th {

TidyHouse* create(eng::RuntimeOptions ro, bool headless, std::chrono::steady_clock::time_point started,
                  std::string& error) {
    if (gGame) {
        error = "a game is running already; destroy it first";
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    auto game = std::make_unique<TidyHouse>();
    if (headless) {
        game->fonts = std::make_unique<eng::sdl::Fonts>(ro.assetsDir);
        ro.text = game->fonts.get();
        game->headless = std::make_unique<eng::HeadlessRuntime>(ro, nativeStart);
    } else {
        game->window = std::make_unique<eng::sdl::Desktop>();
        game->window->setStartTime(started);
        if (!game->window->open(ro, nativeStart, error)) {
            game.reset();
            messages::reset();
            IMG_Quit();
            SDL_Quit();
            return nullptr;
        }
    }
    std::unique_lock lock(gLifeMutex);
    messages::reset();
    messages::setMainThread();
    registerPing();
    gMainThread = std::this_thread::get_id();
    gGame = game.release();
    gAlive = true;
    return gGame;
}

}  // namespace th

extern "C" {

TidyHouse* th_create(const th_options* options) {
    th_options none{};
    const th_options& o = options ? *options : none;
    eng::RuntimeOptions ro;
    ro.assetsDir = o.assets_dir && *o.assets_dir ? o.assets_dir : th::defaultAssets();
    ro.storePath = o.store_path && *o.store_path ? o.store_path : eng::Store::defaultPath();
    ro.seed = o.seed ? o.seed : long(std::time(nullptr));
    ro.logToStderr = o.log_to_stderr != 0;
    std::string error;
    TidyHouse* game = th::create(ro, o.headless != 0, std::chrono::steady_clock::now(), error);
    if (!game) std::fprintf(stderr, "tidyhouse: %s\n", error.c_str());
    return game;
}

int th_launch(TidyHouse* game) {
    if (!game || !game->runtime().launch()) return 0;
    th::noticeStoreWrites(game);
    return 1;
}

int th_step(TidyHouse* game, double now_seconds) {
    if (!game) return 0;
    bool running = game->window ? game->window->step(now_seconds) : !game->runtime().engine().director.ended();
    th::noticeStoreWrites(game);
    return running ? 1 : 0;
}

void th_frame(TidyHouse* game) {
    if (!game) return;
    if (game->window) game->window->frameNow();
    else game->runtime().frame();
    th::noticeStoreWrites(game);
}

void th_background(TidyHouse* game) {
    if (!game) return;
    if (game->window) game->window->background();
    else game->runtime().background();
}

void th_foreground(TidyHouse* game) {
    if (!game) return;
    if (game->window) game->window->foreground();
    else game->runtime().foreground();
}

void th_back_key(TidyHouse* game) {
    if (game) game->runtime().engine().director.queueBackKey();
}

void th_touch(TidyHouse* game, int phase, float x, float y) {
    if (!game) return;
    using Phase = eng::Director::TouchPhase;
    auto& director = game->runtime().engine().director;
    switch (phase) {
        case TH_TOUCH_BEGAN: director.queueTouch(Phase::Began, {x, y}); break;
        case TH_TOUCH_MOVED: director.queueTouch(Phase::Moved, {x, y}); break;
        case TH_TOUCH_ENDED: director.queueTouch(Phase::Ended, {x, y}); break;
        // The host took the touch away: it ends just outside the view, where it can neither press a
        // button nor drop anything on a target.
        case TH_TOUCH_CANCELLED: director.queueTouch(Phase::Ended, {-1, -1}); break;
        default: break;
    }
}

void th_set_view_size(TidyHouse* game, float width, float height) {
    if (game && width >= 1 && height >= 1) game->runtime().engine().director.setViewSize(width, height);
}

int th_flush(TidyHouse* game) {
    if (!game) return 0;
    bool written = game->runtime().engine().store.flush();
    th::noticeStoreWrites(game);
    return written ? 1 : 0;
}

int th_store_set_float(TidyHouse* game, const char* key, float value) {
    if (!game || !key || !*key || !std::isfinite(value)) return 0;
    eng::Engine& e = game->runtime().engine();
    e.store.setFloat(key, value);
    const std::string k = key;
    if (k == keys::musicVolume) e.audio.setMusicVolume(value);
    else if (k == keys::soundsVolume) e.audio.setEffectsVolume(value);
    return th_flush(game);
}

float th_store_get_float(TidyHouse* game, const char* key, float def) {
    if (!game || !key) return def;
    return game->runtime().engine().store.getFloat(key, def);
}

int th_store_clear(TidyHouse* game) {
    if (!game) return 0;
    game->runtime().engine().store.clear();
    return th_flush(game);
}

int th_open_grownups(TidyHouse* game) { return game && openGrownups() ? 1 : 0; }

void th_destroy(TidyHouse* game) {
    if (!game || game != gGame) return;
    {
        std::unique_lock lock(gLifeMutex);
        gAlive = false;
        gGame = nullptr;
    }
    delete game;
    // Nothing of this game is left for the next one: no registrations, no queued messages.
    messages::reset();
    IMG_Quit();
    SDL_Quit();
}

void th_receive(const char* json) {
    if (!json) return;
    {
        std::shared_lock lock(gLifeMutex);
        if (!gAlive) return;
        if (std::this_thread::get_id() != gMainThread) {
            messages::receive(json);  // queued for the next frame
            return;
        }
    }
    // On the game's own thread nobody can destroy the game meanwhile, and the lock is not held
    // while callbacks run: one may answer through a host that calls back in here.
    messages::receive(json);
}

void th_set_sender(th_send_fn fn, void* user) {
    gSender.fn = fn;
    gSender.user = user;
    host::setBridge(fn ? &gSender : nullptr);
}

}  // extern "C"
