// What the C interface promises a host that gets it wrong or is busy elsewhere: null and stale
// handles and calls from the wrong thread are refused without touching the running game, a sender
// that answers is not re-entered, a host's own SDL survives the game, and texts sent from other
// threads while games are created, launched, played and destroyed reach only the main thread.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host.h"
#include "app/tidyhouse.h"

namespace {

namespace fs = std::filesystem;

const char* kPing = R"({"calling_method_name":"ping","calling_method_params":{"n":1}})";

std::string nameOf(const char* json) { return nlohmann::json::parse(json)["calling_method_name"]; }

class Contract : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidyhouse-contract-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        if (game_) th_destroy(game_);
        th_set_sender(nullptr, nullptr);
        fs::remove_all(dir_);
    }
    TidyHouse* create(const std::string& store, bool headless = true) {
        paths_.push_back(dir_ + "/" + store);
        th_options o{};
        o.assets_dir = TIDYHOUSE_RESOURCES;
        o.store_path = paths_.back().c_str();
        o.seed = 3;
        o.headless = headless;
        return th_create(&o);
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir_;
    std::vector<std::string> paths_;
    TidyHouse* game_ = nullptr;
};

// Every entry that takes a handle, with the result it gives when it refuses (void entries: 0).
struct Entry {
    const char* name;
    std::function<int(TidyHouse*)> call;
};
const Entry kEntries[] = {
    {"th_launch", [](TidyHouse* g) { return th_launch(g); }},
    {"th_step", [](TidyHouse* g) { return th_step(g, 100.0); }},
    {"th_frame", [](TidyHouse* g) { return th_frame(g), 0; }},
    {"th_background", [](TidyHouse* g) { return th_background(g), 0; }},
    {"th_foreground", [](TidyHouse* g) { return th_foreground(g), 0; }},
    {"th_back_key", [](TidyHouse* g) { return th_back_key(g), 0; }},
    {"th_touch", [](TidyHouse* g) { return th_touch(g, TH_TOUCH_BEGAN, 10, 10), 0; }},
    {"th_set_view_size", [](TidyHouse* g) { return th_set_view_size(g, 100, 100), 0; }},
    {"th_flush", [](TidyHouse* g) { return th_flush(g); }},
    {"th_store_set_float", [](TidyHouse* g) { return th_store_set_float(g, "coin", 99); }},
    {"th_store_get_float", [](TidyHouse* g) { return th_store_get_float(g, "musicVolume", -7) == -7 ? 0 : 1; }},
    {"th_store_clear", [](TidyHouse* g) { return th_store_clear(g); }},
    {"th_open_grownups", [](TidyHouse* g) { return th_open_grownups(g); }},
    {"th_frame_count", [](TidyHouse* g) { return int(th_frame_count(g)); }},
    {"th_locate_image", [](TidyHouse* g) { float at[2]; return th_locate_image(g, "sh_btn_play.png", at); }},
    {"th_trace", [](TidyHouse* g) { return th_trace(g, "/dev/null"); }},
    {"th_script_start", [](TidyHouse* g) { return th_script_start(g, "wait 1\n", nullptr, nullptr); }},
    {"th_script_advance", [](TidyHouse* g) { return th_script_advance(g); }},
    {"th_script_finish", [](TidyHouse* g) { return th_script_finish(g, nullptr); }},
    {"th_set_pack_query", [](TidyHouse* g) { return th_set_pack_query(g, nullptr, nullptr), 0; }},
    {"th_replay_music", [](TidyHouse* g) { return th_replay_music(g), 0; }},
    {"th_destroy", [](TidyHouse* g) { return th_destroy(g), 0; }},
};

TEST_F(Contract, NullStaleAndOffThreadCallsAreRefusedAndLeaveTheRunningGameAlone) {
    // A destroyed game's handle, kept while later games come and go.
    TidyHouse* stale = create("stale.json");
    ASSERT_NE(stale, nullptr);
    ASSERT_EQ(th_launch(stale), 1);
    th_destroy(stale);

    enum class Kind { Null, StaleNoGame, StaleWhileAnotherRuns, OffThread };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Null, "null handle"},
        {Kind::StaleNoGame, "not the running game's"},
        {Kind::StaleWhileAnotherRuns, "not the running game's"},
        {Kind::OffThread, "off the game's main thread"},
    };
    for (auto [kind, why] : kinds) {
        for (const Entry& e : kEntries) {
            SCOPED_TRACE(std::string(e.name) + ": " + why);
            const bool running = kind == Kind::StaleWhileAnotherRuns || kind == Kind::OffThread;
            if (running) {
                game_ = create("running.json");
                ASSERT_NE(game_, nullptr);
                ASSERT_NE(game_, stale) << "a new game got a destroyed game's handle";
                ASSERT_EQ(th_launch(game_), 1);
                for (int i = 0; i < 3; ++i) th_frame(game_);
                ASSERT_EQ(th_store_set_float(game_, "coin", 5), 1);
            }
            const std::string storeBefore = running ? read(paths_.back()) : "";
            const long framesBefore = running ? game_->runtime().engine().director.frameCount() : 0;

            TidyHouse* handle = kind == Kind::Null ? nullptr : kind == Kind::OffThread ? game_ : stale;
            int result = -1;
            testing::internal::CaptureStderr();
            if (kind == Kind::OffThread) std::thread([&] { result = e.call(handle); }).join();
            else result = e.call(handle);
            const std::string err = testing::internal::GetCapturedStderr();

            EXPECT_EQ(result, 0);
            if (kind == Kind::Null && std::string(e.name) == "th_destroy") {
                EXPECT_EQ(err, "") << "th_destroy(NULL) is quiet, as free(NULL) is";
            } else {
                EXPECT_EQ(err, std::string("tidyhouse: ") + e.name + " refused: " +
                                   (kind == Kind::Null ? "null handle"
                                    : kind == Kind::OffThread
                                        ? "called off the game's main thread"
                                        : "the handle is not the running game's (destroyed already?)") +
                                   "\n");
            }
            if (running) {
                // Still the running game, untouched: the same frames and store, and it plays on.
                EXPECT_EQ(game_->runtime().engine().director.frameCount(), framesBefore);
                EXPECT_EQ(read(paths_.back()), storeBefore);
                EXPECT_FLOAT_EQ(th_store_get_float(game_, "coin", 0), 5);
                th_frame(game_);
                EXPECT_EQ(game_->runtime().engine().director.frameCount(), framesBefore + 1);
                th_destroy(game_);
                game_ = nullptr;
            }
        }
    }
}

TEST_F(Contract, WrongOrdersAreRefusedOrHarmless) {
    game_ = create("order.json");
    ASSERT_NE(game_, nullptr);
    // Before the launch the entries that play are refused; texts wait for the first frame.
    testing::internal::CaptureStderr();
    th_frame(game_);
    th_back_key(game_);
    EXPECT_EQ(th_step(game_, 1.0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tidyhouse: th_frame refused: not launched yet\n"
              "tidyhouse: th_back_key refused: not launched yet\n"
              "tidyhouse: th_step refused: not launched yet\n");
    EXPECT_EQ(game_->runtime().engine().director.frameCount(), 0);
    std::vector<std::string> sent;
    th_set_sender([](const char* json, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(nameOf(json)); },
                  &sent);
    th_receive(kPing);
    ASSERT_EQ(th_launch(game_), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(th_launch(game_), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tidyhouse: th_launch refused: launched already\n");
    EXPECT_EQ(create("second.json"), nullptr) << "a second game while one runs";
    th_frame(game_);
    EXPECT_EQ(sent, std::vector<std::string>{"pong"});
}

TEST_F(Contract, SizesThatAreNotSizesAndAnEmptyImageNameAreRefused) {
    game_ = create("values.json");
    ASSERT_NE(game_, nullptr);
    ASSERT_EQ(th_launch(game_), 1);
    for (int i = 0; i < 90; ++i) th_frame(game_);
    th_set_view_size(game_, 1096, 640);
    float before[2];
    ASSERT_EQ(th_locate_image(game_, "sh_btn_play.png", before), 1);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> sizes[] = {{inf, 640}, {1096, inf}, {nan, 640}, {-inf, -inf}, {0.5f, 640}, {1096, 0}, {3e9f, 640}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        testing::internal::CaptureStderr();
        th_set_view_size(game_, w, h);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("tidyhouse: th_set_view_size refused: "), std::string::npos);
        float at[2];
        ASSERT_EQ(th_locate_image(game_, "sh_btn_play.png", at), 1);
        EXPECT_EQ(at[0], before[0]);
        EXPECT_EQ(at[1], before[1]);
    }
    float at[2];
    testing::internal::CaptureStderr();
    EXPECT_EQ(th_locate_image(game_, "", at), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tidyhouse: th_locate_image refused: no image name\n");
}

// Each function the game calls the host with, and what the host does to get it called. The one
// under test calls the entry of the row once, from inside; the call that runs it must come back
// whole, and the game must play on.
struct Inside {
    const char* callback;
    const char* script;  // started first (its callbacks come during th_script_advance), or null
    std::function<void(TidyHouse*)> trigger;
};

std::function<void()> gReenter;  // the call made from inside, once
void reenterOnce() {
    if (auto f = std::exchange(gReenter, nullptr)) f();
}

const Inside kInsides[] = {
    {"sender during th_frame", nullptr,
     [](TidyHouse* g) {
         th_set_sender([](const char*, void*) { reenterOnce(); }, nullptr);
         th_receive(kPing);
         th_frame(g);
     }},
    {"sender during th_script_advance", "wait 0.1\nhost {\"calling_method_name\":\"ping\"}\nwait 0.1\n",
     [](TidyHouse* g) {
         th_set_sender([](const char*, void*) { reenterOnce(); }, nullptr);
         for (int i = 0; i < 100 && th_script_advance(g);) ++i;
     }},
    {"shot during th_script_advance", "wait 0.1\nshot inside\nwait 0.1\n",
     [](TidyHouse* g) { for (int i = 0; i < 100 && th_script_advance(g);) ++i; }},
    {"store written during th_store_set_float", nullptr,
     [](TidyHouse* g) {
         th_set_store_written([](void*) { reenterOnce(); }, nullptr);
         th_store_set_float(g, "coin", 7);
     }},
    {"pack query during th_open_grownups", nullptr,
     [](TidyHouse* g) {
         th_set_pack_query(g, [](const char*, void*) { return reenterOnce(), 1; }, nullptr);
         th_open_grownups(g);
     }},
};

// Entries that step, end or restart the game, or replace what a call below may be using.
bool refusedInside(const std::string& entry) {
    for (const char* name : {"th_launch", "th_step", "th_frame", "th_background", "th_foreground", "th_store_clear",
                             "th_open_grownups", "th_trace", "th_script_start", "th_script_advance",
                             "th_script_finish", "th_set_pack_query", "th_destroy"})
        if (entry == name) return true;
    return false;
}

TEST_F(Contract, EveryEntryFromInsideEveryCallbackIsRefusedOrSafe) {
    int n = 0;
    for (const Inside& inside : kInsides) {
        for (const Entry& e : kEntries) {
            SCOPED_TRACE(std::string(e.name) + " from the " + inside.callback);
            game_ = create("inside" + std::to_string(++n) + ".json");
            ASSERT_NE(game_, nullptr);
            ASSERT_EQ(th_launch(game_), 1);
            for (int i = 0; i < 90; ++i) th_frame(game_);  // the home screen is in
            if (inside.script) {
                ASSERT_EQ(th_script_start(game_, inside.script, [](const char*, void*) { reenterOnce(); }, nullptr), 1);
            }
            bool called = false;
            TidyHouse* g = game_;
            gReenter = [&] {
                called = true;
                e.call(g);
            };
            testing::internal::CaptureStderr();
            inside.trigger(game_);
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(called) << "the callback was not called";
            gReenter = nullptr;
            const std::string line = std::string("tidyhouse: ") + e.name +
                                     " refused: called from inside one of the game's callbacks (call it after that call returns)\n";
            if (refusedInside(e.name)) EXPECT_NE(err.find(line), std::string::npos) << err;
            else EXPECT_EQ(err.find(" refused"), std::string::npos) << err;

            // The game is whole and plays on, and a script still ends as it should.
            th_set_sender(nullptr, nullptr);
            th_set_store_written(nullptr, nullptr);
            th_set_pack_query(game_, nullptr, nullptr);
            const long frames = th_frame_count(game_);
            th_frame(game_);
            EXPECT_EQ(th_frame_count(game_), frames + 1);
            if (inside.script) {
                EXPECT_EQ(th_script_finish(game_, nullptr), 0);
            }
            th_destroy(game_);
            game_ = nullptr;
        }
    }
}

// A host that answers every message from inside its sender: each answer is delivered at the next
// frame, so the sender is never re-entered and one frame gives one round.
struct Echo {
    int depth = 0, deepest = 0, pongs = 0;
};
void echo(const char* json, void* user) {
    auto* e = static_cast<Echo*>(user);
    e->deepest = std::max(e->deepest, ++e->depth);
    if (nameOf(json) == "pong") {
        ++e->pongs;
        th_receive(kPing);
    }
    --e->depth;
}

TEST_F(Contract, ASenderThatAnswersIsNotReEnteredAndGetsOneRoundPerFrame) {
    Echo e;
    th_set_sender(echo, &e);
    game_ = create("echo.json");
    ASSERT_NE(game_, nullptr);
    ASSERT_EQ(th_launch(game_), 1);
    th_frame(game_);
    th_receive(kPing);
    EXPECT_EQ(e.pongs, 0) << "delivered inside th_receive";
    for (int i = 0; i < 1000; ++i) th_frame(game_);
    EXPECT_EQ(e.pongs, 1000);
    EXPECT_EQ(e.deepest, 1);
}

TEST_F(Contract, AHostsOwnSdlKeepsRunningAcrossCreateAndDestroy) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS | SDL_INIT_AUDIO), 0);
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    const Uint32 hosts = SDL_WasInit(SDL_INIT_EVERYTHING);
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        game_ = create(headless ? "h.json" : "w.json", headless);
        ASSERT_NE(game_, nullptr);
        ASSERT_EQ(th_launch(game_), 1);
        th_frame(game_);
        th_destroy(game_);
        game_ = nullptr;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), hosts);
        EXPECT_NE(IMG_Init(0) & IMG_INIT_PNG, 0) << "the host's image decoders were unloaded";
    }
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
    // Without a host's SDL the game leaves none running either.
    game_ = create("alone.json", false);
    ASSERT_NE(game_, nullptr);
    th_destroy(game_);
    game_ = nullptr;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

// Four host threads send all the time while the main thread creates, launches, plays and destroys
// games. Every answer comes on the main thread, and none from before a game reaches the next one.
struct Answers {
    std::thread::id main;
    long pongs = 0, offMain = 0;
};

TEST_F(Contract, TextsFromOtherThreadsDuringCreateLaunchFramesAndDestroy) {
    Answers answers{std::this_thread::get_id()};
    th_set_sender(
        [](const char* json, void* user) {
            auto* a = static_cast<Answers*>(user);
            if (std::this_thread::get_id() != a->main) ++a->offMain;
            if (nameOf(json) == "pong") ++a->pongs;
        },
        &answers);
    // The main thread counts its steps; each host thread sends two texts as each step begins, so
    // that texts land in every phase without flooding a slow (sanitized) frame, and then says which
    // step it has sent for.
    constexpr int kHosts = 4;
    std::atomic<bool> stop{false};
    std::atomic<long> step{0}, sent{0};
    std::array<std::atomic<long>, kHosts> sentFor{};
    for (auto& s : sentFor) s = -1;
    auto next = [&] { return step.fetch_add(1) + 1; };
    std::vector<std::thread> hosts;
    for (int t = 0; t < kHosts; ++t)
        hosts.emplace_back([&, t] {
            long seen = -1;
            while (!stop.load()) {
                long now = step.load();
                if (now == seen) {
                    std::this_thread::yield();
                    continue;
                }
                seen = now;
                for (int i = 0; i < 2; ++i) {
                    th_receive(kPing);
                    sent.fetch_add(1);
                }
                sentFor[t] = seen;
            }
        });
    auto joinHosts = [&] {
        stop = true;
        for (auto& h : hosts)
            if (h.joinable()) h.join();
    };
    struct Guard {
        std::function<void()> f;
        ~Guard() { f(); }
    } guard{joinHosts};  // also when an assertion leaves early
    // Until every host thread has sent for the step (or has moved past it); the bound only keeps a
    // broken run from hanging.
    auto allSentFor = [&](long s) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto done = [&] {
            return std::all_of(sentFor.begin(), sentFor.end(), [s](const std::atomic<long>& f) { return f.load() >= s; });
        };
        while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        return done();
    };
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const long pongsBefore = answers.pongs;
        next();
        game_ = create("threads.json");
        ASSERT_NE(game_, nullptr);
        next();
        ASSERT_EQ(th_launch(game_), 1);
        for (int i = 0; i < 20; ++i) {
            long s = next();
            // Once in each round the frames wait for the host threads: their texts reach a game that
            // is alive, whatever the scheduler does, and must be answered.
            if (i == 10) {
                ASSERT_TRUE(allSentFor(s));
            }
            th_frame(game_);
        }
        EXPECT_GT(answers.pongs, pongsBefore);
        next();
        th_destroy(game_);
        game_ = nullptr;
    }
    joinHosts();
    EXPECT_EQ(answers.offMain, 0);
    EXPECT_LE(answers.pongs, sent.load());

    // Nothing sent before this game was made reaches it.
    const long before = answers.pongs;
    game_ = create("after.json");
    ASSERT_NE(game_, nullptr);
    ASSERT_EQ(th_launch(game_), 1);
    for (int i = 0; i < 5; ++i) th_frame(game_);
    EXPECT_EQ(answers.pongs, before);
}

}  // namespace
