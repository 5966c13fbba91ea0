// Stored values a host changes while the game runs: a number set through the C interface is on
// disk at once, the volumes are heard at once, bad input changes nothing, and clearing forgets all
// progress so that the next start reads the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "app/tidyhouse.h"

namespace {

namespace fs = std::filesystem;

// Each test has its own temporary directory and store file, and no game runs until the test calls
// start(). Values go in through the C interface and are then checked against the file, the audio
// and the store behind the handle.
class StoreSettings : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidyhouse-store-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        storePath_ = dir_ + "/store.json";
    }
    void TearDown() override {
        // The game is destroyed before its directory is removed, so whatever it does on the way
        // out still finds its path. The handle is null when a test ended before start().
        if (game_) th_destroy(game_);
        fs::remove_all(dir_);
    }
    // Returns nothing because the ASSERT macros can only be used in a void function.
    void start() {
        th_options o{};
        o.assets_dir = TIDYHOUSE_RESOURCES;
        o.store_path = storePath_.c_str();
        o.seed = 3;
        o.headless = 1;
        game_ = th_create(&o);
        ASSERT_NE(game_, nullptr);
        ASSERT_EQ(th_launch(game_), 1);
        // The tests read the volumes right after this, so the first screen must have had frames in
        // which to apply the stored ones.
        frames(2);
    }
    // Opens the same store path again, so whatever the new game knows has come through the file.
    // The handle is cleared first so that it does not name a destroyed game while start() runs.
    void restart() {
        th_destroy(game_);
        game_ = nullptr;
        start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) th_frame(game_);
    }
    // Reads the file anew on each call, so it shows the disk at that moment. A file that is
    // missing or does not parse throws, which fails the test.
    nlohmann::json onDisk() const {
        std::ifstream in(storePath_);
        return nlohmann::json::parse(in);
    }
    // The reference belongs to the current game and dies with it: fetch it again after restart().
    eng::Engine& engine() { return game_->runtime().engine(); }

    std::string dir_, storePath_;
    TidyHouse* game_ = nullptr;
};

TEST_F(StoreSettings, VolumesAreWrittenAtOnceHeardAtOnceAndReadAgainByTheNextStart) {
    start();
    // The home screen applied the defaults (effects 5.0, clamped to full; music 0.2).
    EXPECT_FLOAT_EQ(engine().audio.musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(engine().audio.effectsVolume(), 1.0f);

    // 0.5 and 0.25 are exact in binary, so they can be compared as doubles after the trip from
    // float to JSON.
    EXPECT_EQ(th_store_set_float(game_, "musicVolume", 0.5f), 1);
    EXPECT_EQ(th_store_set_float(game_, "soundsVolume", 0.25f), 1);
    // No frame has run: the file and the audio already have the new values.
    EXPECT_DOUBLE_EQ(onDisk()["musicVolume"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(onDisk()["soundsVolume"].get<double>(), 0.25);
    EXPECT_FLOAT_EQ(engine().audio.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine().audio.effectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "musicVolume", 0.2f), 0.5f);

    // Any other key is only stored.
    EXPECT_EQ(th_store_set_float(game_, "someSetting", 3.0f), 1);
    // Had the 3.0 reached the effects, the volume would have been clamped to 1.0 instead of
    // staying at 0.25.
    EXPECT_FLOAT_EQ(engine().audio.effectsVolume(), 0.25f);

    restart();
    EXPECT_FLOAT_EQ(engine().audio.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine().audio.effectsVolume(), 0.25f);
}

TEST_F(StoreSettings, RefusedInputChangesNeitherTheStoreNorTheSound) {
    start();
    ASSERT_EQ(th_store_set_float(game_, "musicVolume", 0.4f), 1);
    struct Case {
        TidyHouse* game;
        const char* key;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Each case has one thing wrong and the rest valid: three values that are not finite, a null
    // key, an empty key and no game.
    for (const Case& c : {Case{game_, "musicVolume", std::nanf("")}, Case{game_, "musicVolume", inf},
                          Case{game_, "musicVolume", -inf}, Case{game_, nullptr, 0.1f}, Case{game_, "", 0.1f},
                          Case{nullptr, "musicVolume", 0.1f}}) {
        EXPECT_EQ(th_store_set_float(c.game, c.key, c.value), 0) << (c.key ? c.key : "(null)") << " " << c.value;
    }
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "musicVolume", 0), 0.4f);
    EXPECT_FLOAT_EQ(engine().audio.musicVolume(), 0.4f);
    // The expected value stays a float literal: 0.4 is not exact in binary, and the file holds the
    // float widened to double, about 0.400000006, which the double 0.4 would not match.
    EXPECT_DOUBLE_EQ(onDisk()["musicVolume"].get<double>(), 0.4f);
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "neverSet", 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(th_store_get_float(nullptr, "musicVolume", 0.75f), 0.75f);
    EXPECT_EQ(th_store_clear(nullptr), 0);
}

// Keys the next start could not read back are refused with one line and change nothing: two keys
// of 9 MB would make a file the start sets aside, losing every value with it.
TEST_F(StoreSettings, KeysTheNextStartCouldNotReadBackAreRefused) {
    start();
    ASSERT_EQ(th_store_set_float(game_, "musicVolume", 0.4f), 1);
    const std::string nineMegabytes(9u << 20, 'k');
    struct Case {
        std::string key;
        const char* why;
    };
    const Case cases[] = {
        {nineMegabytes, "the key is 9437184 bytes long (at most 256)"},
        {nineMegabytes + "2", "the key is 9437185 bytes long (at most 256)"},
        {std::string(257, 'k'), "the key is 257 bytes long (at most 256)"},
        {"caf\xC3", "the key is not valid UTF-8"},
        {"\xFF\xFE", "the key is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testing::internal::CaptureStderr();
        EXPECT_EQ(th_store_set_float(game_, c.key.c_str(), 1.0f), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("tidyhouse: th_store_set_float refused: ") + c.why + "\n");
        EXPECT_FALSE(engine().store.has(c.key));
    }
    EXPECT_EQ(th_store_set_float(game_, std::string(256, 'k').c_str(), 1.0f), 1) << "the longest key";
    EXPECT_EQ(th_store_set_float(game_, "caf\xC3\xA9", 1.0f), 1);
    restart();
    EXPECT_FLOAT_EQ(engine().audio.musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "caf\xC3\xA9", 0), 1.0f);
}

TEST_F(StoreSettings, ClearingForgetsAllProgressOnDiskAndTheNextStartReadsDefaults) {
    start();
    eng::Store& store = engine().store;
    store.setInt("coin", 250);
    store.setInt("kitchen", 1);
    store.setInt("ARRVAL", 3);
    // This call writes the file, so the integers set just above reach the disk with it although no
    // frame has run.
    ASSERT_EQ(th_store_set_float(game_, "musicVolume", 0.9f), 1);
    ASSERT_EQ(onDisk()["coin"], 250);

    EXPECT_EQ(th_store_clear(game_), 1);
    EXPECT_EQ(onDisk(), nlohmann::json::object());
    EXPECT_FALSE(store.has("coin"));
    // A store left dirty would be written again by a later frame.
    EXPECT_FALSE(store.dirty());
    auto events = engine().recorder.events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const eng::Event& e) { return e.kind == "store_cleared"; }),
              1);
    // Clearing an empty store again changes nothing and writes nothing.
    int writes = store.writes();
    // The result is 1 even with nothing to write: it reports that the call was accepted, not that
    // the file changed.
    EXPECT_EQ(th_store_clear(game_), 1);
    EXPECT_EQ(store.writes(), writes);

    restart();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine().store.getInt("coin", -1), -1);
    EXPECT_EQ(engine().store.getInt("kitchen", -1), -1);
    EXPECT_FLOAT_EQ(engine().audio.musicVolume(), 0.2f);
}

}  // namespace
