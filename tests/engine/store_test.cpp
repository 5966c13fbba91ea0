#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <map>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support.h"

namespace fs = std::filesystem;

namespace eng::test {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { path = assets.dir() + "/data/store.json"; }
    std::unique_ptr<Harness> start() {
        return std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return sceneOf(); }); },
                                         HarnessOptions{assets.dir(), path});
    }
    static int logLinesNaming(Harness& h, const std::string& text) {
        int n = 0;
        for (auto& e : h.events("log")) n += e.data["line"].get<std::string>().find(text) != std::string::npos;
        return n;
    }
    FakeAssets assets;
    std::string path;
};

TEST_F(StoreTest, ValuesSurviveARestartWithTheirTypes) {
    {
        auto h = start();
        EXPECT_EQ(h->store().getInt("coin", 7), 7);
        EXPECT_FLOAT_EQ(h->store().getFloat("soundsVolume", 5.0f), 5.0f);
        h->store().setInt("coin", 120);
        h->store().setFloat("musicVolume", 0.25f);
        h->store().setBool("seen", true);
        h->frames(1);
    }
    auto h = start();
    EXPECT_EQ(h->store().getInt("coin"), 120);
    EXPECT_FLOAT_EQ(h->store().getFloat("musicVolume"), 0.25f);
    EXPECT_TRUE(h->store().getBool("seen"));
    // Human-readable: plain JSON with the keys as names.
    auto doc = nlohmann::json::parse(slurp(path));
    EXPECT_EQ(doc["coin"], 120);
    EXPECT_EQ(doc["seen"], true);
}

TEST_F(StoreTest, WritesAreCoalescedToOnePerFrameAndUnchangedSetsWriteNothing) {
    auto h = start();
    Store& s = h->store();
    s.setInt("a", 1);
    s.setInt("a", 2);
    s.setInt("b", 3);
    EXPECT_FALSE(fs::exists(path));  // nothing written inside the frame
    h->frames(1);
    EXPECT_EQ(s.writes(), 1);
    s.setInt("a", 2);  // unchanged
    h->frames(3);
    EXPECT_EQ(s.writes(), 1);
    EXPECT_EQ(h->events("store").size(), 3u);  // a=1, a=2, b=3; the unchanged set is not recorded
    // Atomic replace leaves no temporary file behind.
    for (auto& f : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(f.path().filename().string().find("store.json.tmp"), std::string::npos) << f.path();
}

TEST_F(StoreTest, GoingToTheBackgroundFlushesAtOnce) {
    auto h = start();
    h->store().setInt("coin", 9);
    h->background();
    EXPECT_EQ(nlohmann::json::parse(slurp(path))["coin"], 9);
}

TEST_F(StoreTest, AKillBetweenWritesLosesAtMostTheLastFramesChanges) {
    {
        auto h = start();
        h->store().setInt("coin", 50);
        h->frames(1);
        h->store().setInt("coin", 60);
        h->store().abandon();  // the process dies before the end of this frame
    }
    auto h = start();
    EXPECT_EQ(h->store().getInt("coin"), 50);
}

// A file that is not a whole JSON object is kept aside; the whole values before the damage survive
// (a value at the cut may have been longer), everything else starts from its default.
TEST_F(StoreTest, UnparseableFileIsMovedAsideKeepingTheValuesBeforeTheDamage) {
    const std::pair<const char*, int> cases[] = {
        {"{\"coin\": 5,", 5},        {"not json at all", -7},       {"[1, 2, 3]", -7},
        {"", -7},                     {"{\"coin\": 5} 6", 5},        {"{\"coin\": [1, 2}", -7},
        {"{\"coin\": 12", -7},       {"{\"coin\": 3, \"kit", 3},    {"{\"coin\" 3}", -7},
    };
    for (const auto& [body, coin] : cases) {
        fs::remove_all(fs::path(path).parent_path());
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << body;
        auto h = start();
        EXPECT_EQ(h->store().getInt("coin", -7), coin) << body;
        EXPECT_EQ(logLinesNaming(*h, path), 1) << body;
        int aside = 0;
        for (auto& f : fs::directory_iterator(fs::path(path).parent_path()))
            aside += f.path().filename().string().find("store.json.damaged-") == 0;
        EXPECT_EQ(aside, 1) << body;
        h->store().setInt("coin", 1);
        h->frames(1);
        EXPECT_EQ(nlohmann::json::parse(slurp(path))["coin"], 1);
    }
}

// One value that cannot be read costs only its own key, numbers are clamped to the type they are
// read as, and what is saved afterwards loads again with the same values.
TEST_F(StoreTest, DamagedValuesCostOnlyTheirOwnKeys) {
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string body;
        std::map<std::string, int> ints;  // expected getInt(key, -7)
        std::vector<std::string> logged;  // keys named by one log line each
    };
    const Case cases[] = {
        {R"({"coin": "lots", "kitchen": 2, "bg1": 1, "seen": true})",
         {{"coin", -7}, {"kitchen", 2}, {"bg1", 1}, {"seen", 1}}, {"coin"}},
        {R"({"coin": null, "kitchen": [1, {"a": "]"}], "x": {"y": [[]]}, "bathroom": 1})",
         {{"coin", -7}, {"kitchen", -7}, {"x", -7}, {"bathroom", 1}}, {"coin", "kitchen", "x"}},
        {R"({"coin": 3e9, "a": 1e30, "b": -1e30, "c": 1e400, "d": -2.5, "e": 0.0})",
         {{"coin", INT_MAX}, {"a", INT_MAX}, {"b", INT_MIN}, {"c", INT_MAX}, {"d", -2}, {"e", 0}}, {"c"}},
        {R"({"coin": 99999999999, "a": -99999999999, "b": 123456789012345678901234567890, "c": 2147483647})",
         {{"coin", INT_MAX}, {"a", INT_MIN}, {"b", INT_MAX}, {"c", INT_MAX}}, {"coin", "a", "b"}},
        {"{\"coin\": 500, \"deep\": " + deep + ", \"kitchen\": 2}", {{"coin", 500}, {"deep", -7}, {"kitchen", 2}},
         {"deep"}},
        {R"({"co\"in": 4, "k\u00e9y": 5})", {{"co\"in", 4}, {"k\xc3\xa9y", 5}}, {}},
        {"{\"coin\": 6, \"\xff\xfe\": 1, \"\\ud800\": 2}", {{"coin", 6}}, {"\xff\xfe", "\\ud800"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(fs::path(path).parent_path());
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << c.body;
        std::string label = c.body.substr(0, 80);
        {
            auto h = start();
            for (auto& [key, want] : c.ints) EXPECT_EQ(h->store().getInt(key, -7), want) << label << " " << key;
            for (auto& key : c.logged) EXPECT_EQ(logLinesNaming(*h, "\"" + key + "\""), 1) << label << " " << key;
            EXPECT_EQ(h->events("log").size(), c.logged.size()) << label;
            EXPECT_TRUE(fs::exists(path)) << label;  // not moved aside
            h->store().setInt("written", 1);
            h->frames(1);
        }
        auto h = start();
        EXPECT_TRUE(h->events("log").empty()) << label << ": " << slurp(path);
        for (auto& [key, want] : c.ints) EXPECT_EQ(h->store().getInt(key, -7), want) << label << " " << key;
        EXPECT_EQ(h->store().getInt("written"), 1) << label;
    }
}

TEST_F(StoreTest, FloatsBeyondFloatRangeAreClampedAndSavedLoadably) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << R"({"coin": 500, "kitchen": 2, "soundsVolume": 1e39, "musicVolume": -1e39})";
    {
        auto h = start();
        EXPECT_EQ(h->store().getFloat("soundsVolume"), FLT_MAX);
        EXPECT_EQ(h->store().getFloat("musicVolume"), -FLT_MAX);
        h->store().setFloat("a", std::numeric_limits<float>::infinity());
        h->store().setFloat("b", std::numeric_limits<float>::quiet_NaN());  // refused: no JSON spelling
        EXPECT_FALSE(h->store().has("b"));
        h->store().setInt("coin", 501);
        h->frames(1);
    }
    auto doc = nlohmann::json::parse(slurp(path));
    EXPECT_TRUE(doc["soundsVolume"].is_number()) << doc.dump();
    EXPECT_TRUE(doc["a"].is_number()) << doc.dump();
    auto h = start();
    EXPECT_TRUE(h->events("log").empty());
    EXPECT_EQ(h->store().getInt("coin"), 501);
    EXPECT_EQ(h->store().getInt("kitchen"), 2);
    EXPECT_EQ(h->store().getFloat("a"), FLT_MAX);
}

// A store that cannot be written says so once, keeps the changes and writes them once it can.
TEST_F(StoreTest, FailedWritesAreLoggedOnceAndRetried) {
    std::string dir = fs::path(path).parent_path().string();
    fs::create_directories(dir);
    struct Case {
        std::string storePath;
        std::function<void()> breakIt, mendIt;
    };
    const Case cases[] = {
        {dir + "/file/store.json", [&] { std::ofstream(dir + "/file") << "x"; },
         [&] { fs::remove(dir + "/file"); }},
        {dir + "/folder/", [] {}, nullptr},
    };
    for (const auto& c : cases) {
        c.breakIt();
        path = c.storePath;
        auto h = start();
        h->store().setInt("coin", 9);
        h->frames(3);
        EXPECT_FALSE(h->store().flush()) << c.storePath;
        EXPECT_EQ(logLinesNaming(*h, "cannot write " + c.storePath), 1) << c.storePath;
        EXPECT_FALSE(h->store().writeError().empty());
        EXPECT_TRUE(h->store().dirty());
        EXPECT_FALSE(fs::exists(dir + "/folder")) << c.storePath;  // nothing made for a path that cannot work
        if (!c.mendIt) continue;
        c.mendIt();
        h->frames(1);
        EXPECT_FALSE(h->store().dirty()) << c.storePath;
        EXPECT_EQ(nlohmann::json::parse(slurp(c.storePath))["coin"], 9);
        EXPECT_EQ(logLinesNaming(*h, "written after earlier failures"), 1);
    }
}

// Two games on one store: the first holds it; the second reads it but never writes, and says why.
TEST_F(StoreTest, ASecondStoreOnTheSameFileNeverWrites) {
    auto h = start();
    h->store().setInt("coin", 5);
    h->frames(1);
    {
        Store second(path, nullptr);
        EXPECT_FALSE(second.owned());
        EXPECT_EQ(second.getInt("coin"), 5);
        EXPECT_EQ(logLinesNaming(*h, "in use by another running game"), 1);
        second.setInt("coin", 99);
        EXPECT_FALSE(second.flush());
    }
    EXPECT_TRUE(h->store().owned());
    EXPECT_EQ(nlohmann::json::parse(slurp(path))["coin"], 5);
    h.reset();
    Store after(path, nullptr);  // the lock went with the first game
    EXPECT_TRUE(after.owned());
}

TEST_F(StoreTest, TemporaryFilesOfAKilledWriteAreClearedAtStart) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << R"({"coin": 3})";
    std::ofstream(path + ".tmp-Ab12Cd") << R"({"co)";
    auto h = start();
    EXPECT_EQ(h->store().getInt("coin"), 3);
    EXPECT_FALSE(fs::exists(path + ".tmp-Ab12Cd"));
}

// Two processes write the same store at once while a third reads it: the reader only ever sees a
// whole file, and only one of the writers writes.
TEST(StoreProcesses, ConcurrentWritersNeverExposeAPartialFile) {
    FakeAssets dir;
    std::string path = dir.dir() + "/store.json";
    setLogToStderr(false);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            close(go[1]);
            Store s(path, nullptr);
            char c;
            if (read(go[0], &c, 1) != 1) _exit(4);
            std::string key = "writer" + std::to_string(k);
            for (int i = 1; i <= 300; ++i) {
                s.setInt(key, i);
                s.flush();
            }
            _exit(s.owned() ? 0 : 3);
        }
    }
    close(go[0]);
    usleep(100000);  // both writers have opened the store
    ASSERT_EQ(write(go[1], "gg", 2), 2);  // go
    close(go[1]);
    int whole = 0, partial = 0, finished = 0, owners = 0;
    while (finished < 2) {
        if (std::ifstream in(path); in) {  // none until the first write
            std::stringstream text;
            text << in.rdbuf();
            auto doc = nlohmann::json::parse(text.str(), nullptr, false);
            (doc.is_object() ? whole : partial)++;
        }
        for (auto& kid : kids) {
            int status = 0;
            if (kid > 0 && waitpid(kid, &status, WNOHANG) == kid) {
                ++finished;
                owners += WIFEXITED(status) && WEXITSTATUS(status) == 0;
                kid = -1;
            }
        }
    }
    setLogToStderr(true);
    EXPECT_EQ(partial, 0) << whole << " whole reads";
    EXPECT_EQ(owners, 1);
    auto doc = nlohmann::json::parse(slurp(path));
    EXPECT_EQ(doc.size(), 1u) << doc.dump();
    EXPECT_EQ(doc.begin().value(), 300);
}

TEST_F(StoreTest, DefaultPathFollowsTheUserDataDirectory) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Store::defaultPath(), "/tmp/xdg-test/tidyhouse/store.json");
    unsetenv("XDG_DATA_HOME");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(Store::defaultPath(), home + "/.local/share/tidyhouse/store.json");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace eng::test
