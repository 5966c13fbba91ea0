#include "runtime.h"

#include <cstdint>
#include <cstdlib>

namespace eng {

Runtime::Runtime(RuntimeOptions opts, const AppFactory& makeApp) {
    setLogToStderr(opts.logToStderr);
    // The generator takes 32 bits of seed: the high half of a larger seed is folded in, so that
    // every seed of 32 bits starts it as it always has and larger ones still differ.
    const std::int64_t seed = opts.seed;
    const bool fits = seed >= INT32_MIN && seed <= std::int64_t(UINT32_MAX);
    const auto high = fits ? 0u : std::uint32_t(std::uint64_t(seed) >> 32);
    srand48(long(std::uint32_t(seed) ^ high));
    EngineConfig cfg;
    cfg.assetsDir = opts.assetsDir;
    cfg.storePath = opts.storePath;
    cfg.imageSizes = opts.imageSizes;
    cfg.text = opts.text;
    cfg.audio = opts.audio;
    engine_ = std::make_unique<Engine>(std::move(cfg));
    engine_->director.setViewSize(1096, 640);
    app_ = makeApp();
}

Runtime::~Runtime() {
    // The game's objects go before the engine they use.
    app_.reset();
    engine_.reset();
}

bool Runtime::launch() { return app_ && app_->applicationDidFinishLaunching(); }

void Runtime::frame(Renderer* renderer) {
    if (!engine_->director.animating() || engine_->director.ended()) return;
    engine_->director.frame(kFrame, renderer);
}

void Runtime::frame(const std::function<void()>& afterUpdate) {
    if (!engine_->director.animating() || engine_->director.ended()) return;
    engine_->director.frame(kFrame, afterUpdate);
}

void Runtime::background() {
    engine_->store.flush();
    engine_->audio.pauseAll();
    if (app_) app_->applicationDidEnterBackground();
}

void Runtime::foreground() {
    // The reverse order of background(): the application hears first, then the sound carries on.
    if (app_) app_->applicationWillEnterForeground();
    engine_->audio.resumeAll();
}

}  // namespace eng
