#include <gtest/gtest.h>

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
    EXPECT_FALSE(fs::exists(path + ".tmp"));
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

TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
    const char* bodies[] = {"{\"coin\": 5,", "not json at all", "[1, 2, 3]", "{\"coin\": \"five\"}"};
    for (const char* body : bodies) {
        fs::remove_all(fs::path(path).parent_path());
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << body;
        auto h = start();
        EXPECT_EQ(h->store().getInt("coin", 0), 0) << body;
        int lines = 0;
        for (auto& e : h->events("log")) lines += e.data["line"].get<std::string>().find(path) != std::string::npos;
        EXPECT_EQ(lines, 1) << body;
        int aside = 0;
        for (auto& f : fs::directory_iterator(fs::path(path).parent_path()))
            aside += f.path().filename().string().find("store.json.damaged-") == 0;
        EXPECT_EQ(aside, 1) << body;
        h->store().setInt("coin", 1);
        h->frames(1);
        EXPECT_EQ(nlohmann::json::parse(slurp(path))["coin"], 1);
    }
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
