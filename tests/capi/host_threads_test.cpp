// What hosts do from threads of their own: two threads creating a game at once, a sender changed
// off the main thread, a flood of texts through th_receive, and the messages an app on a phone
// sends the game (sound taken away and given back, the grown-ups' corner, volumes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "app/tidyhouse.h"
#include "engine/event.h"

namespace {

namespace fs = std::filesystem;

const char* kPing = R"({"calling_method_name":"ping","calling_method_params":{}})";

std::string nameOf(const char* json) { return nlohmann::json::parse(json)["calling_method_name"]; }
void countPongs(const char* json, void* user) {
    if (nameOf(json) == "pong") ++*static_cast<int*>(user);
}

class HostThreads : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidyhouse-threads-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        if (game_) th_destroy(game_);
        th_set_sender(nullptr, nullptr);
        fs::remove_all(dir_);
    }
    th_options options(const std::string& store) {
        paths_.push_back(dir_ + "/" + store);
        th_options o{};
        o.assets_dir = TIDYHOUSE_RESOURCES;
        o.store_path = paths_.back().c_str();
        o.seed = 3;
        o.headless = 1;
        return o;
    }
    TidyHouse* launched(const std::string& store) {
        th_options o = options(store);
        game_ = th_create(&o);
        if (game_ && !th_launch(game_)) ADD_FAILURE() << "launch";
        return game_;
    }
    // Sends each text from a thread of the host's and waits for it to finish.
    static void fromAnotherThread(const std::vector<std::string>& texts) {
        std::thread([&] {
            for (const auto& t : texts) th_receive(t.c_str());
        }).join();
    }

    std::string dir_;
    std::vector<std::string> paths_;
    TidyHouse* game_ = nullptr;
};

TEST_F(HostThreads, TwoThreadsCreatingAtOnceMakeOneGame) {
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        th_options o[2] = {options("a" + std::to_string(round) + ".json"), options("b" + std::to_string(round) + ".json")};
        TidyHouse* made[2] = {nullptr, nullptr};
        long frames[2] = {0, 0};
        std::latch start(2), created(2);
        testing::internal::CaptureStderr();
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                made[t] = th_create(&o[t]);
                created.arrive_and_wait();
                // The game is its creator's: played and destroyed on that thread.
                if (!made[t]) return;
                th_launch(made[t]);
                for (int i = 0; i < 5; ++i) th_frame(made[t]);
                frames[t] = th_frame_count(made[t]);
                th_destroy(made[t]);
            });
        for (auto& t : threads) t.join();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ((made[0] != nullptr) + (made[1] != nullptr), 1);
        EXPECT_EQ(frames[0] + frames[1], 5);
        EXPECT_TRUE(err == "tidyhouse: th_create refused: another thread is creating or destroying a game\n" ||
                    err == "tidyhouse: a game is running already; destroy it first\n")
            << err;
    }
}

TEST_F(HostThreads, TheSenderChangesOnTheMainThreadOnlyWhileAGameRuns) {
    // With no game, any thread may set it; the next game sends there.
    int pongs = 0, strays = 0;
    std::thread([&] { th_set_sender(countPongs, &pongs); }).join();
    ASSERT_NE(launched("sender.json"), nullptr);
    th_receive(kPing);
    th_frame(game_);
    EXPECT_EQ(pongs, 1);

    testing::internal::CaptureStderr();
    std::thread([&] { th_set_sender(countPongs, &strays); }).join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tidyhouse: th_set_sender refused: called off the game's main thread\n");
    th_receive(kPing);
    th_frame(game_);
    EXPECT_EQ(pongs, 2);
    EXPECT_EQ(strays, 0);

    th_set_sender(countPongs, &strays);  // the main thread may
    th_receive(kPing);
    th_frame(game_);
    EXPECT_EQ(strays, 1);
}

TEST_F(HostThreads, TheQueueHoldsAThousandTextsOrSixteenMegabytes) {
    int pongs = 0;
    th_set_sender(countPongs, &pongs);
    ASSERT_NE(launched("queue.json"), nullptr);
    const std::string big = std::string(R"({"calling_method_name":"ping","calling_method_params":")") +
                            std::string(1 << 20, 'x') + "\"}";
    const std::string refusedLine = "host message: refused:";
    struct Row {
        const char* what;
        std::string text;
        int sent, delivered;
    };
    const Row rows[] = {
        {"a flood of small texts", kPing, 1500, 1000},
        {"texts of a megabyte", big, 20, 15},
        {"room again after a frame", kPing, 10, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        pongs = 0;
        testing::internal::CaptureStderr();
        fromAnotherThread(std::vector<std::string>(r.sent, r.text));
        const std::string err = testing::internal::GetCapturedStderr();
        th_frame(game_);
        EXPECT_EQ(pongs, r.delivered);
        // One line for a full queue, however many texts it refuses.
        size_t lines = 0;
        for (size_t at = err.find(refusedLine); at != std::string::npos; at = err.find(refusedLine, at + 1)) ++lines;
        EXPECT_EQ(lines, r.sent > r.delivered ? 1u : 0u) << err;
    }
}

TEST_F(HostThreads, MessagesAnAppSendsFromItsOwnThreads) {
    ASSERT_NE(launched("incoming.json"), nullptr);
    for (int i = 0; i < 120; ++i) th_frame(game_);
    eng::Engine& e = game_->runtime().engine();
    auto send = [&](const std::string& name, const std::string& params = "{}") {
        fromAnotherThread({R"({"calling_method_name":")" + name + R"(","calling_method_params":)" + params + "}"});
        EXPECT_FALSE(e.audio.heldForHost() && name == "pauseSound") << "delivered before the frame";
        th_frame(game_);
    };

    // The sound taken away stays away through the background and back, until it is given back.
    send("pauseSound");
    EXPECT_TRUE(e.audio.paused());
    th_background(game_);
    th_foreground(game_);
    EXPECT_TRUE(e.audio.paused()) << "coming back ended the host's hold";
    send("resumeSound");
    EXPECT_FALSE(e.audio.paused());
    th_background(game_);
    send("resumeSound");
    EXPECT_TRUE(e.audio.paused()) << "the host's resume ended the background's pause";
    th_foreground(game_);
    EXPECT_FALSE(e.audio.paused());

    // Volumes: stored and heard at once; what is not a number from 0 to 1 is left alone.
    send("setVolumes", R"({"musicVolume":0.25,"soundsVolume":0})");
    EXPECT_FLOAT_EQ(e.audio.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(e.audio.effectsVolume(), 0);
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "musicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "soundsVolume", -1), 0);
    send("setVolumes", R"({"musicVolume":2,"soundsVolume":"loud"})");
    send("setVolumes", R"([0.5])");
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "musicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(th_store_get_float(game_, "soundsVolume", -1), 0);
    EXPECT_EQ(th_flush(game_), 1);

    // The back key from the platform's back callback: on the home screen it opens the exit dialog,
    // which asks the host for an interstitial.
    auto backPresses = [&] {
        return std::count_if(e.recorder.events().begin(), e.recorder.events().end(), [](const eng::Event& ev) {
            return ev.kind == "host" && ev.data.dump().find("showSlot") != std::string::npos;
        });
    };
    ASSERT_EQ(backPresses(), 0);
    send("backKey");
    th_frame(game_);
    EXPECT_EQ(backPresses(), 1);
    th_back_key(game_);  // the exit dialog closes again on a second back
    for (int i = 0; i < 90; ++i) th_frame(game_);

    // The corner opens over the running screen.
    send("openGrownups");
    for (int i = 0; i < 90; ++i) th_frame(game_);
    ASSERT_NE(e.director.runningLayer(), nullptr);
    EXPECT_EQ(e.director.runningLayer()->name(), "Scene_Grownups");

    // The host's list names exactly these, with ping.
    std::vector<std::string> names;
    const nlohmann::json lists = nlohmann::json::parse(th_host_lists());
    for (const auto& m : lists["incoming"]) names.push_back(m["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"ping", "pauseSound", "resumeSound", "openGrownups", "backKey", "setVolumes"}));
}

}  // namespace
