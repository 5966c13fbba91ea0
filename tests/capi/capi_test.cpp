// The game through its C interface, as a host sees it: the entries, outgoing texts to the registered
// function, incoming texts from any thread, the window's frame step against a given clock, and a
// second game in the same process that finds nothing of the first.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/host.h"
#include "app/tidyhouse.h"
#include "platform/headless/trace.h"
#include "services/messages.h"

namespace {

namespace fs = std::filesystem;

struct Sent {
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& t : texts) out.push_back(nlohmann::json::parse(t)["calling_method_name"]);
        return out;
    }
};

void record(const char* json, void* user) {
    auto* sent = static_cast<Sent*>(user);
    sent->texts.push_back(json);
    sent->threads.push_back(std::this_thread::get_id());
}

class CInterface : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tidyhouse-capi-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        th_set_sender(record, &sent_);
    }
    void TearDown() override {
        if (game_) th_destroy(game_);
        th_set_sender(nullptr, nullptr);
        fs::remove_all(dir_);
    }

    TidyHouse* create(bool headless = true, const std::string& store = "store.json") {
        storePath_ = dir_ + "/" + store;
        th_options o{};
        o.assets_dir = TIDYHOUSE_RESOURCES;
        o.store_path = storePath_.c_str();
        o.seed = 3;
        o.headless = headless;
        o.log_to_stderr = 0;
        return th_create(&o);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) th_frame(game_);
    }
    long frameCount() { return game_->runtime().engine().director.frameCount(); }
    // Every event so far as its trace line.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (auto& e : game_->runtime().engine().recorder.events()) out.push_back(eng::TraceWriter::line(e));
        return out;
    }

    std::string dir_, storePath_;
    Sent sent_;
    TidyHouse* game_ = nullptr;
};

TEST_F(CInterface, HeadlessGameRunsThroughTheEntriesAndSendsToTheRegisteredFunction) {
    game_ = create();
    ASSERT_NE(game_, nullptr);
    ASSERT_EQ(th_launch(game_), 1);
    EXPECT_EQ(game_->runtime().engine().director.frameCount(), 0);
    // Headless frames come only from th_frame, whatever the clock says.
    EXPECT_EQ(th_step(game_, 1000.0), 1);
    EXPECT_EQ(frameCount(), 0);
    frames(30);
    EXPECT_EQ(frameCount(), 30);

    // The back key on the home screen opens the exit dialog, which asks for an interstitial.
    th_back_key(game_);
    frames(60);
    ASSERT_EQ(sent_.names(), std::vector<std::string>{"showSlot1"});
    EXPECT_EQ(sent_.texts[0], R"({"calling_method_name":"showSlot1","calling_method_params":{}})");
    EXPECT_EQ(sent_.threads[0], std::this_thread::get_id());
    // The sent text is recorded as the desktop stand-in records it.
    auto host = game_->runtime().engine().recorder.events();
    EXPECT_TRUE(std::any_of(host.begin(), host.end(), [&](const eng::Event& e) {
        return e.kind == "host" && e.data["json"] == sent_.texts[0];
    }));

    // In the background no frames pass and the store is on disk; back in the foreground they go on.
    th_background(game_);
    long before = frameCount();
    frames(10);
    EXPECT_EQ(frameCount(), before);
    EXPECT_TRUE(fs::exists(storePath_));
    th_foreground(game_);
    frames(10);
    EXPECT_EQ(frameCount(), before + 10);
    EXPECT_EQ(th_flush(game_), 1);

    // Null restores the stand-in: nothing more reaches the function.
    th_set_sender(nullptr, nullptr);
    th_receive(R"({"calling_method_name":"ping","calling_method_params":{}})");
    EXPECT_EQ(sent_.texts.size(), 1u);
}

TEST_F(CInterface, TouchesAreInViewPixelsThroughTheStretchAndACancelledOnePressesNothing) {
    game_ = create();
    ASSERT_NE(game_, nullptr);
    th_launch(game_);
    frames(30);
    // At twice the design size the home screen's rate button (248, 90 from the bottom left) is at
    // (496, 1100) from the top left.
    th_set_view_size(game_, 2192, 1280);
    th_touch(game_, TH_TOUCH_BEGAN, 496, 1100);
    th_frame(game_);
    th_touch(game_, TH_TOUCH_MOVED, 500, 1104);
    th_frame(game_);
    th_touch(game_, TH_TOUCH_ENDED, 500, 1104);
    th_frame(game_);
    EXPECT_EQ(sent_.names(), std::vector<std::string>{"rateUs"});
    // A touch the host takes away ends without pressing the button it began on.
    th_touch(game_, TH_TOUCH_BEGAN, 496, 1100);
    th_frame(game_);
    th_touch(game_, TH_TOUCH_CANCELLED, 496, 1100);
    frames(2);
    EXPECT_EQ(sent_.names(), std::vector<std::string>{"rateUs"});
    // Out-of-range phases and view sizes are ignored.
    th_touch(game_, 7, 496, 1100);
    th_set_view_size(game_, 0, 640);
    th_touch(game_, TH_TOUCH_BEGAN, 496, 1100);
    th_frame(game_);
    th_touch(game_, TH_TOUCH_ENDED, 496, 1100);
    th_frame(game_);
    EXPECT_EQ(sent_.names(), (std::vector<std::string>{"rateUs", "rateUs"}));
}

TEST_F(CInterface, OneGameAtATimeAndASecondGameFindsNothingOfTheFirst) {
    auto play = [&](bool leaveACallback) {
        game_ = create(true, leaveACallback ? "a.json" : "b.json");
        EXPECT_NE(game_, nullptr);
        EXPECT_EQ(create(true, "other.json"), nullptr) << "a second game while one runs";
        th_launch(game_);
        frames(30);
        th_back_key(game_);
        frames(60);
        if (leaveACallback) messages::registerCallback("test", "left", [&](Node*, const HostValue&) { ADD_FAILURE(); });
        auto out = lines();
        th_destroy(game_);
        game_ = nullptr;
        return out;
    };
    auto first = play(true);
    sent_.texts.clear();
    game_ = create(true, "c.json");
    ASSERT_NE(game_, nullptr);
    th_receive(R"({"calling_method_name":"left","calling_method_params":{}})");
    th_destroy(game_);
    game_ = nullptr;
    auto second = play(false);
    ASSERT_FALSE(first.empty());
    // The store files differ by name only, and the day counter's date is today's in both.
    EXPECT_EQ(first, second);
}

TEST_F(CInterface, IncomingTextsFromAnyThreadBeforeDuringAndAfterTheGame) {
    const char* ping = R"({"calling_method_name":"ping","calling_method_params":{"n":3,"s":"caf\u00e9","l":[true,1.5]}})";
    // Before the game exists, on this thread or another, texts are dropped.
    th_receive(ping);
    std::thread([&] { th_receive(ping); }).join();
    game_ = create();
    ASSERT_NE(game_, nullptr);
    th_launch(game_);
    frames(2);
    EXPECT_TRUE(sent_.texts.empty());

    // From another thread: delivered on the main thread at the start of the next frame, where
    // "ping" is answered with "pong" and the same params.
    testing::internal::CaptureStderr();
    std::thread host([&] {
        th_receive(ping);
        th_receive(R"({"calling_method_name":"ping",)");
        th_receive(R"({"calling_method_name":"nobodyListens","calling_method_params":{}})");
    });
    host.join();
    EXPECT_TRUE(sent_.texts.empty());
    th_frame(game_);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(sent_.texts.size(), 1u);
    EXPECT_EQ(sent_.texts[0], R"({"calling_method_name":"pong","calling_method_params":{"l":[true,1.5],"n":3,"s":"caf\u00e9"}})");
    EXPECT_EQ(sent_.threads[0], std::this_thread::get_id());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("invalid JSON at line 1"), std::string::npos) << err;

    // On the main thread a text waits for the next frame too, and the game plays on.
    th_receive(R"({"calling_method_name":"ping","calling_method_params":null})");
    EXPECT_EQ(sent_.texts.size(), 1u);
    th_frame(game_);
    ASSERT_EQ(sent_.texts.size(), 2u);
    EXPECT_EQ(sent_.texts[1], R"({"calling_method_name":"pong","calling_method_params":null})");
    long before = frameCount();
    frames(5);
    EXPECT_EQ(frameCount(), before + 5);

    // After the game is destroyed texts are dropped again, and none waits for the next game.
    th_destroy(game_);
    game_ = nullptr;
    std::thread([&] { th_receive(ping); }).join();
    th_receive(ping);
    game_ = create(true, "again.json");
    ASSERT_NE(game_, nullptr);
    th_launch(game_);
    frames(2);
    EXPECT_EQ(sent_.texts.size(), 2u);
}

TEST_F(CInterface, WindowStepTakesTheFramesTheClockAllowsWithoutWaiting) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    game_ = create(false);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->window, nullptr);
    th_launch(game_);
    const double t0 = 5000, f = 1.0 / 60;
    // (time in frames after the first step, frames taken in all so far)
    const std::pair<double, long> table[] = {
        {0, 1},      // the first step takes one frame at once
        {0.5, 1},    // not due yet
        {1.2, 2},    //
        {3.6, 4},    // two due: both taken
        {6.1, 7},    // three due (a short stall): caught up
        {600, 8},    // a jump beyond four frames is one frame, then counting starts again from now
        {600.5, 8},  //
        {601.1, 9},
        {1e18, 10},  // a clock gone wrong: one frame...
        {602, 11},   // ...and back on time when it comes back, not frozen until it catches up
        {602.5, 11},
        {603.1, 12},
    };
    for (auto [at, want] : table) {
        EXPECT_EQ(th_step(game_, t0 + at * f), 1);
        EXPECT_EQ(frameCount(), want) << "at frame time " << at;
    }
    // Times that are not numbers are refused and change nothing: the next step goes on as before.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(th_step(game_, bad), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "tidyhouse: th_step refused: the time is not a finite number\n");
    }
    EXPECT_EQ(th_step(game_, t0 + 604.1 * f), 1);
    EXPECT_EQ(frameCount(), 13);
    // In the background the step takes no frames; back in the foreground it counts from its own time.
    th_background(game_);
    EXPECT_EQ(th_step(game_, t0 + 700 * f), 1);
    EXPECT_EQ(frameCount(), 13);
    th_foreground(game_);
    EXPECT_EQ(th_step(game_, t0 + 800 * f), 1);
    EXPECT_EQ(frameCount(), 14);
    // th_frame is one frame, whatever the clock.
    th_frame(game_);
    EXPECT_EQ(frameCount(), 15);

    // Closing the window ends the game.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(th_step(game_, t0 + 801 * f), 0);
    EXPECT_TRUE(game_->runtime().engine().director.ended());
}

}  // namespace
