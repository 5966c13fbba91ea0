/*
 * Builds the services in member order and publishes the instance through one global pointer, which
 * the accessors read and the destructor clears.
 */
#include "context.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {
Engine* gEngine = nullptr;
}

// gEngine is set while store's arguments are evaluated, so the members before store exist once
// engine() answers.
Engine::Engine(EngineConfig cfg)
    : director(recorder),
      textures(cfg.assetsDir, cfg.imageSizes),
      audio(cfg.assetsDir, cfg.audio ? *cfg.audio : silent_, recorder),
      store((gEngine = this, cfg.storePath), &recorder),
      text(cfg.text),
      assetsDir(cfg.assetsDir) {
    director.setFrameEndHook([this] { store.flushIfDue(director.time()); });
}

Engine::~Engine() {
    store.flush();
    if (gEngine == this) gEngine = nullptr;
}

Engine& engine() {
    if (!gEngine) {
        std::fputs("engine used before it was created\n", stderr);
        std::abort();
    }
    return *gEngine;
}

bool hasEngine() { return gEngine != nullptr; }

}  // namespace eng
