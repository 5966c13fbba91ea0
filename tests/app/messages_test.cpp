/*
 * Checks both directions of the JSON message channel between the game and its host. The outgoing
 * tests hand a command word to privateMessage, or a name to pMessage, and read the result from the
 * harness's event list. The incoming tests register a callback, pass JSON text to
 * messages::receive, and look at what the callback saw and what went to stderr. Registrations are
 * kept in named groups outside the harness, so they must be removed when a test ends. A call
 * without a target node runs inside receive; one with a target, or a message from another thread,
 * waits for a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "services/messages.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

// A harness with a test scene, for messages sent and received on the test's own thread. The
// callbacks capture test locals by reference, so the "test" group must not outlive the test. The
// destructor body runs before h is destroyed, so the registrations go while the scene's nodes
// still exist.
struct Channel {
    explicit Channel(HarnessOptions opts = {})
        : h([] { return std::make_unique<TestApp>([] { return sceneOf(); }); }, opts) {}
    ~Channel() { messages::removeGroup("test"); }
    // Clears the events first, so the names returned belong to this command alone. Its log lines
    // stay in h for the caller to read afterwards.
    std::vector<std::string> send(const std::string& command) {
        h.clearEvents();
        privateMessage(command);
        return hostNames(h);
    }
    Harness h;
};

TEST(MessageChannel, EveryCommandSendsItsHostMessages) {
    // The names are compared in order: showSlot3 must send its own message before hideSlotBT. The
    // command showSlot1 is not in the table because its answer depends on a stored counter; it has
    // a test of its own below.
    const std::pair<const char*, std::vector<std::string>> table[] = {
        {"rateUs", {"rateUs"}},           {"moreGames", {"moreGames"}},     {"Vibrate", {"Vibrate"}},
        {"icon1", {"OpenIcon1"}},         {"icon2", {"OpenIcon2"}},         {"icon3", {"OpenIcon3"}},
        {"icon4", {"OpenIcon4"}},         {"fb", {"OpenFB"}},               {"gp", {"OpenGPlus"}},
        {"tw", {"OpenTwitter"}},          {"promo", {"showAppLink"}},       {"cacheSlot1", {"cacheSlot1"}},
        {"cacheSlot2", {"cacheSlot2"}},   {"showSlot2", {"showSlot2"}},     {"cacheSlot3", {"cacheSlot3"}},
        {"showSlot3", {"showSlot3", "hideSlotBT"}},                         {"showSlotB", {"showSlotB"}},
        {"hideSlotB", {"hideSlotB"}},     {"loadSlotB", {"loadSlotB"}},     {"showSlotBT", {"showSlotBT"}},
        {"hideSlotBT", {"hideSlotBT"}},   {"loadBanners", {"loadBanners"}},
    };
    Channel c;
    for (auto& [command, sent] : table) EXPECT_EQ(c.send(command), sent) << command;
    // Each command writes one log line first.
    c.h.clearEvents();
    privateMessage("fb");
    ASSERT_FALSE(c.h.events().empty());
    EXPECT_EQ(c.h.events().front().kind, "log");
    EXPECT_NE(c.h.events().front().data["line"].get<std::string>().find("fb"), std::string::npos);
}

TEST(MessageChannel, UnknownOrWronglyCasedCommandsSendNothing) {
    Channel c;
    // Commands match exactly, so case and a space at either end count. "OpenIcon1" is the message
    // that icon1 sends, not a command itself.
    for (const char* command : {"", "showslot1", "RateUs", "rateUs ", " moreGames", "OpenIcon1", "icon5", "SHOWSLOT3"}) {
        EXPECT_TRUE(c.send(command).empty()) << '"' << command << '"';
        // The miss is said in one line after the command's own.
        auto logs = c.h.events("log");
        ASSERT_EQ(logs.size(), 2u) << '"' << command << '"';
        EXPECT_EQ(logs[1].data["line"], "privateMessage: unknown command " + std::string(command) + ", nothing sent");
    }
    // "showslot1" differs only by case from the command that moves this counter, so a miss must
    // not even create the key.
    EXPECT_FALSE(c.h.store().has("addCount2"));
}

TEST(MessageChannel, InterstitialRequestsAlternateSlotsAcrossRestarts) {
    // mkdtemp replaces the X's in place, which is why it gets the string's own writable buffer.
    std::string dir = (std::filesystem::temp_directory_path() / "tidyhouse-slots-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    // Both channels below open this one file. The first is closed at the end of its block, so the
    // second starts from what was saved, as a restarted game would.
    HarnessOptions opts{.storePath = dir + "/store.json"};
    {
        Channel c(opts);
        std::vector<std::string> sent;
        for (int i = 0; i < 3; ++i) sent.push_back(c.send("showSlot1").at(0));
        EXPECT_EQ(sent, (std::vector<std::string>{"showSlot1", "showSlot2", "showSlot1"}));
        // A stored 2 means the second slot comes next: the restarted channel below begins with
        // showSlot2 and then returns to showSlot1.
        EXPECT_EQ(c.h.store().getInt("addCount2"), 2);
        c.h.frames(1);  // written at the end of the frame
    }
    {
        Channel again(opts);
        EXPECT_EQ(again.send("showSlot1"), (std::vector<std::string>{"showSlot2"}));
        EXPECT_EQ(again.send("showSlot1"), (std::vector<std::string>{"showSlot1"}));
    }
    std::filesystem::remove_all(dir);
}

TEST(MessageChannel, MessagesAreCompactJsonWithEveryNonAsciiCharacterEscaped) {
    Channel c;
    c.h.clearEvents();
    // The house is U+1F3E0, above U+FFFF, so JSON needs two escapes for it: 0x1F3E0 - 0x10000 =
    // 0xF3E0, whose upper ten bits give d83c and lower ten dfe0.
    pMessage("caf\xc3\xa9 \xe2\x98\x95 \xf0\x9f\x8f\xa0");  // café ☕ 🏠
    // An empty name sends nothing, so the count below stays at one.
    pMessage("");
    auto sent = c.h.hostMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], R"({"calling_method_name":"caf\u00e9 \u2615 \ud83c\udfe0","calling_method_params":{}})");
    // Where char is signed, a byte of 0x80 or more is negative and would pass the comparison
    // without the cast.
    EXPECT_TRUE(std::all_of(sent[0].begin(), sent[0].end(), [](char ch) { return (unsigned char)ch < 0x80; }));
    auto back = nlohmann::json::parse(sent[0]);
    EXPECT_EQ(back["calling_method_name"], "caf\xc3\xa9 \xe2\x98\x95 \xf0\x9f\x8f\xa0");
}

TEST(MessageChannel, InvalidIncomingJsonWritesOneErrorLineAndDoesNothingElse) {
    Channel c;
    int calls = 0;
    messages::registerCallback("test", "ping", [&](Node*, const HostValue&) { ++calls; });
    c.h.clearEvents();
    testing::internal::CaptureStderr();
    messages::receive(R"({"calling_method_name":"ping",)");
    // The second comma, where parsing fails, stands on the fourth line of this text. The line
    // breaks in the input must not spread the error over several lines.
    messages::receive("{\n\"calling_method_name\":\n\"ping\"\n,,}");
    std::string err = testing::internal::GetCapturedStderr();
    // Frames run before the check, so a call that was merely queued would be seen too.
    c.h.frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(c.h.events().empty());
    ASSERT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    auto second = err.substr(err.find('\n') + 1);
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    EXPECT_NE(second.find("line 4"), std::string::npos) << second;
}

TEST(MessageChannel, IncomingMessagesReachTheFirstCallbackOfTheirNameWithConvertedParams) {
    Channel c;
    std::vector<std::string> seen;
    HostValue got;
    messages::registerCallback("test", "reward", [&](Node* target, const HostValue& v) {
        seen.push_back(target ? "first with target" : "first");
        got = v;
    });
    messages::registerCallback("test", "reward", [&](Node*, const HostValue&) { seen.push_back("second"); });
    // Both callbacks have this name, but only the one registered first is called, at once and with
    // a null target.
    messages::receive(R"({"calling_method_name":"reward","calling_method_params":)"
                      R"({"n":3,"x":1.5,"s":"hi","ok":true,"list":[1,"a"],"none":null}})");
    messages::receive(R"({"calling_method_name":"nobody","calling_method_params":{}})");
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    // std::get throws when the variant holds another type, so these lines check the converted type
    // as well as the value.
    auto& m = std::get<HostValue::Map>(got.v);
    EXPECT_EQ(std::get<int>(m.at("n").v), 3);
    EXPECT_DOUBLE_EQ(std::get<double>(m.at("x").v), 1.5);
    EXPECT_EQ(std::get<std::string>(m.at("s").v), "hi");
    EXPECT_TRUE(std::get<bool>(m.at("ok").v));
    auto& list = std::get<HostValue::List>(m.at("list").v);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::get<std::string>(list[1].v), "a");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m.at("none").v));

    // With a target node the call waits for the next frame and runs on it.
    Node* target = c.h.layer();
    int targeted = 0;
    // Adds 1 only if the node passed in is the one registered. The message below also shows that
    // params may be an array.
    messages::registerCallback("test", "later", [&](Node* t, const HostValue&) { targeted += t == target; }, target);
    messages::receive(R"({"calling_method_name":"later","calling_method_params":[]})");
    EXPECT_EQ(targeted, 0);
    c.h.frames(1);
    EXPECT_EQ(targeted, 1);
    messages::removeGroup("test");
    messages::receive(R"({"calling_method_name":"reward","calling_method_params":{}})");
    EXPECT_EQ(seen.size(), 1u);
}

// Valid JSON of the wrong shape, numbers beyond a double and nesting beyond 64 levels: each
// message is one error line and nothing else, whether or not its name has a callback. A well-formed
// message that nobody listens for is dropped without a line.
TEST(MessageChannel, AnythingTheHostSendsIsDeliveredOrRefusedWithOneLine) {
    // The message's own object is the first level.
    auto nested = [](int levels) { return std::string(levels - 1, '[') + std::string(levels - 1, ']'); };
    // nested(n) makes n - 1 arrays, and the message object around them is the first level. So
    // nested(64) is 63 arrays plus the object, 64 levels, and is delivered; nested(65) is one too
    // many.
    std::string deep = nested(100000);
    struct Case {
        const char* what;
        std::string text;
        bool delivered = false;
    };
    const Case table[] = {
        {"name is a number", R"({"calling_method_name":7,"calling_method_params":{}})"},
        {"name is null", R"({"calling_method_name":null})"},
        {"name is an object", R"({"calling_method_name":{"ping":1}})"},
        {"no name", R"({"calling_method_params":{}})"},
        {"an array", R"(["ping"])"},
        {"a string", R"("ping")"},
        {"beyond a double", R"({"calling_method_name":"ping","calling_method_params":{"n":1e400}})"},
        {"64 levels", R"({"calling_method_name":"ping","calling_method_params":)" + nested(64) + "}", true},
        {"65 levels", R"({"calling_method_name":"ping","calling_method_params":)" + nested(65) + "}"},
        {"deep params of a known name", R"({"calling_method_name":"ping","calling_method_params":)" + deep + "}"},
        {"deep params of no name", R"({"calling_method_name":"nobody","calling_method_params":)" + deep + "}"},
    };
    Channel c;
    int calls = 0;
    messages::registerCallback("test", "ping", [&](Node*, const HostValue&) { ++calls; });
    for (auto& [what, text, delivered] : table) {
        c.h.clearEvents();
        int before = calls;
        testing::internal::CaptureStderr();
        messages::receive(text);
        std::string err = testing::internal::GetCapturedStderr();
        c.h.frames(1);
        EXPECT_EQ(calls - before, delivered ? 1 : 0) << what;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), delivered ? 0 : 1) << what << ": " << err;
        // rfind with position 0 looks only at the start of the line, so this is a prefix test.
        if (!delivered) {
            EXPECT_EQ(err.rfind("host message: ", 0), 0u) << what << ": " << err;
        }
        EXPECT_TRUE(c.h.events().empty()) << what;
    }

    // The second text holds 100 brackets inside a string. They are not nesting, so the depth limit
    // must not count them.
    for (const std::string& quiet : {std::string(R"({"calling_method_name":"nobody","calling_method_params":{}})"),
                                     R"({"calling_method_name":"nobody","x":")" + std::string(100, '[') + R"("})"}) {
        testing::internal::CaptureStderr();
        messages::receive(quiet);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(err.empty()) << quiet << ": " << err;
    }
}

// Whole numbers are ints where they fit and 64-bit integers beyond, so that a value the game hands
// back (the pong of a ping) is the same text it received.
TEST(MessageChannel, WholeNumbersKeepEveryDigitThereAndBack) {
    enum Kind { Int, Int64, Uint64, Double };
    // The values sit on both sides of each limit: 2147483647 is the last int, 9223372036854775807
    // the last signed and 18446744073709551615 the last unsigned 64-bit integer. One more than
    // that becomes a double.
    const std::pair<const char*, Kind> table[] = {
        {"2147483647", Int},           {"-2147483648", Int},
        {"2147483648", Int64},         {"-2147483649", Int64},
        {"123456789012345678", Int64}, {"9223372036854775807", Int64},
        {"-9223372036854775808", Int64}, {"9223372036854775808", Uint64},
        {"18446744073709551615", Uint64}, {"18446744073709551616", Double},
        {"2.5", Double},               {"1e300", Double},
    };
    Channel c;
    HostValue got;
    messages::registerCallback("test", "n", [&](Node*, const HostValue& v) {
        got = v;
        pMessage("back", v);
    });
    for (auto& [number, kind] : table) {
        c.h.clearEvents();
        std::string params = std::string("[") + number + "]";
        messages::receive(R"({"calling_method_name":"n","calling_method_params":)" + params + "}");
        auto& l = std::get<HostValue::List>(got.v);
        ASSERT_EQ(l.size(), 1u) << number;
        const auto& v = l[0].v;
        // Gives the number as text if the variant holds exactly T, otherwise words that match no
        // number, so a wrong type shows up as a failed comparison.
        auto as = [&v]<class T>() { return std::get_if<T>(&v) ? std::to_string(*std::get_if<T>(&v)) : "another type"; };
        switch (kind) {
            case Int: EXPECT_EQ(as.operator()<int>(), number); break;
            case Int64: EXPECT_EQ(as.operator()<std::int64_t>(), number); break;
            case Uint64: EXPECT_EQ(as.operator()<std::uint64_t>(), number); break;
            // std::to_string writes six decimals, 2.5 as "2.500000", so the expected text is made
            // the same way instead of taken from the table.
            case Double: EXPECT_EQ(as.operator()<double>(), std::to_string(std::strtod(number, nullptr))); break;
        }
        auto sent = c.h.hostMessages();
        ASSERT_EQ(sent.size(), 1u) << number;
        // A double may come back in another notation, for example with an exponent, so only
        // whole-number types must return the same text.
        if (kind != Double) {
            EXPECT_EQ(sent[0], R"({"calling_method_name":"back","calling_method_params":)" + params + "}");
        }
    }
}

// A callback may remove its own group or register others while it runs; a destroyed target node
// takes its registrations with it.
TEST(MessageChannel, RegistrationsChangeSafelyDuringACallbackAndDieWithTheirTarget) {
    Channel c;
    int once = 0, added = 0;
    messages::registerCallback("test", "once", [&](Node*, const HostValue& v) {
        messages::removeGroup("test");
        // A hundred additions make it likely that the storage of the registrations grows and moves
        // while this callback is still running.
        for (int i = 0; i < 100; ++i)
            messages::registerCallback("test2", "added", [&](Node*, const HostValue&) { ++added; });
        once += std::holds_alternative<HostValue::Map>(v.v);  // the value outlives the removal
    });
    messages::receive(R"({"calling_method_name":"once","calling_method_params":{"a":[1,2,3]}})");
    messages::receive(R"({"calling_method_name":"added","calling_method_params":{}})");
    EXPECT_EQ(once, 1);
    // One, not a hundred: only the first callback of a name is called.
    EXPECT_EQ(added, 1);
    // The Channel's destructor removes "test" only.
    messages::removeGroup("test2");

    Node* target = c.h.layer()->addChild(std::make_unique<Node>());
    int targeted = 0;
    messages::registerCallback("test", "later", [&](Node*, const HostValue&) { ++targeted; }, target);
    messages::receive(R"({"calling_method_name":"later","calling_method_params":{}})");
    target->removeFromParent();  // the queued call goes with the node
    c.h.frames(2);
    EXPECT_EQ(targeted, 0);
    // Its registration went with it: a later one of the same name is the first, and is called.
    int later = 0;
    // Without a target this is called inside receive. Had the dead node's registration survived,
    // it would be first of its name and later would stay 0.
    messages::registerCallback("test", "later", [&](Node* t, const HostValue&) { later += t == nullptr; });
    messages::receive(R"({"calling_method_name":"later","calling_method_params":{}})");
    c.h.frames(1);
    EXPECT_EQ(targeted, 0);
    EXPECT_EQ(later, 1);
}

TEST(MessageChannel, AMessageFromAnotherThreadIsDeliveredOnTheMainThreadAtTheNextFrame) {
    Game g;  // the application installs the delivery at the start of each frame
    // A default id equals that of no running thread, so the last check also fails if the callback
    // never ran.
    std::thread::id ranOn;
    int calls = 0;
    messages::registerCallback("test", "ping", [&](Node*, const HostValue&) {
        ++calls;
        ranOn = std::this_thread::get_id();
    });
    std::thread host([] { messages::receive(R"({"calling_method_name":"ping","calling_method_params":{}})"); });
    // After the join receive has returned, so a count of 0 shows that it only queued the message.
    host.join();
    EXPECT_EQ(calls, 0);
    g.h.frames(1);
    EXPECT_EQ(calls, 1);
    // There is no Channel here to do this, and the callback refers to locals of this test.
    messages::removeGroup("test");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace eng::test
