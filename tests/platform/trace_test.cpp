// The trace: one JSON object per line with the game time and the event's kind first.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <regex>

#include "platform/headless/trace.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

// Each row pairs an event with its exact output, so member order, spacing and number format are
// all pinned. The leading integer of an event (3 or 60 here) does not appear in the line. Time is
// rounded, not cut: 61.0 / 60 is 1.01666..., written as 1.017, and 1.0 + 1e-12 becomes 1.000.
TEST(TraceLine, TimeWithThreeDecimalsKindThenMembers) {
    struct Case {
        Event e;
        const char* line;
    };
    const Case cases[] = {
        {{3, 0.05, "effect", {{"file", "m_click.mp3"}, {"loop", false}}},
         R"({"t":0.050,"ev":"effect","file":"m_click.mp3","loop":false})"},
        {{0, 0, "stop_effects", nlohmann::json::object()}, R"({"t":0.000,"ev":"stop_effects"})"},
        {{60, 1.0 + 1e-12, "exit", {{"status", 0}}}, R"({"t":1.000,"ev":"exit","status":0})"},
        // Floats are written as the float they are, not with double noise.
        {{0, 61.0 / 60, "volume", {{"effects", 0.2f}, {"music", 1.0f}}},
         R"({"t":1.017,"ev":"volume","effects":0.2,"music":1.0})"},
        {{0, 2, "host", {{"json", R"({"cmd":"rate"})"}}}, R"({"t":2.000,"ev":"host","json":"{\"cmd\":\"rate\"}"})"},
        {{0, 0, "dump", {{"nodes", {{{"box", {0.1f, 2, 3, 4}}, {"image", nullptr}}}}}},
         R"({"t":0.000,"ev":"dump","nodes":[{"box":[0.1,2,3,4],"image":null}]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(TraceWriter::line(c.e), c.line);
}

TEST(TraceWriter, WritesWhatWasRecordedBeforeAndStreamsTheRest) {
    FakeAssets assets;
    assets.png("a.png", 4, 4);
    std::string path = assets.dir() + "/trace.jsonl";
    {
        // Declared before the harness, so it is destroyed after it; both are gone before the file
        // is read back.
        TraceWriter trace;
        std::string error;
        ASSERT_TRUE(trace.open(path, error)) << error;
        HarnessOptions o;
        o.assetsDir = assets.dir();
        Harness h([] { return std::make_unique<TestApp>([] { return sceneOf(); }); }, o);
        // Recorded before attach(), like the scene event from starting the harness, so both reach
        // the file only if attaching writes out the backlog.
        recorder().add("log", {{"line", "before"}});
        trace.attach(recorder());
        h.frames(30);
        audio().playEffect("m_click.mp3");
        store().setInt("coin", 3);
        h.frames(1);
    }
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    // The kind is followed by a comma, or by the closing brace when the event has no members.
    const std::regex head(R"(^\{"t":[0-9]+\.[0-9]{3},"ev":"[a-z_]+"[,}])");
    for (std::string s; std::getline(in, s);) {
        EXPECT_TRUE(std::regex_search(s, head)) << s;
        lines.push_back(nlohmann::json::parse(s));
    }
    ASSERT_GE(lines.size(), 4u);
    std::vector<std::string> kinds;
    for (const auto& j : lines) kinds.push_back(j["ev"]);
    // Index of the first event of kind k, or kinds.size() if there is none, so a missing left-hand
    // kind fails the order checks below.
    auto at = [&](const std::string& k) { return std::find(kinds.begin(), kinds.end(), k) - kinds.begin(); };
    EXPECT_LT(at("scene"), at("log"));  // order of recording kept
    EXPECT_LT(at("log"), at("effect"));
    EXPECT_LT(at("effect"), at("store"));
    // 30 frames at 60 per second; 0.5 is exact in binary, so plain equality holds after parsing
    // "0.500".
    EXPECT_EQ(lines[at("effect")]["t"], 0.5);
    EXPECT_EQ(lines[at("store")]["key"], "coin");
    EXPECT_EQ(lines[at("store")]["value"], 3);
}

TEST(TraceWriter, CannotOpenIsReported) {
    TraceWriter trace;
    std::string error;
    // The parent directory does not exist, and open() must not create it.
    EXPECT_FALSE(trace.open("/nonexistent-dir/x/trace.jsonl", error));
    EXPECT_EQ(error, "cannot write the trace file /nonexistent-dir/x/trace.jsonl");
}

}  // namespace
}  // namespace eng::test
