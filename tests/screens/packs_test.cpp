// Screens whose asset pack is late (the browser fetches the files in packs): the screen before
// stays as it is until the pack is in, then goes on exactly as it would have.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/home.h"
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

TEST(LatePacks, PlayOnTheHomeScreenWaitsForTheNextScreensThenLeavesAsBefore) {
    Packs packs;
    Game g([&](Store&) { packs.install(); });
    g.h.seconds(3);
    g.h.clearEvents();
    tapNode(g.h, HomeView(g.h)->playButton());
    g.h.seconds(5);
    EXPECT_TRUE(g.h.events("scene").empty());
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
    EXPECT_TRUE(packs.asked.count(kScreensPack));
    packs.in.insert(kScreensPack);
    double arrived = g.h.time();
    g.h.frames(1);
    auto scenes = g.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["layer"], "Scene_DailyBonus");  // a fresh store's bonus is due
    EXPECT_NEAR(scenes[0].time - arrived, 1.0 / 60, 1e-6);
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
