// Plays scripts headless on fresh stores and prints every file the game opens and every scene it
// enters, in order, one JSON object a line: {"script", "scene", "file"} (the scene being the layer
// running when the file was asked for: images when they are looked up, sounds when they start) or
// {"script", "enter"} (a scene change; its layer runs from then on). The pack test
// (tests/web/pack_needs_test.js) checks each file against the packs the browser fetches.
// Usage: pack_opens RESOURCES SCRIPT...
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "platform/headless/runtime.h"
#include "platform/headless/script.h"

using namespace eng;

namespace {

class Play : public ScriptTarget {
public:
    explicit Play(Runtime& rt) : rt_(rt) {}
    void frame() override { rt_.frame(); }
    void background() override { rt_.background(); }
    void foreground() override { rt_.foreground(); }
    bool shot(const std::string&, std::string&) override { return true; }

private:
    Runtime& rt_;
};

std::string runningScene() {
    Layer* l = director().runningLayer();
    return l ? l->name() : "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack_opens RESOURCES SCRIPT...\n");
        return 2;
    }
    const std::string assets = argv[1];
    const auto store = std::filesystem::temp_directory_path() / ("pack_opens_" + std::to_string(getpid()) + ".json");
    int status = 0;
    for (int a = 2; a < argc; ++a) {
        const std::string script = argv[a];
        std::string text, error;
        std::vector<ScriptCommand> commands;
        ScriptError bad;
        if (!readScript(script, text, error) || !parseScript(text, commands, bad)) {
            std::fprintf(stderr, "pack_opens: %s: %s\n", script.c_str(), error.empty() ? bad.message().c_str() : error.c_str());
            return 2;
        }
        std::set<std::pair<std::string, std::string>> seen;
        auto opened = [&](const std::string& scene, const std::string& file) {
            if (!seen.insert({scene, file}).second) return;
            std::printf("%s\n", nlohmann::json{{"script", script}, {"scene", scene}, {"file", file}}.dump().c_str());
        };
        std::filesystem::remove(store);
        RuntimeOptions o;
        o.assetsDir = assets;
        o.storePath = store.string();
        o.logToStderr = false;
        o.imageSizes = [&](const std::string& path, int& w, int& h) {
            opened(runningScene(), std::filesystem::path(path).lexically_relative(assets).generic_string());
            return readImageSize(path, w, h);
        };
        Runtime rt(o, [] { return nativeStart(); });
        rt.engine().recorder.setSink([&](const Event& e) {
            if (e.kind == "effect" || e.kind == "music") opened(runningScene(), e.data.value("file", ""));
            if (e.kind == "scene")
                std::printf("%s\n", nlohmann::json{{"script", script}, {"enter", e.data.value("layer", "")}}.dump().c_str());
        });
        rt.launch();
        Play play(rt);
        ScriptPlayer player(play, std::filesystem::temp_directory_path().string());
        ScriptResult result = player.play(commands);
        if (result.status != 0) {
            std::fprintf(stderr, "pack_opens: %s: %s\n", script.c_str(), result.message.c_str());
            status = 1;
        }
    }
    std::filesystem::remove(store);
    return status;
}
