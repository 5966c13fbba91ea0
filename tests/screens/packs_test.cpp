// Screens whose asset pack is late (the browser fetches the files in packs): the screen before
// stays as it is until the pack is in, then goes on exactly as it would have.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "screens/home.h"
#include "services/constants.h"
#include "services/day_counter.h"
#include "screens/loading.h"
#include "services/flow.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

// The packs at hand, and every pack asked about.
struct Packs {
    std::set<std::string> in, asked;
    void install() {
        engine().packQuery = [this](const std::string& p) {
            asked.insert(p);
            return in.count(p) > 0;
        };
    }
};

bool loggedMissingImage(const Harness& h) {
    for (auto& e : h.events("log"))
        if (e.data.dump().find("missing image") != std::string::npos) return true;
    return false;
}

// Each screen on the way to the room choice waits for the pack of the screen it opens next and for
// nothing after it: that screen opens the frame after its pack is in, as it would have.
struct NextScreen {
    const char* name;
    std::function<void(Store&)> prepare;
    std::set<std::string> before;       // the packs in from the start
    std::function<void(Harness&)> go;   // from the game's start to the touch that opens the next screen
    const char* from;
    const char* waitsFor;
    const char* opens;
};

void bonusTakenToday(Store& s) {
    s.setInt(keys::bonusCount, 1);
    s.setInt(keys::dayCounter, 0);
}
void play(Harness& h) {
    h.seconds(3);
    tapNode(h, HomeView(h)->playButton());
}

TEST(LatePacks, EachScreenWaitsForTheNextScreensPackAloneThenLeavesAsBefore) {
    const std::vector<NextScreen> steps{
        {"play on a day the bonus is due", {}, {"home"}, play, "Scene_Home", kBonusPack, "Scene_DailyBonus"},
        {"play once today's bonus is taken", bonusTakenToday, {"home"}, play, "Scene_Home", kAgePack, "Scene_Age"},
        {"the bonus collected", {}, {"home", kBonusPack},
         [](Harness& h) {
             play(h);
             h.seconds(1.5);
             tapNode(h, DailyBonusView(h)->collectButton());
         },
         "Scene_DailyBonus", kAgePack, "Scene_Age"},
        {"the age given", bonusTakenToday, {"home", kBonusPack, kAgePack},
         [](Harness& h) {
             play(h);
             h.seconds(1.5);
             tapNode(h, AgeView(h)->key(4));
             tapNode(h, AgeView(h)->nextButton());
         },
         "Scene_Age", kScreensPack, "Scene_Selection"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Packs packs;
        packs.in = step.before;
        Game g([&](Store& s) {
            if (step.prepare) step.prepare(s);
            packs.install();
        });
        step.go(g.h);
        ASSERT_EQ(g.h.layerClass(), step.from);
        g.h.clearEvents();
        g.h.seconds(5);
        EXPECT_TRUE(g.h.events("scene").empty());
        EXPECT_EQ(g.h.layerClass(), step.from);
        EXPECT_TRUE(packs.asked.count(step.waitsFor));
        packs.in.insert(step.waitsFor);
        double arrived = g.h.time();
        g.h.frames(1);
        auto scenes = g.h.events("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0].data["layer"], step.opens);
        EXPECT_NEAR(scenes[0].time - arrived, 1.0 / 60, 1e-6);
    }
}

// A day whose play time is used up rests at the start, or as soon as the limit is reached; while
// the rest screen's pack is not in, nothing of it is drawn or played: a blank start (under the
// page's loading picture) or the screen on show stays, until the pack comes.
void restingToday(Store& s, int playedSeconds) {
    s.setInt("playLimitMinutes", 10);
    s.setInt("playedSeconds", playedSeconds);
    s.setInt("playedDate", DayCounter::localToday());
}

TEST(LatePacks, TheRestScreenOpensOnlyOnceItsPackIsIn) {
    struct Case {
        const char* name;
        int playedSeconds;
        const char* before;  // the screen while the pack is on its way
        const char* transition;
    };
    for (const Case& c : {Case{"at the start", 600, "Scene_RestWaiting", "none"},
                         Case{"reached on the home screen", 595, "Scene_Home", "fade"}}) {
        SCOPED_TRACE(c.name);
        Packs packs;
        packs.in = {"home", kBonusPack, kAgePack, kScreensPack};
        Game g([&](Store& s) {
            restingToday(s, c.playedSeconds);
            packs.install();
        });
        g.h.seconds(10);
        EXPECT_EQ(g.h.layerClass(), c.before);
        EXPECT_TRUE(packs.asked.count(kRestPack));
        for (const auto& e : g.h.events("effect")) EXPECT_NE(e.data.value("file", ""), "m_rest.mp3");
        EXPECT_FALSE(loggedMissingImage(g.h));
        g.h.clearEvents();
        packs.in.insert(kRestPack);
        g.h.frames(1);
        auto scenes = g.h.events("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0].data["layer"], "Scene_Rest");
        EXPECT_EQ(scenes[0].data["transition"], c.transition);
        g.h.seconds(3);
        EXPECT_EQ(g.h.layerClass(), "Scene_Rest");
        EXPECT_EQ(g.h.effects(), (std::vector<std::string>{"m_rest.mp3"}));
    }
}

// The kitchen's pack comes at 12 s: the bar fills as usual to 90 %, then creeps on without going
// back or reaching the end; once the pack is in, the rest of the fill runs as it would have from
// 4.5 s: the last step, the interstitial a second later and the room a second after that.
TEST(LatePacks, TheLoadingBarCreepsShortOfFullUntilTheRoomsPackIsIn) {
    Packs packs;
    using Loading = ScreenFixture<Scene_Loading, LoadingView>;
    Loading l([&](Store& st) {
        st.setInt("character", 2);
        packs.install();
    });
    EXPECT_TRUE(packs.asked.count("kitchen")) << "the loading screen asks for its room's pack as it opens";
    auto s = l.screen();
    l.h.seconds(4.5);
    EXPECT_EQ(s->bar()->percentage(), 90);
    float last = 90;
    for (int f = 0; f < 7.5 * 60; ++f) {
        l.h.frames(1);
        float p = s->bar()->percentage();
        ASSERT_GE(p, last) << "frame " << f;
        ASSERT_LT(p, 100) << "frame " << f;
        last = p;
    }
    EXPECT_GT(last, 95);
    EXPECT_EQ(l.h.layerClass(), "Scene_Loading");
    EXPECT_TRUE(l.h.hostMessages().empty());
    EXPECT_FALSE(loggedMissingImage(l.h)) << "no image of the room is looked up before its pack is in";

    packs.in.insert("kitchen");
    double arrived = l.h.time();
    l.h.frames(1);
    EXPECT_EQ(s->bar()->percentage(), 100);
    l.h.seconds(1);
    EXPECT_EQ(hostNames(l.h), (std::vector<std::string>{"showSlot2"}));
    l.h.seconds(1);
    auto scenes = l.h.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].data["layer"], "Scene_Kitchen");
    EXPECT_EQ(scenes[1].data["transition"], "pageturn");
    EXPECT_NEAR(scenes[1].time - arrived, 2.0 + 1.0 / 60, 1e-6);
    EXPECT_FALSE(loggedMissingImage(l.h));
}

}  // namespace
}  // namespace eng::test
