// Shared by the fuzz targets: a private scratch folder and the headless runtime around a given
// application, created once per process.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/headless/runtime.h"
#include "tests/support/test_app.h"

namespace fuzz {

// A new folder under the temporary directory, removed at exit.
inline const std::string& scratchDir() {
    struct Scratch {
        std::string dir;
        Scratch() {
            std::string tmpl = (std::filesystem::temp_directory_path() / "tidyhouse-fuzz-XXXXXX").string();
            if (!mkdtemp(tmpl.data())) std::abort();
            dir = tmpl;
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

inline void emptyDir(const std::string& dir) {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
}

inline std::unique_ptr<eng::Runtime> makeRuntime(const std::string& assets, const eng::AppFactory& app) {
    eng::RuntimeOptions ro;
    ro.assetsDir = assets;
    ro.storePath = scratchDir() + "/runtime-store.json";
    ro.logToStderr = false;
    auto rt = std::make_unique<eng::Runtime>(ro, app);
    rt->launch();
    return rt;
}

}  // namespace fuzz
