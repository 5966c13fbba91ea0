#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <memory>

#include "app/app.h"
#include "services/corner.h"
#include "services/day_counter.h"
#include "services/flow.h"
#include "services/play_limit.h"
#include "platform/headless/script.h"
#include "tests/screens/screen_support.h"
#include "tests/support/grownups_views.h"

namespace eng::test {
namespace {

constexpr int kToday = 20261225;

// The whole game on a store of its own that outlives each start, and clocks the test sets: the
// system clock at noon UTC of `today` plus `extra` seconds, in the zone `offset` seconds ahead of
// UTC, and a steady clock (none while `steady` is below 0).
struct Days {
    Days() {
        dir = (std::filesystem::temp_directory_path() / "tidyhouse-limit-XXXXXX").string();
        if (!mkdtemp(dir.data())) throw std::runtime_error("mkdtemp");
    }
    ~Days() {
        h.reset();
        std::filesystem::remove_all(dir);
    }
    // Starts the game (ending the running one) on the given day; prepare writes the store first.
    Harness& start(int day, const std::function<void(Store&)>& prepare = {}) {
        h.reset();
        today = day;
        HarnessOptions o;
        o.storePath = dir + "/store.json";
        o.launch = false;
        h = std::make_unique<Harness>([this] { return std::make_unique<AppDelegate>([this] { return clock ? clock() : reading(); }); }, o);
        if (prepare) prepare(h->store());
        h->runtime().launch();
        return *h;
    }
    ClockReading reading() const {
        ClockReading r;
        r.wall = dayNumber(today) * 86400 + 43200 + extra;
        r.utcOffset = offset;
        r.steady = steady;
        r.steadyId = steadyId;
        return r;
    }
    std::function<ClockReading()> clock;  // replaces reading() when set
    std::string dir;
    int today = kToday;
    long long extra = 0;
    int offset = 0;
    long long steady = -1;
    long long steadyId = 7;
    std::unique_ptr<Harness> h;
};

// A limit of ten minutes of which only ten seconds are left today.
void tenSecondsLeft(Store& s) {
    s.setInt("playLimitMinutes", 10);
    s.setInt("playedSeconds", 590);
    s.setInt("playedDate", kToday);
    s.setInt("coin", 70);
    s.setInt("kitchen", 1);
}

// The game time at which the change to the rest screen was asked for, or -1.
double restAskedAt(const Harness& h) {
    for (const Event& e : h.events("scene"))
        if (e.data["layer"] == "Scene_Rest") return e.time;
    return -1;
}

TEST(PlayLimit, WhereTheLimitFallsDecidesWhenTheGameRests) {
    struct Case {
        const char* what;
        bool inActivity;     // the dress-up room instead of the home screen
        double panelAt;      // when its completion panel comes up; < 0: never
        double background;   // seconds spent in the background after 2 s of play
        double restsAt;      // game time at which the change to the rest screen is asked for
    };
    const Case cases[] = {
        {"at home: rests at once", false, -1, 0, 10},
        {"mid-activity: two more minutes", true, -1, 0, 10 + kLimitGraceSeconds},
        {"on the panel: a moment to see it", true, 5, 0, 10 + kLimitPanelSeconds},
        {"the panel after the limit", true, 40, 0, 40 + kLimitPanelSeconds},
        {"background time does not count", false, -1, 600, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Days d;
        Harness& h = d.start(kToday, tenSecondsLeft);
        if (c.inActivity) h.engine().director.replaceScene(roomNumbered(3)->open());
        h.seconds(2);
        if (c.background > 0) {
            h.background();
            h.seconds(c.background);  // no frames run while in the background
            h.foreground();
        }
        bool panelShown = false;
        while (h.time() < c.restsAt + 1.5) {
            if (c.panelAt >= 0 && !panelShown && h.time() >= c.panelAt) {
                // What the celebration does at its end.
                Node* panel = h.nth("c_complete.png");
                panel->setVisible(true);
                panel->setScale(1);
                panelShown = true;
            }
            h.frames(1);
        }
        EXPECT_NEAR(restAskedAt(h), c.restsAt, 0.05);
        EXPECT_EQ(h.layerClass(), "Scene_Rest");
        // The count goes on while the activity finishes.
        EXPECT_NEAR(h.store().getInt("playedSeconds"), 590 + c.restsAt, 1);
        // Resting loses nothing.
        EXPECT_EQ(h.store().getInt("coin"), 70);
        EXPECT_EQ(h.store().getInt("kitchen"), 1);
    }
}

TEST(PlayLimit, TheCornerOrAVideoOverAnActivityHoldsTheRestBackUntilItCloses) {
    Days d;
    Harness& h = d.start(kToday, tenSecondsLeft);
    h.engine().director.replaceScene(roomNumbered(3)->open());
    h.seconds(2);
    ASSERT_TRUE(openGrownups());  // as a host's button does
    h.seconds(kLimitGraceSeconds + 10);
    EXPECT_EQ(h.layerClass(), "Scene_Grownups") << "a grown-up in the corner is not interrupted";
    h.back();
    h.seconds(0.1);
    EXPECT_GE(restAskedAt(h), 0) << "past the grace time, the activity rests once the corner closes";
}

TEST(PlayLimit, TheRestStaysOnEveryStartUntilTheNextDayOrARaisedLimit) {
    Days d;
    Harness& first = d.start(kToday, tenSecondsLeft);
    first.seconds(12);
    ASSERT_EQ(first.layerClass(), "Scene_Rest");
    // Nothing but the hidden corner works on the rest screen.
    first.back();
    first.tap(playBtnPos);
    first.seconds(2);
    EXPECT_EQ(first.layerClass(), "Scene_Rest");
    EXPECT_GE(findEvent(first.events(), 0, isEffect("m_rest.mp3")), 0);

    // Starts later the same day, and with the clock set back a day, rest at once.
    for (int day : {kToday, kToday - 1}) {
        SCOPED_TRACE(day);
        Harness& h = d.start(day);
        h.frames(1);
        EXPECT_EQ(h.layerClass(), "Scene_Rest");
    }
    // The next day plays.
    Harness& next = d.start(kToday + 1);
    next.frames(1);
    EXPECT_EQ(next.layerClass(), "Scene_Home");
    EXPECT_EQ(next.store().getInt("coin"), 70);
    next.seconds(20);
    EXPECT_EQ(next.layerClass(), "Scene_Home");
}

TEST(PlayLimit, ANewDayWhileRestingPlaysAgain) {
    Days d;
    Harness& h = d.start(kToday, [](Store& s) {
        tenSecondsLeft(s);
        s.setInt("playedSeconds", 600);
    });
    h.seconds(5);
    ASSERT_EQ(h.layerClass(), "Scene_Rest");
    d.today = kToday + 1;  // midnight passes
    h.seconds(3.5);
    EXPECT_EQ(h.layerClass(), "Scene_Home");
}

TEST(PlayLimit, AGrownUpRaisesTheLimitFromTheRestScreen) {
    Days d;
    Harness& h = d.start(kToday, [](Store& s) {
        tenSecondsLeft(s);
        s.setInt("playedSeconds", 600);
    });
    h.seconds(3);
    ASSERT_EQ(h.layerClass(), "Scene_Rest");
    openCornerSettings(h);
    ASSERT_NE(shownLabel(h, "Play a day"), nullptr);
    tapLabel(h, "20");
    answerWith(h, shownAnswer(h));  // the change is confirmed by a second question
    EXPECT_EQ(h.store().getInt("playLimitMinutes"), 20);
    h.tapImage("g_close.png");
    h.seconds(2.5);
    EXPECT_EQ(h.layerClass(), "Scene_Home");
    // Ten more minutes, then rest again.
    h.seconds(600 - 10);
    EXPECT_EQ(h.layerClass(), "Scene_Home");
    h.seconds(15);
    EXPECT_EQ(h.layerClass(), "Scene_Rest");
}

TEST(PlayLimit, WithoutALimitNothingIsStored) {
    Days d;
    Harness& h = d.start(kToday);
    h.seconds(120);
    EXPECT_FALSE(h.store().has("playedSeconds"));
    EXPECT_FALSE(h.store().has("playedDate"));
    EXPECT_EQ(h.layerClass(), "Scene_Home");
}

// A child's days with a game and a clock: real time goes on, the clock shows it with a skew the
// child sets, in a zone the child picks; the steady clock counts the device's time since it started
// (device) or each start's own (process: no device clock to be had, as in a browser).
struct Life {
    enum class Steady { Device, Process };
    explicit Life(Steady s) : steady(s) {
        d.clock = [this] { return reading(); };
    }
    // Starts the game and plays up to 12 minutes, until it has rested for a minute and a half; during(h)
    // runs after the first minute. Returns the seconds spent off the rest screen, in steps of 5 s.
    double play(const std::function<void()>& during = {}) {
        Harness& h = d.start(kToday, [](Store& s) { s.setInt("playLimitMinutes", 10); });
        started = real;
        double played = 0, resting = 0;
        while (h.time() < 720 && resting < 90) {
            h.seconds(5);
            if (during && h.time() >= 60 && h.time() < 65) during();
            bool rests = h.layerClass() == "Scene_Rest";
            played += rests ? 0 : 5;
            resting = rests ? resting + 5 : 0;
        }
        real += h.time();
        d.h.reset();
        return played;
    }
    ClockReading reading() const {
        double now = real + (d.h && started == real ? d.h->time() : 0);
        ClockReading r;
        r.wall = (long long)(now) + skew;
        r.utcOffset = zone;
        if (steady == Steady::Device) {
            r.steady = (long long)(now - boot);
            r.steadyId = 11;
        } else {
            r.steady = (long long)(now - started);
            r.steadyId = -1 - (long long)started;
        }
        return r;
    }
    Steady steady;
    Days d;
    double real = double(dayNumber(kToday)) * 86400 + 9 * 3600;  // 9 in the morning
    double boot = real - 3600;
    double started = 0;
    long long skew = 0;
    int zone = 0;
};

TEST(PlayLimit, NoClockOrZoneMoveGivesMoreThanOneLimitOfPlayInADayOfRealTime) {
    constexpr long long kDaySeconds = 86400;
    using Steady = Life::Steady;
    // One step: real time passes, then the child sets the clock's skew (in days) and zone (hours),
    // then plays a start (with the skew changed by `during` a minute into it, if not 0).
    struct Step {
        double hoursLater;
        double skewDays;
        int zoneHours;
        double duringDays = 0;
        bool reset = false;  // a grown-up uses "Reset today's time" first
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Steady steady;
        std::vector<double> perDay;  // minutes played on each real day
    };
    const auto both = {Steady::Device, Steady::Process};
    std::vector<Case> cases;
    for (Steady s : both) {
        cases.push_back({"3 days back, then -2, -1, today", {{0, 0, 0}, {0.5, -3, 0}, {0.5, -2, 0}, {0.5, -1, 0}, {0.5, 0, 0}}, s, {10}});
        std::vector<Step> month{{0, 0, 0}};
        for (int k = 30; k >= 23; --k) month.push_back({0.3, -double(k), 0});
        cases.push_back({"30 days back, then a day on at each of 8 starts", month, s, {10}});
        cases.push_back({"zones from +14 to -12 and back", {{0, 0, 0}, {0.5, 0, 14}, {0.5, 0, -12}, {0.5, 0, 14}}, s, {10}});
        cases.push_back({"the clock moved ahead during play", {{0, 0, 0, 1}}, s, {10}});
        cases.push_back({"the clock moved during the rest, back and ahead", {{0, 0, 0}, {0.5, 0, 0, -3}, {0.5, 0, 0, 1}}, s, {10}});
        cases.push_back({"the clock moved back during play, then a real new day", {{0, 0, 0, -3}, {24, 0, 0}}, s, {10, 10}});
        cases.push_back({"a real new day after a day set back", {{0, 0, 0}, {0.5, -3, 0}, {24, 0, 0}}, s, {10, 10}});
        cases.push_back({"real new days in other zones", {{0, 0, 0}, {24, 0, -8}, {24, 0, 14}}, s, {10, 10, 10}});
        cases.push_back({"a zone that is still yesterday", {{0, 0, 0}, {16, 0, -8}}, s, {10, 0}});
    }
    // Within one start of the device its own clock decides: the system clock is not read at all.
    cases.push_back({"a day ahead between starts", {{0, 0, 0}, {0.5, 1, 0}, {0.5, 2, 0}}, Steady::Device, {10}});
    cases.push_back({"two days ahead, put right, then the next real day", {{0, 2, 0}, {1, 0, 0}, {24, 0, 0}}, Steady::Device, {10, 10}});
    // With only the system clock across starts, a clock put ahead counts as time gone by: the day it
    // gives is one the child no longer has when the clock is put right, unless a grown-up resets it.
    cases.push_back({"a day ahead between starts, process clock only", {{0, 0, 0}, {0.5, 1, 0}, {0.5, 1, 0}}, Steady::Process, {20}});
    cases.push_back({"two days ahead, put right, then the next real days, process clock only",
                     {{0, 2, 0}, {1, 0, 0}, {24, 0, 0}, {24, 0, 0}}, Steady::Process, {10, 0, 0}});
    cases.push_back({"... and a grown-up resets today's time",
                     {{0, 2, 0}, {1, 0, 0}, {24, 0, 0, 0, true}}, Steady::Process, {10, 10}});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << (c.steady == Steady::Device ? " (device clock)" : " (process clock)"));
        Life life(c.steady);
        double firstDay = std::floor(life.real / kDaySeconds);
        std::vector<double> perDay;
        for (const Step& st : c.steps) {
            life.real += st.hoursLater * 3600;
            life.skew = (long long)(st.skewDays * kDaySeconds);
            life.zone = st.zoneHours * 3600;
            size_t day = size_t(std::floor(life.real / kDaySeconds) - firstDay);
            if (perDay.size() <= day) perDay.resize(day + 1, 0);
            if (st.reset) {
                Harness& h = life.d.start(kToday);
                PlayLimit::current()->resetToday();
                h.frames(1);
                life.d.h.reset();
            }
            long long skewed = life.skew + (long long)(st.duringDays * kDaySeconds);
            perDay[day] += life.play(st.duringDays == 0 ? std::function<void()>{} : [&life, skewed] { life.skew = skewed; }) / 60;
        }
        ASSERT_EQ(perDay.size(), c.perDay.size());
        for (size_t i = 0; i < perDay.size(); ++i) EXPECT_NEAR(perDay[i], c.perDay[i], 0.2) << "real day " << i;
    }
}

// The count as the file on disk holds it: what a killed game leaves.
int playedOnDisk(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("playedSeconds") ? j["playedSeconds"].get<int>() : 0;
}

TEST(PlayLimit, EveryEndingKeepsTheCountAndAKillLosesLessThanOneSaveInterval) {
    // Ended as a host ends it (the game destroyed), or by the exit dialog's yes: the next start
    // goes on from the whole count.
    for (bool exitDialog : {false, true}) {
        SCOPED_TRACE(exitDialog ? "exit dialog" : "destroyed");
        Days d;
        double played = 0;
        for (int start = 1; start <= 3; ++start) {
            Harness& h = d.start(kToday, [](Store& s) { s.setInt("playLimitMinutes", 10); });
            EXPECT_NEAR(h.store().getInt("playedSeconds"), played, 1.01);
            h.seconds(14);
            if (exitDialog) {
                h.back();
                h.seconds(1);
                h.tapImage("e_btn_yes.png");
                ASSERT_TRUE(h.engine().director.ended());
            }
            played += h.time();
        }
        d.h.reset();
        // Each ending rounds its count down to whole seconds, no more.
        EXPECT_NEAR(playedOnDisk(d.dir + "/store.json"), played, 1.01);
    }
    // Killed at any moment, the file is never more than one interval behind.
    Days d;
    Harness& h = d.start(kToday, [](Store& s) { s.setInt("playLimitMinutes", 30); });
    double worst = 0;
    for (int i = 0; i < 200; ++i) {
        h.seconds(0.25);
        worst = std::max(worst, h.time() - playedOnDisk(d.dir + "/store.json"));
    }
    EXPECT_LT(worst, kPlaySaveEvery + 0.1);
    EXPECT_GT(worst, kPlaySaveEvery - 1) << "saved only every interval, not at every frame";
}

TEST(PlayLimit, OnlyALimitTheCornerOffersIsEnforcedAndTheCornerShowsIt) {
    struct Case {
        const char* json;  // the hand-edited value
        int enforced;      // minutes; 0: none
    };
    const Case cases[] = {{"10", 10}, {"45", 45}, {"10.0", 10}, {"7", 0},     {"true", 0},
                          {"-5", 0},  {"1e9", 0}, {"0.5", 0},   {"1441", 0}, {"\"20\"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Days d;
        {
            std::ofstream out(d.dir + "/store.json");
            out << "{\"playLimitMinutes\": " << c.json << ", \"playedSeconds\": 0, \"playedDate\": " << kToday << "}";
        }
        Harness& h = d.start(kToday);
        int said = 0;
        for (const Event& e : h.events("log"))
            said += std::string(e.data["line"]).find("\"playLimitMinutes\"") != std::string::npos;
        EXPECT_EQ(said, c.enforced ? 0 : 1) << "one line naming the key";
        EXPECT_EQ(enforcedLimitMinutes(h.store()), c.enforced);
        // The corner marks what is enforced: "off" for anything it does not offer.
        openCornerSettings(h);
        size_t shown = 0;
        for (size_t i = 0; i < kPlayLimits.size(); ++i)
            if (kPlayLimits[i] == c.enforced) shown = i;
        EXPECT_EQ(h.nth("g_choice_on.png", 2)->position(), h.nth("g_choice.png", 12 + shown)->position());
        h.back();
        // Play rests exactly at the enforced limit, or not at all.
        // (Past 700 s, which every small value read as minutes or as 1 would have rested by.)
        h.seconds((c.enforced ? c.enforced * 60 : 700) + 2 - h.time());
        EXPECT_EQ(h.layerClass(), c.enforced ? "Scene_Rest" : "Scene_Home");
        if (c.enforced) EXPECT_NEAR(restAskedAt(h), c.enforced * 60, 0.1);
    }
}

// The opening of each room's scripted play-through (home, daily bonus, age, room choice, loading,
// the room's first seconds), with its checks of the scene and its shots left out: here the game may
// rest.
std::vector<ScriptCommand> opening(const std::string& room) {
    std::ifstream in(std::filesystem::path(resourcesDir()).parent_path() / "tests" / "scripts" / (room + "_playthrough.script"));
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("expect-scene", 0) != 0 && line.rfind("shot", 0) != 0) text += line + "\n";
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_TRUE(parseScript(text, commands, error)) << error.message();
    return commands;
}

// Plays a script against the harness until the game time `until`, running `at` once at `when`.
struct Until : ScriptTarget {
    Until(Harness& h, double until, double when, std::function<void()> at) : h(h), until(until), when(when), at(std::move(at)) {}
    void frame() override {
        if (at && h.time() >= when) {
            at();
            at = nullptr;
        }
        h.frames(1);
    }
    void background() override { h.background(); }
    void foreground() override { h.foreground(); }
    bool shot(const std::string&, std::string&) override { return true; }
    bool stopped() override { return h.time() >= until; }
    Harness& h;
    double until, when;
    std::function<void()> at;
};

class RestComesAlone : public testing::TestWithParam<int> {};

// The limit is reached at every half second of each opening (a grown-up sets it with the day's
// ten minutes used): once the rest screen is asked for, no other screen comes, whatever the one on
// its way out (a tap during its fade, the loading screen's timer) still asks for.
TEST_P(RestComesAlone, OnceTheRestIsAskedForNothingElseOpens) {
    const double reachedAt = GetParam() * 0.5;
    for (const char* room : {"bedroom", "bathroom", "kitchen", "dressup"}) {
        SCOPED_TRACE(testing::Message() << room << ", limit reached at " << reachedAt << " s");
        Days d;
        Harness& h = d.start(kToday, [](Store& s) {
            s.setInt("playedSeconds", 600);
            s.setInt("playedDate", kToday);
        });
        Until target(h, reachedAt + 4, reachedAt, [&h] { h.store().setInt("playLimitMinutes", 10); });
        ScriptPlayer player(target, "");
        // A tap on a button the rest screen has covered ends the script; the game goes on.
        ScriptResult r = player.play(opening(room));
        if (h.time() < reachedAt) ADD_FAILURE() << r.message;
        while (!target.stopped()) target.frame();
        long rest = findEvent(h.events(), 0, isScene("replace", "Scene_Rest"));
        if (rest < 0) continue;  // inside a room: the activity has its grace time
        for (size_t i = size_t(rest); i < h.events().size(); ++i) {
            const Event& e = h.events()[i];
            if (e.kind == "scene") EXPECT_EQ(e.data["layer"], "Scene_Rest") << "at " << e.time << ": " << e.data.dump();
        }
        EXPECT_EQ(h.layerClass(), "Scene_Rest");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHalfSecond, RestComesAlone, testing::Range(1, 81));

}  // namespace
}  // namespace eng::test
