#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "services/corner.h"
#include "services/day_counter.h"
#include "services/flow.h"
#include "services/play_limit.h"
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
        h = std::make_unique<Harness>([this] { return std::make_unique<AppDelegate>([this] { return reading(); }); }, o);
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

}  // namespace
}  // namespace eng::test
