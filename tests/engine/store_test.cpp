#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <set>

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
        size_t strays = 0;                // log lines for text that is neither key nor value
    };
    const Case cases[] = {
        // A byte-order mark is not damage; after a value that is not JSON, reading goes on at the next key.
        {"\xEF\xBB\xBF{\"coin\": 5, \"kitchen\": 2}", {{"coin", 5}, {"kitchen", 2}}, {}},
        {R"({"coin": NaN, "kitchen": 2, "bathroom": 1})", {{"coin", -7}, {"kitchen", 2}, {"bathroom", 1}}, {"coin"}},
        {R"({"a": Infinity, "b": -Infinity, "c": +1, "d": 0x10, "e": 1.5.2, "f": tru, "kitchen": 2})",
         {{"a", -7}, {"b", -7}, {"c", -7}, {"d", -7}, {"e", -7}, {"f", -7}, {"kitchen", 2}},
         {"a", "b", "c", "d", "e", "f"}},
        {R"({"coin": NaN "kitchen": 2, "x": 0x[1, "}"], "bathroom": 1})", {{"coin", -7}, {"kitchen", 2}, {"x", -7}, {"bathroom", 1}},
         {"coin", "x"}},
        {"{\"coin\": 5, // the coins\n \"kitchen\": 2, /* more */ \"bathroom\": 1,}",
         {{"coin", 5}, {"kitchen", 2}, {"bathroom", 1}}, {}, 3},
        {R"({, "coin": 5, "kitchen": NaN})", {{"coin", 5}, {"kitchen", -7}}, {"kitchen"}, 1},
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
            EXPECT_EQ(h->events("log").size(), c.logged.size() + c.strays) << label;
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
        h->seconds(2.1);  // the frames' wait after two failed writes (2 s)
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

// Every spelling of one store file shares its lock, whichever game came first: a link to the file
// (made or not yet), a link to its folder, "." and "..".
TEST_F(StoreTest, EveryPathToOneStoreFileSharesItsLock) {
    const std::string dir = fs::path(path).parent_path().string();
    struct Case {
        const char* what;
        std::string first, second;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a link to the file", path, dir + "/link.json", [&] { fs::create_symlink("store.json", dir + "/link.json"); }},
        {"a link to a file not made yet", dir + "/link.json", dir + "/real/new.json",
         [&] {
             fs::create_directories(dir + "/real");
             fs::create_symlink("real/new.json", dir + "/link.json");
         }},
        {"a link to its folder", dir + "/folder/store.json", path, [&] { fs::create_symlink(".", dir + "/folder"); }},
        {"dots", dir + "/./sub/../store.json", path, [&] { fs::create_directories(dir + "/sub"); }},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (swapped ? ", taken the other way first" : ""));
            fs::remove_all(dir);
            fs::create_directories(dir);
            c.make();
            Store first(swapped ? c.second : c.first, nullptr);
            ASSERT_TRUE(first.owned());
            first.setInt("kitchen", 5);
            ASSERT_TRUE(first.flush());
            {
                Store second(swapped ? c.first : c.second, nullptr);
                EXPECT_FALSE(second.owned());
                EXPECT_EQ(second.getInt("kitchen"), 5);
                second.setInt("kitchen", 0);
                EXPECT_FALSE(second.flush());
            }
            first.setInt("coin", 7);
            ASSERT_TRUE(first.flush());
            Store after(swapped ? c.first : c.second, nullptr);
            EXPECT_EQ(after.getInt("kitchen"), 5) << "the second game's change went nowhere";
            EXPECT_EQ(after.getInt("coin"), 7);
        }
    }
}

// A set can never make a file the next start will not read: keys are whole UTF-8 of at most 256
// bytes, and a new key is refused once 4096 are held. Each refusal is one log line and leaves the
// store as it was.
TEST_F(StoreTest, KeysTheNextStartCouldNotReadBackAreRefused) {
    auto h = start();
    Store& s = h->store();
    struct Case {
        const char* what;
        std::string key;
        const char* why;  // part of the log line; null: stored
    };
    const Case cases[] = {
        {"256 bytes", std::string(Store::kMaxKeyBytes, 'k'), nullptr},
        {"257 bytes", std::string(Store::kMaxKeyBytes + 1, 'k'), "the key is 257 bytes long (at most 256)"},
        {"9 MB", std::string(9u << 20, 'k'), "the key is 9437184 bytes long (at most 256)"},
        {"letters of two, three and four bytes", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\xA7\xBD", nullptr},
        {"a control character", "tab\there", nullptr},
        {"empty", "", "the key is empty"},
        {"a stray continuation byte", "a\x80z", "not valid UTF-8"},
        {"a letter cut short", "caf\xC3", "not valid UTF-8"},
        {"an overlong slash", "a\xC0\xAFz", "not valid UTF-8"},
        {"a surrogate", "\xED\xA0\x80", "not valid UTF-8"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "not valid UTF-8"},
        {"a byte no UTF-8 has", "\xFF", "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h->clearEvents();
        EXPECT_EQ(s.setFloat(c.key, 2.5f), c.why == nullptr);
        EXPECT_EQ(s.setInt(c.key, 3), c.why == nullptr);
        EXPECT_EQ(s.has(c.key), c.why == nullptr);
        if (c.why) {
            EXPECT_EQ(h->events("log").size(), 2u);
            EXPECT_EQ(logLinesNaming(*h, c.why), 2);
        }
    }
    ASSERT_TRUE(s.flush());

    // The most keys, each the longest a control character at every byte can make in the file.
    s.clear();
    std::string key(Store::kMaxKeyBytes, '\x01');
    for (size_t i = 0; i < Store::kMaxKeys; ++i) {
        std::string n = std::to_string(i);
        ASSERT_TRUE(s.setFloat(key.replace(0, n.size(), n), -3.4e38f)) << i;
    }
    h->clearEvents();
    EXPECT_FALSE(s.setBool("one more", true));
    EXPECT_EQ(logLinesNaming(*h, "the store holds 4096 keys already (at most 4096)"), 1);
    EXPECT_TRUE(s.setFloat(key, 1.5f)) << "a key held already takes a new value";
    ASSERT_TRUE(s.flush());
    h.reset();
    auto again = start();
    EXPECT_TRUE(again->store().has(key));
    EXPECT_FLOAT_EQ(again->store().getFloat(key), 1.5f);
    EXPECT_TRUE(again->store().has(std::string("0") + std::string(Store::kMaxKeyBytes - 1, '\x01')));
    EXPECT_FALSE(again->store().has("one more"));
}

// A hand-made file a start reads can hold what, written back, is larger than a start reads (its
// numbers spelt short): it is not written over, so the next start still finds its values.
TEST_F(StoreTest, AFileThatWouldOutgrowWhatAStartReadsIsNotWrittenOver) {
    fs::create_directories(fs::path(path).parent_path());
    // 76,000 keys of 200 bytes: 209 bytes an entry as read, 228 as written.
    std::string text = "{";
    for (int i = 0; i < 76000; ++i) {
        std::string key = std::to_string(i);
        key.resize(200, 'k');
        text += (i ? ",\"" : "\"") + key + "\":1e38";  // written as 9.99999968028569e+37
    }
    text += "}";
    std::ofstream(path) << text;
    ASSERT_LT(text.size(), 16u << 20);
    auto h = start();
    const std::string first = "0" + std::string(199, 'k');
    ASSERT_EQ(h->store().getFloat(first), 1e38f);
    h->store().setFloat(first, 2);
    EXPECT_FALSE(h->store().flush());
    EXPECT_EQ(h->store().writeError(), "it would be larger than 16 MB");
    h->store().abandon();
    h.reset();
    EXPECT_TRUE(slurp(path) == text) << "the file was written over";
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

// What is kept from a damaged file is written back by itself: a start that changes nothing still
// leaves a whole file with those values for the next start.
TEST_F(StoreTest, ValuesKeptFromADamagedFileAreWrittenBackWithoutAnyChange) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << R"({"coin": 40, "kitchen": 1, "bathro)";
    {
        auto h = start();
        h->frames(1);
    }
    auto doc = nlohmann::json::parse(slurp(path), nullptr, false);
    EXPECT_EQ(doc, nlohmann::json({{"coin", 40}, {"kitchen", 1}})) << slurp(path);
    auto h = start();
    EXPECT_TRUE(h->events("log").empty());
    EXPECT_EQ(h->store().getInt("coin"), 40);
}

// Every damaged file found is kept: the name of one never replaces that of an earlier one, even
// within the same second.
TEST_F(StoreTest, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    std::string dir = fs::path(path).parent_path().string();
    fs::create_directories(dir);
    long now = static_cast<long>(std::time(nullptr));
    std::set<std::string> before;
    for (long t = now; t <= now + 3; ++t) {
        std::string name = "store.json.damaged-" + std::to_string(t);
        std::ofstream(dir + "/" + name) << "earlier " << t;
        before.insert(name);
    }
    for (const char* body : {"{\"first", "{\"second"}) {
        std::ofstream(path) << body;
        start();
    }
    std::set<std::string> bodies;
    for (auto& f : fs::directory_iterator(dir)) {
        std::string name = f.path().filename().string();
        if (name.rfind("store.json.damaged-", 0) != 0) continue;
        if (before.count(name)) EXPECT_EQ(slurp(f.path()), "earlier " + name.substr(19)) << name;
        else bodies.insert(slurp(f.path()));
    }
    EXPECT_EQ(bodies, (std::set<std::string>{"{\"first", "{\"second"}));
}

// A path that is a pipe, a device or something far too large to be a store: the start does not
// block or read without end, says so in one line and starts from defaults; the pipe and the device
// are never replaced by a store file, the large file is kept aside.
TEST_F(StoreTest, OnlyARegularFileOfAStoresSizeIsRead) {
    std::string dir = fs::path(path).parent_path().string();
    struct Case {
        const char* what;
        std::function<void()> make;
        bool writable;
    };
    // The device is a copy of /dev/zero of the test's own: a faulty store must not move the real one.
    bool devices = true;
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, false},
        {"a link to a device",
         [&] {
             devices = mknod((dir + "/zero").c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;  // needs root
             fs::create_symlink("zero", path);
         },
         false},
        {"a file of 17 MB", [&] { std::ofstream(path) << "{}"; fs::resize_file(path, 17u << 20); }, true},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        if (!devices) {
            std::printf("no device made (not root): %s left out\n", c.what);
            devices = true;
            continue;
        }
        auto h = start();
        EXPECT_EQ(h->store().getInt("coin", -7), -7) << c.what;
        EXPECT_EQ(logLinesNaming(*h, path), 1) << c.what;
        h->store().setInt("coin", 3);
        EXPECT_EQ(h->store().flush(), c.writable) << c.what;
        if (c.writable) {
            EXPECT_EQ(nlohmann::json::parse(slurp(path))["coin"], 3) << c.what;
            int aside = 0;
            for (auto& f : fs::directory_iterator(dir))
                aside += f.path().filename().string().rfind("store.json.damaged-", 0) == 0 && f.file_size() == 17u << 20;
            EXPECT_EQ(aside, 1) << c.what;
        } else {
            EXPECT_FALSE(fs::is_regular_file(path)) << c.what;
        }
    }
}

// A store path that is a symbolic link is written through: the link stays, the file it points to
// holds the values (made if it does not exist yet).
TEST_F(StoreTest, AStorePathThatIsALinkIsWrittenThrough) {
    std::string dir = fs::path(path).parent_path().string();
    const std::pair<const char*, const char*> cases[] = {
        {"real/store.json", R"({"coin": 4})"},  // relative to the link's folder
        {"real/new.json", nullptr},             // points nowhere yet
    };
    for (const auto& [to, body] : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir + "/real");
        if (body) std::ofstream(dir + "/" + to) << body;
        fs::create_symlink(to, path);
        {
            auto h = start();
            EXPECT_EQ(h->store().getInt("coin"), body ? 4 : 0) << to;
            h->store().setInt("kitchen", 2);
            EXPECT_TRUE(h->store().flush()) << to;
        }
        EXPECT_TRUE(fs::is_symlink(path)) << to;
        auto doc = nlohmann::json::parse(slurp(dir + "/" + to));
        EXPECT_EQ(doc["kitchen"], 2) << to;
        EXPECT_EQ(fs::read_symlink(path), fs::path(to));
        auto h = start();
        EXPECT_EQ(h->store().getInt("kitchen"), 2) << to;
    }
}

// A store that cannot be written is tried again by the frames after 1, 2, 4 ... up to 60 s, not at
// every frame; a flush the game asks for (going to the background, leaving) always tries at once.
TEST_F(StoreTest, FailedWritesBackOffButAskedFlushesAlwaysTry) {
    std::string dir = fs::path(path).parent_path().string();
    fs::create_directories(dir);
    std::ofstream(dir + "/file") << "x";
    path = dir + "/file/store.json";
    auto h = start();
    h->store().setInt("coin", 9);
    std::vector<int> triedAt;  // frames at which a write was tried
    int failed = 0;
    for (int f = 0; f < 190 * 60; ++f) {
        h->frames(1);
        if (h->store().failedWrites() != failed) triedAt.push_back(f);
        failed = h->store().failedWrites();
    }
    const std::vector<int> waits = {1, 2, 4, 8, 16, 32, 60, 60};  // seconds before each next try
    std::vector<int> expected = {0};
    for (int w : waits) expected.push_back(expected.back() + w * 60);
    EXPECT_EQ(triedAt, expected);
    h->background();
    EXPECT_EQ(h->store().failedWrites(), failed + 1);
    EXPECT_EQ(logLinesNaming(*h, "cannot write"), 1);
    fs::remove(dir + "/file");
    h->foreground();
    EXPECT_TRUE(h->store().flush());
    EXPECT_EQ(nlohmann::json::parse(slurp(path))["coin"], 9);
}

// A write that fails part-way (the file size limit of the process is reached) is reported as
// failed and leaves the old file whole.
TEST_F(StoreTest, AWriteCutShortLeavesTheOldFileWhole) {
    std::string dir = fs::path(path).parent_path().string();
    fs::create_directories(dir);
    std::ofstream(path) << R"({"coin": 1})";
    pid_t kid = fork();
    ASSERT_GE(kid, 0);
    if (kid == 0) {
        setLogToStderr(false);
        signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing
        rlimit lim{2000, 2000};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(3);
        Store s(path, nullptr);
        for (int i = 0; i < 200; ++i) s.setInt("key" + std::to_string(i), i);  // some 3 kB of text
        bool flushed = s.flush();
        s.abandon();
        _exit(flushed ? 1 : s.writeError().empty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the cut write was reported written, 2: with no reason";
    EXPECT_EQ(nlohmann::json::parse(slurp(path)), nlohmann::json({{"coin", 1}}));
    for (auto& f : fs::directory_iterator(dir))
        EXPECT_EQ(f.path().filename().string().find(".tmp-"), std::string::npos) << f.path();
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
