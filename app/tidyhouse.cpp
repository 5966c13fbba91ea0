// The game's C interface over the runtimes: a window (eng::sdl::Desktop) or the headless runtime,
// with the application made by the native start hook.
#include "app/tidyhouse.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdint>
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
#include "platform/sdl/files.h"
#include "services/constants.h"
#include "services/corner.h"
#include "services/host_bridge.h"
#include "services/messages.h"

namespace {

// The running game, read by every entry; th_create and th_destroy change it.
std::atomic<TidyHouse*> gGame{nullptr};
// th_create and th_destroy each run whole and one at a time: a th_create while another thread
// creates or destroys a game is refused, never interleaved with it. Also held while the sender is
// changed with no game running, so that a game being created sees the sender whole.
std::mutex gLifeStep;
// The thread holding gLifeStep is inside th_create or th_destroy (a host function called from there
// must not take it again).
thread_local bool tInLifeStep = false;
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

// Holds gLifeStep for one th_create or th_destroy, refusing a second one instead of waiting.
class LifeStep {
public:
    explicit LifeStep(bool wait) : lock_(gLifeStep, std::defer_lock) {
        if (tInLifeStep) return;
        if (wait) lock_.lock();
        else if (!lock_.try_lock()) return;
        tInLifeStep = true;
    }
    ~LifeStep() {
        if (lock_.owns_lock()) tInLifeStep = false;
    }
    bool held() const { return lock_.owns_lock(); }

private:
    std::unique_lock<std::mutex> lock_;
};

}  // namespace

namespace th {

TidyHouse* running(TidyHouse* game, const char* entry, Launch launch, Nested nested) {
    const char* why = nullptr;
    if (!game) why = "null handle";
    else if (game != gGame.load()) why = "the handle is not the running game's (destroyed already?)";
    else if (std::this_thread::get_id() != gMainThread.load()) why = "called off the game's main thread";
    else if (nested == Nested::Refused && game->depth > 0)
        why = "called from inside one of the game's callbacks (call it after that call returns)";
    else if (launch == Launch::Needed && !game->launched) why = "not launched yet";
    if (!why) return game;
    std::fprintf(stderr, "tidyhouse: %s refused: %s\n", entry, why);
    return nullptr;
}

TidyHouse* create(eng::RuntimeOptions ro, bool headless, std::chrono::steady_clock::time_point started,
                  std::string& error) {
    LifeStep step(false);
    if (!step.held()) {
        error = tInLifeStep ? "th_create refused: called from inside th_create or th_destroy"
                            : "th_create refused: another thread is creating or destroying a game";
        return nullptr;
    }
    if (gGame.load()) {
        error = "a game is running already; destroy it first";
        return nullptr;
    }
    // Resources are read through SDL's file streams (an app package's assets on Android) unless
    // the host serves them itself.
    eng::sdl::useSdlFiles();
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
    registerHostMessages();
    gMainThread = std::this_thread::get_id();
    gGame = game.get();
    gAlive = true;
    return game.release();
}

void frame(TidyHouse* game) {
    if (game->window) game->window->frameNow();
    else game->runtime().frame();
    noticeStoreWrites(game);
}

void background(TidyHouse* game) {
    if (game->window) game->window->background();
    else game->runtime().background();
    noticeStoreWrites(game);
}

void foreground(TidyHouse* game) {
    if (game->window) game->window->foreground();
    else game->runtime().foreground();
}

}  // namespace th

using th::Inside;
using th::Launch;
using th::Nested;
using th::running;

extern "C" {

TidyHouse* th_create(const th_options* options) {
    th_options none{};
    const th_options& o = options ? *options : none;
    eng::RuntimeOptions ro;
    ro.assetsDir = o.assets_dir && *o.assets_dir ? o.assets_dir : th::defaultAssets();
    ro.storePath = o.store_path && *o.store_path ? o.store_path : eng::Store::defaultPath();
    ro.seed = o.seed ? o.seed : std::int64_t(std::time(nullptr));
    ro.logToStderr = o.log_to_stderr != 0;
    std::string error;
    TidyHouse* game = th::create(ro, o.headless != 0, std::chrono::steady_clock::now(), error);
    if (!game) std::fprintf(stderr, "tidyhouse: %s\n", error.c_str());
    return game;
}

int th_launch(TidyHouse* game) {
    if (!running(game, "th_launch", Launch::Any, Nested::Refused)) return 0;
    Inside inside(game);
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
    if (!running(game, "th_step", Launch::Needed, Nested::Refused)) return 0;
    if (!std::isfinite(now_seconds)) {
        std::fprintf(stderr, "tidyhouse: th_step refused: the time is not a finite number\n");
        return 0;
    }
    Inside inside(game);
    bool alive = game->window ? game->window->step(now_seconds) : !game->runtime().engine().director.ended();
    th::noticeStoreWrites(game);
    return alive ? 1 : 0;
}

void th_frame(TidyHouse* game) {
    if (!running(game, "th_frame", Launch::Needed, Nested::Refused)) return;
    Inside inside(game);
    th::frame(game);
}

void th_background(TidyHouse* game) {
    if (!running(game, "th_background", Launch::Needed, Nested::Refused)) return;
    Inside inside(game);
    th::background(game);
}

void th_foreground(TidyHouse* game) {
    if (!running(game, "th_foreground", Launch::Needed, Nested::Refused)) return;
    Inside inside(game);
    th::foreground(game);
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
    if (!running(game, "th_set_view_size")) return;
    // At most a screen of 2^20 pixels a side: far beyond any display, and where positions stay exact.
    constexpr float kLargest = 1 << 20;
    if (!(width >= 1 && height >= 1 && width <= kLargest && height <= kLargest)) {
        std::fprintf(stderr, "tidyhouse: th_set_view_size refused: %g x %g is not a size of 1 to %g pixels a side\n",
                     double(width), double(height), double(kLargest));
        return;
    }
    game->runtime().engine().director.setViewSize(width, height);
}

int th_flush(TidyHouse* game) {
    if (!running(game, "th_flush")) return 0;
    Inside inside(game);
    bool written = game->runtime().engine().store.flush();
    th::noticeStoreWrites(game);
    return written ? 1 : 0;
}

int th_store_set_float(TidyHouse* game, const char* key, float value) {
    if (!running(game, "th_store_set_float") || !key || !*key || !std::isfinite(value)) return 0;
    Inside inside(game);
    eng::Engine& e = game->runtime().engine();
    // A key the next start could not read back (too long, not UTF-8, one too many) is not stored.
    if (std::string why = e.store.refused(key); !why.empty()) {
        std::fprintf(stderr, "tidyhouse: th_store_set_float refused: %s\n", why.c_str());
        return 0;
    }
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
    if (!running(game, "th_store_clear", Launch::Any, Nested::Refused)) return 0;
    Inside inside(game);
    game->runtime().engine().store.clear();
    return th_flush(game);
}

const char* th_host_lists(void) {
    static const std::string text = hostListsJson();
    return text.c_str();
}

int th_open_grownups(TidyHouse* game) {
    if (!running(game, "th_open_grownups", Launch::Needed, Nested::Refused)) return 0;
    Inside inside(game);  // the pack query may be asked
    return openGrownups() ? 1 : 0;
}

void th_destroy(TidyHouse* game) {
    if (!game || !running(game, "th_destroy", Launch::Any, Nested::Refused)) return;
    LifeStep step(true);
    if (!step.held()) {
        std::fprintf(stderr, "tidyhouse: th_destroy refused: called from inside th_create or th_destroy\n");
        return;
    }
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
    // delivered at the next frame instead of recursing inside this call. A full queue refuses the
    // text with a line (messages::queue).
    std::shared_lock lock(gLifeMutex);
    if (gAlive) messages::queue(json);
}

void th_set_sender(th_send_fn fn, void* user) {
    auto set = [&] {
        gSender.fn = fn;
        gSender.user = user;
        host::setBridge(fn ? &gSender : nullptr);
    };
    // While a game runs its main thread reads the sender at every message: only that thread may
    // change it. With no game, the change waits out a game being created on another thread.
    if (tInLifeStep) return set();
    if (!gGame.load()) {
        std::lock_guard lock(gLifeStep);
        if (!gGame.load()) return set();
    }
    if (std::this_thread::get_id() != gMainThread.load()) {
        std::fprintf(stderr, "tidyhouse: th_set_sender refused: called off the game's main thread\n");
        return;
    }
    set();
}

}  // extern "C"
