// A game that does nothing but save: every frame it raises its counter and stores it under its
// own keys, and after each frame prints "flushed N" when its store write went through, else
// "unsaved N".
// Usage: store_writer STORE NAME [FRAMES]   (NAME keys: NAME, NAME.0 .. NAME.15; FRAMES 0 = forever)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/headless/runtime.h"
#include "tests/support/test_app.h"

namespace {

constexpr int kExtraKeys = 16;  // a file of some size, so that a torn write would show

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: store_writer STORE NAME [FRAMES]\n");
        return 2;
    }
    const std::string name = argv[2];
    const long frames = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
    eng::RuntimeOptions ro;
    ro.storePath = argv[1];
    ro.logToStderr = true;
    eng::Runtime rt(ro, [] { return std::make_unique<eng::test::TestApp>(eng::test::blankScene); });
    rt.launch();
    eng::Store& store = rt.engine().store;
    int n = store.getInt(name);
    std::printf("started %d\n", n);
    std::fflush(stdout);
    for (long f = 0; frames == 0 || f < frames; ++f) {
        ++n;
        store.setInt(name, n);
        for (int k = 0; k < kExtraKeys; ++k) store.setInt(name + "." + std::to_string(k), n);
        int before = store.writes();
        rt.frame();
        if (store.writes() > before && !store.dirty()) {
            std::printf("flushed %d\n", n);
            std::fflush(stdout);
        } else if (store.dirty()) {
            std::printf("unsaved %d\n", n);  // the frame's write failed or was refused
            std::fflush(stdout);
        }
        rt.engine().recorder.clear();
    }
    return 0;
}
