#include "runtime.h"

#include <cstdlib>

namespace eng {

HeadlessRuntime::HeadlessRuntime(RuntimeOptions opts, const AppFactory& makeApp) {
    setLogToStderr(opts.logToStderr);
    srand48(opts.seed);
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

HeadlessRuntime::~HeadlessRuntime() {
    // The game's objects go before the engine they use.
    app_.reset();
    engine_.reset();
}

bool HeadlessRuntime::launch() { return app_ && app_->applicationDidFinishLaunching(); }

void HeadlessRuntime::frame(Renderer* renderer) {
    if (!engine_->director.animating() || engine_->director.ended()) return;
    engine_->director.frame(kFrame, renderer);
}

void HeadlessRuntime::frame(const std::function<void()>& afterUpdate) {
    if (!engine_->director.animating() || engine_->director.ended()) return;
    engine_->director.frame(kFrame, afterUpdate);
}

void HeadlessRuntime::background() {
    engine_->store.flush();
    engine_->audio.pauseAll();
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessRuntime::foreground() {
    if (app_) app_->applicationWillEnterForeground();
    engine_->audio.resumeAll();
}

}  // namespace eng
