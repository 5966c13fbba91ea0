// The game's C interface over the runtimes: a window (eng::sdl::Desktop) or the headless runtime,
// with the application made by the native start hook.
#include "app/tidyhouse.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/host.h"
#include "engine/context.h"
#include "services/constants.h"
#include "services/corner.h"
#include "services/host_bridge.h"
#include "services/messages.h"

namespace {

// The running game, read by every entry; th_create and th_destroy change it.
std::atomic<TidyHouse*> gGame{nullptr};
// th_receive from other threads takes it shared; th_create and th_destroy take it alone, so no
// message is queued for a game that is gone.
std::shared_mutex gLifeMutex;
bool gAlive = false;
std::atomic<std::thread::id> gMainThread;
// Destroyed games keep their few emptied bytes, so that no later game gets a handle's address
// again and a stale handle is always told from the running one.
std::vector<std::unique_ptr<TidyHouse>> gRetired;
// What was initialised before the game: it is the host's, and stays when the game goes.
bool gHostImage = false;

// Quits SDL as a whole only when nothing of it is in use any more (the host's own subsystems
// keep it running); the runtimes quit the subsystems they started.
void quitWhatWeStarted() {
    if (!gHostImage) IMG_Quit();
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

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

TidyHouse* running(TidyHouse* game, const char* entry, Launch launch) {
    const char* why = nullptr;
    if (!game) why = "null handle";
    else if (game != gGame.load()) why = "the handle is not the running game's (destroyed already?)";
    else if (std::this_thread::get_id() != gMainThread.load()) why = "called off the game's main thread";
    else if (launch == Launch::Needed && !game->launched) why = "not launched yet";
    if (!why) return game;
    std::fprintf(stderr, "tidyhouse: %s refused: %s\n", entry, why);
    return nullptr;
}

TidyHouse* create(eng::RuntimeOptions ro, bool headless, std::chrono::steady_clock::time_point started,
                  std::string& error) {
    if (gGame.load()) {
        error = "a game is running already; destroy it first";
        return nullptr;
    }
    gHostImage = IMG_Init(0) != 0;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    auto game = std::make_unique<TidyHouse>();
    if (headless) {
        game->fonts = std::make_unique<eng::sdl::Fonts>(ro.assetsDir);
        ro.text = game->fonts.get();
        game->headless = std::make_unique<eng::Runtime>(ro, nativeStart);
    } else {
        game->window = std::make_unique<eng::sdl::Desktop>();
        game->window->setStartTime(started);
        if (!game->window->open(ro, nativeStart, error)) {
            game.reset();
            messages::reset();
            quitWhatWeStarted();
            return nullptr;
        }
    }
    std::unique_lock lock(gLifeMutex);
    messages::reset();
    messages::setMainThread();
    registerPing();
    gMainThread = std::this_thread::get_id();
    gGame = game.get();
    gAlive = true;
    return game.release();
}

}  // namespace th

using th::Launch;
using th::running;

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
    if (!running(game, "th_launch")) return 0;
    if (game->launched) {
        std::fprintf(stderr, "tidyhouse: th_launch refused: launched already\n");
        return 0;
    }
    game->launched = game->runtime().launch();
    if (!game->launched) return 0;
    th::noticeStoreWrites(game);
    return 1;
}

int th_step(TidyHouse* game, double now_seconds) {
    if (!running(game, "th_step", Launch::Needed)) return 0;
    bool alive = game->window ? game->window->step(now_seconds) : !game->runtime().engine().director.ended();
    th::noticeStoreWrites(game);
    return alive ? 1 : 0;
}

void th_frame(TidyHouse* game) {
    if (!running(game, "th_frame", Launch::Needed)) return;
    if (game->window) game->window->frameNow();
    else game->runtime().frame();
    th::noticeStoreWrites(game);
}

void th_background(TidyHouse* game) {
    if (!running(game, "th_background", Launch::Needed)) return;
    if (game->window) game->window->background();
    else game->runtime().background();
}

void th_foreground(TidyHouse* game) {
    if (!running(game, "th_foreground", Launch::Needed)) return;
    if (game->window) game->window->foreground();
    else game->runtime().foreground();
}

void th_back_key(TidyHouse* game) {
    if (running(game, "th_back_key", Launch::Needed)) game->runtime().engine().director.queueBackKey();
}

void th_touch(TidyHouse* game, int phase, float x, float y) {
    if (!running(game, "th_touch", Launch::Needed)) return;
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
    if (running(game, "th_set_view_size") && width >= 1 && height >= 1)
        game->runtime().engine().director.setViewSize(width, height);
}

int th_flush(TidyHouse* game) {
    if (!running(game, "th_flush")) return 0;
    bool written = game->runtime().engine().store.flush();
    th::noticeStoreWrites(game);
    return written ? 1 : 0;
}

int th_store_set_float(TidyHouse* game, const char* key, float value) {
    if (!running(game, "th_store_set_float") || !key || !*key || !std::isfinite(value)) return 0;
    eng::Engine& e = game->runtime().engine();
    e.store.setFloat(key, value);
    const std::string k = key;
    if (k == keys::musicVolume) e.audio.setMusicVolume(value);
    else if (k == keys::soundsVolume) e.audio.setEffectsVolume(value);
    return th_flush(game);
}

float th_store_get_float(TidyHouse* game, const char* key, float def) {
    if (!running(game, "th_store_get_float") || !key) return def;
    return game->runtime().engine().store.getFloat(key, def);
}

int th_store_clear(TidyHouse* game) {
    if (!running(game, "th_store_clear")) return 0;
    game->runtime().engine().store.clear();
    return th_flush(game);
}

const char* th_host_lists(void) {
    static const std::string text = hostListsJson();
    return text.c_str();
}

int th_set_host_abilities(TidyHouse* game, const char* json) {
    if (!running(game, "th_set_host_abilities") || !json) return 0;
    return readHostAbilities(json, game->runtime().engine().host) ? 1 : 0;
}

int th_open_grownups(TidyHouse* game) { return running(game, "th_open_grownups", Launch::Needed) && openGrownups() ? 1 : 0; }

void th_destroy(TidyHouse* game) {
    if (!game || !running(game, "th_destroy")) return;
    {
        std::unique_lock lock(gLifeMutex);
        gAlive = false;
        gGame = nullptr;
    }
    // Its members go as a delete would take them, and an empty game is left at the address.
    std::destroy_at(game);
    std::construct_at(game);
    gRetired.emplace_back(game);
    // Nothing of this game is left for the next one: no registrations, no queued messages.
    messages::reset();
    quitWhatWeStarted();
}

void th_receive(const char* json) {
    if (!json) return;
    // Always queued, on the main thread too: a host that answers from its sender gets its answer
    // delivered at the next frame instead of recursing inside this call.
    std::shared_lock lock(gLifeMutex);
    if (gAlive) messages::queue(json);
}

void th_set_sender(th_send_fn fn, void* user) {
    gSender.fn = fn;
    gSender.user = user;
    host::setBridge(fn ? &gSender : nullptr);
}

}  // extern "C"
