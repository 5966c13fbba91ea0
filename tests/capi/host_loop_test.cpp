// The entries for a host that owns the frame loop: it is told when the store file was written, reads
// the frame count and where an image is shown, and plays a script one beat per call with the same
// trace as the executable's --script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/tidyhouse.h"
#include "engine/files.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The trace's lines without the day counter's date, which names the day the test runs.
std::vector<std::string> traceLines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(readAll(path));
    for (std::string line; std::getline(in, line);)
        if (line.find("lastPlayDate") == std::string::npos) out.push_back(line);
    return out;
}

void countCall(void* user) { ++*static_cast<int*>(user); }
void keepShot(const char* path, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(path); }

class HostLoop : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidyhouse-host-loop-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        if (game_) th_destroy(game_);
        th_set_store_written(nullptr, nullptr);
        fs::remove_all(dir_);
    }
    TidyHouse* start(const std::string& store, long seed = 3) {
        storePath_ = dir_ + "/" + store;
        th_options o{};
        o.assets_dir = TIDYHOUSE_RESOURCES;
        o.store_path = storePath_.c_str();
        o.seed = seed;
        o.headless = 1;
        game_ = th_create(&o);
        return game_;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) th_frame(game_);
    }

    std::string dir_, storePath_;
    TidyHouse* game_ = nullptr;
};

TEST_F(HostLoop, StoreWritesFramesAndPlacesOfImages) {
    int written = 0;
    th_set_store_written(countCall, &written);
    ASSERT_NE(start("store.json"), nullptr);
    ASSERT_EQ(th_launch(game_), 1);
    frames(200);
    EXPECT_EQ(th_frame_count(game_), 200);
    EXPECT_EQ(th_frame_count(nullptr), 0);

    // Each call that writes the file tells the host once; one that finds nothing to write does not.
    int before = written;
    EXPECT_EQ(th_flush(game_), 1);
    EXPECT_EQ(written, before);
    EXPECT_EQ(th_store_set_float(game_, "musicVolume", 0.25f), 1);
    EXPECT_EQ(written, before + 1);
    EXPECT_EQ(th_store_set_float(game_, "musicVolume", 0.25f), 1);
    EXPECT_EQ(written, before + 1) << "an unchanged value writes nothing";
    EXPECT_EQ(th_store_clear(game_), 1);
    EXPECT_EQ(written, before + 2);
    frames(3);
    EXPECT_EQ(written, before + 2);

    // The home screen's play button (608, 270 from the bottom left) in the view's pixels from the
    // top left, at the design size and at twice it; an image not shown has no place.
    float at[2] = {};
    ASSERT_EQ(th_locate_image(game_, "sh_btn_play.png", at), 1);
    EXPECT_FLOAT_EQ(at[0], 608);
    EXPECT_FLOAT_EQ(at[1], 640 - 270);
    th_set_view_size(game_, 2192, 1280);
    ASSERT_EQ(th_locate_image(game_, "sh_btn_play.png", at), 1);
    EXPECT_FLOAT_EQ(at[0], 2 * 608);
    EXPECT_FLOAT_EQ(at[1], 2 * (640 - 270));
    EXPECT_EQ(th_locate_image(game_, "no_such_image.png", at), 0);
    EXPECT_EQ(th_locate_image(nullptr, "sh_btn_play.png", at), 0);
}

TEST_F(HostLoop, AScriptPlayedBeatByBeatTracesAsTheExecutableDoes) {
    const std::string script =
        "wait 3.2\n"
        "shot home\n"
        "tap @sh_btn_play.png\n"
        "wait 1.5\n"
        "expect-scene Scene_DailyBonus\n"
        "host {\"calling_method_name\":\"ping\",\"calling_method_params\":{\"n\":1}}\n"
        "wait 0.5\n";
    const std::string file = dir_ + "/play.script", exeTrace = dir_ + "/exe.jsonl", loopTrace = dir_ + "/loop.jsonl";
    std::ofstream(file) << script;
    const std::string exeStore = dir_ + "/exe.json", shots = dir_ + "/shots";
    const char* argv[] = {"tidyhouse", "--headless", "--script", file.c_str(), "--trace", exeTrace.c_str(),
                          "--store", exeStore.c_str(), "--shots", shots.c_str(), "--seed", "1",
                          "--assets", TIDYHOUSE_RESOURCES};
    ASSERT_EQ(th_main(int(std::size(argv)), argv), 0);

    ASSERT_NE(start("loop.json", 1), nullptr);
    ASSERT_EQ(th_trace(game_, loopTrace.c_str()), 1);
    ASSERT_EQ(th_launch(game_), 1);
    std::vector<std::string> shotPaths;
    ASSERT_EQ(th_script_start(game_, script.c_str(), keepShot, &shotPaths), 1);
    int beats = 0;
    while (th_script_advance(game_)) ++beats;
    EXPECT_GT(beats, 300);
    const char* message = nullptr;
    EXPECT_EQ(th_script_finish(game_, &message), 0);
    EXPECT_STREQ(message, "");
    th_destroy(game_);
    game_ = nullptr;

    EXPECT_EQ(shotPaths, std::vector<std::string>{"shots/home.png"});
    auto exe = traceLines(exeTrace), loop = traceLines(loopTrace);
    ASSERT_FALSE(exe.empty());
    EXPECT_NE(exe.back().find("\"ev\":\"exit\""), std::string::npos) << exe.back();
    EXPECT_NE(readAll(exeTrace).find("pong"), std::string::npos);
    EXPECT_EQ(loop, exe);
}

TEST_F(HostLoop, ScriptErrorsAndFailedExpectations) {
    // A script that does not parse: its first error, cut to the host's buffer.
    char error[64];
    EXPECT_EQ(th_script_check("wait 1\nwait soon\n", error, sizeof error), 0);
    EXPECT_STREQ(error, "script:2: bad number 'soon'") << error;
    char small[8];
    EXPECT_EQ(th_script_check("wait soon\n", small, sizeof small), 0);
    EXPECT_STREQ(small, "script:");
    EXPECT_EQ(th_script_check("wait 1\n", error, sizeof error), 1);

    ASSERT_NE(start("store.json"), nullptr);
    ASSERT_EQ(th_launch(game_), 1);
    EXPECT_EQ(th_script_start(game_, "wait soon\n", nullptr, nullptr), 0);
    EXPECT_EQ(th_script_advance(game_), 0) << "no script is playing";

    // An expectation that fails ends the script with status 1 and its reason.
    ASSERT_EQ(th_script_start(game_, "wait 0.5\nexpect-scene Scene_Age\nwait 1\n", nullptr, nullptr), 1);
    while (th_script_advance(game_)) {
    }
    const char* message = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(th_script_finish(game_, &message), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string(message).find("Scene_Home"), std::string::npos) << message;
    EXPECT_EQ(err, std::string(message) + "\n");
    EXPECT_EQ(th_frame_count(game_), 30);
}

// Every resource the game reads comes through the file layer: served only from memory, under a
// folder name that does not exist, the first play plays as it does from the folder.
TEST_F(HostLoop, TheFirstPlayWithEveryResourceServedFromMemory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(TIDYHOUSE_RESOURCES))
        if (entry.is_regular_file())
            files["mem:/res/" + fs::relative(entry.path(), TIDYHOUSE_RESOURCES).generic_string()] = readAll(entry.path());
    std::map<std::string, int> served;
    std::vector<std::string> unknown;
    eng::files::setReader([&](const std::string& path, size_t limit, std::string& out) {
        auto it = files.find(path);
        if (it == files.end()) {
            unknown.push_back(path);
            return false;
        }
        ++served[path];
        out = it->second.substr(0, limit);
        return true;
    });
    struct Reset {
        ~Reset() { eng::files::setReader(nullptr); }
    } reset;
    const std::string script = readAll(TIDYHOUSE_RESOURCES "/../tests/scripts/first_play.script");
    ASSERT_FALSE(script.empty());

    auto play = [&](const char* assets, const std::string& name) {
        storePath_ = dir_ + "/" + name + ".json";
        th_options o{};
        o.assets_dir = assets;
        o.store_path = storePath_.c_str();
        o.seed = 1;
        o.headless = 1;
        game_ = th_create(&o);
        EXPECT_NE(game_, nullptr);
        if (!game_) return std::vector<std::string>{};
        const std::string trace = dir_ + "/" + name + ".jsonl";
        EXPECT_EQ(th_trace(game_, trace.c_str()), 1);
        EXPECT_EQ(th_launch(game_), 1);
        EXPECT_EQ(th_script_start(game_, script.c_str(), nullptr, nullptr), 1);
        while (th_script_advance(game_)) {
        }
        const char* message = nullptr;
        EXPECT_EQ(th_script_finish(game_, &message), 0) << message;
        th_destroy(game_);
        game_ = nullptr;
        return traceLines(trace);
    };
    const auto fromMemory = play("mem:/res", "memory");
    // The executable's --assets takes such a place too, not only a folder.
    const std::string file = dir_ + "/first.script", exeStore = dir_ + "/exe.json", shots = dir_ + "/shots";
    std::ofstream(file) << script;
    const char* argv[] = {"tidyhouse", "--headless", "--script", file.c_str(), "--store", exeStore.c_str(),
                          "--shots", shots.c_str(), "--assets", "mem:/res"};
    EXPECT_EQ(th_main(int(std::size(argv)), argv), 0);
    eng::files::setReader(nullptr);
    const auto fromFolder = play(TIDYHOUSE_RESOURCES, "folder");

    ASSERT_GT(fromFolder.size(), 20u);
    EXPECT_EQ(fromMemory, fromFolder);
    for (const std::string& line : fromMemory) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    // Pictures, the trim table, particle files and the fonts all came from memory.
    auto servedLike = [&](const std::string& end) {
        return std::count_if(served.begin(), served.end(), [&](const auto& s) { return s.first.ends_with(end); });
    };
    EXPECT_EQ(served.count("mem:/res/trim.json"), 1u);
    EXPECT_GT(servedLike(".png"), 50);
    EXPECT_GT(servedLike(".plist"), 0);
    EXPECT_GT(servedLike(".ttf") + servedLike(".otf"), 0);
    EXPECT_TRUE(unknown.empty()) << unknown.front();
}

// A host that fetches files in packs is asked by name; a pack not yet in holds the home screen's play
// until it arrives, and a game without the query plays as before.
int packReady(const char* pack, void* user) {
    auto* state = static_cast<std::pair<std::vector<std::string>, int>*>(user);
    state->first.push_back(pack);
    return state->second;
}

int playScript(TidyHouse* game, const char* text) {
    if (!th_script_start(game, text, nullptr, nullptr)) return -1;
    while (th_script_advance(game)) {
    }
    const char* message = nullptr;
    return th_script_finish(game, &message);
}

TEST_F(HostLoop, APackNotInHoldsTheScreenThatNeedsIt) {
    ASSERT_NE(start("store.json"), nullptr);
    std::pair<std::vector<std::string>, int> state{{}, 0};
    th_set_pack_query(game_, packReady, &state);
    ASSERT_EQ(th_launch(game_), 1);
    EXPECT_EQ(playScript(game_, "wait 3.2\ntap @sh_btn_play.png\nwait 3\nexpect-scene Scene_Home\n"), 0);
    EXPECT_NE(std::find(state.first.begin(), state.first.end(), "bonus"), state.first.end()) << "a fresh store's play opens the daily bonus";

    state.second = 1;
    EXPECT_EQ(playScript(game_, "wait 2\nexpect-scene Scene_DailyBonus\n"), 0);

    th_set_pack_query(game_, nullptr, nullptr);
    th_set_pack_query(nullptr, packReady, &state);  // no game: ignored
    th_replay_music(nullptr);
    th_replay_music(game_);
}

}  // namespace
