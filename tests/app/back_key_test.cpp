// The back key from every scene that has one: it leaves for home once, with or without a click,
// resets only the keys it must, and asks for an interstitial a second later. And the race it must
// win: once it has started leaving, nothing the scene scheduled before may change the scene or
// write progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/tub.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/fridge.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/sink.h"
#include "screens/age.h"
#include "screens/daily_bonus.h"
#include "screens/loading.h"
#include "screens/selection.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

using Factory = std::unique_ptr<Scene> (*)();
using Stored = std::map<std::string, int>;

struct Start {
    explicit Start(Factory first, const Stored& stored)
        : h([first] { return std::make_unique<TestApp>(first); }, HarnessOptions{.launch = false}) {
        for (auto& [key, value] : stored) h.store().setInt(key, value);
        h.runtime().launch();
    }
    Harness h;
};

int count(const std::vector<std::string>& all, const std::string& one) {
    return int(std::count(all.begin(), all.end(), one));
}

int hostCount(const Harness& h, const std::string& name) {
    int n = 0;
    for (auto& e : h.events()) n += isHost(name)(e);
    return n;
}

// ---------------------------------------------------------------- every scene, back pressed twice

struct BackCase {
    const char* scene;
    Factory first;
    Stored stored;
    double before;  // seconds played before the back key
    int clicks;
    bool interstitial;  // "showSlot1" a second after leaving
    Stored after;       // stored values once home (the prepared ones unless reset)
    std::vector<std::string> writes;  // keys the back key writes
};

std::ostream& operator<<(std::ostream& o, const BackCase& c) { return o << c.scene; }

const Stored kProgress{{"kitchen", 1}, {"utensil", 1}, {"bathroom", 1}};

class BackKey : public testing::TestWithParam<BackCase> {};

TEST_P(BackKey, LeavesForHomeOnce) {
    const BackCase& c = GetParam();
    Start s(c.first, c.stored);
    s.h.seconds(c.before);
    ASSERT_EQ(s.h.layerClass(), c.scene);
    s.h.clearEvents();
    s.h.back();
    s.h.back();

    auto scenes = s.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["op"], "replace");
    EXPECT_EQ(scenes[0].data["layer"], "Scene_Home");
    EXPECT_EQ(scenes[0].data["transition"], "fade");
    EXPECT_EQ(scenes[0].data["duration"], 1.0);
    EXPECT_EQ(count(s.h.effects(), "m_click.mp3"), c.clicks);
    std::vector<std::string> written;
    for (auto& e : s.h.events("store")) written.push_back(e.data["key"]);
    EXPECT_EQ(written, c.writes);

    s.h.seconds(0.9);
    EXPECT_EQ(hostCount(s.h, "showSlot1"), 0);
    s.h.seconds(0.2);
    EXPECT_EQ(hostCount(s.h, "showSlot1"), c.interstitial ? 1 : 0);
    EXPECT_EQ(s.h.layerClass(), "Scene_Home");
    EXPECT_EQ(s.h.engine().director.stackDepth(), 1u);
    for (auto& [key, value] : c.after) EXPECT_EQ(s.h.store().getInt(key, -1), value) << key;
}

const Stored kKitchenReset{{"kitchen", 0}, {"utensil", 1}, {"bathroom", 1}};

INSTANTIATE_TEST_SUITE_P(EveryScene, BackKey, testing::Values(
    BackCase{"Scene_Age", &Scene_Age::createScene, kProgress, 1, 0, true, kProgress, {}},
    BackCase{"Scene_DailyBonus", &Scene_DailyBonus::createScene, kProgress, 1, 1, false, kProgress, {}},
    BackCase{"Scene_Selection", &Scene_Selection::createScene, kProgress, 3, 1, true, kProgress, {}},
    BackCase{"Scene_Loading", &Scene_Loading::createScene, kProgress, 5.5, 1, true, kProgress, {}},
    BackCase{"Scene_Kitchen", &Scene_Kitchen::createScene, kProgress, 1, 1, true, kProgress, {}},
    BackCase{"Scene_Fridge", &Scene_Fridge::createScene, kProgress, 1, 0, true, kKitchenReset, {"kitchen"}},
    // Leaving the sink resets the kitchen only; the dish count and the bathroom keep their values.
    BackCase{"Scene_sink", &Scene_sink::createScene, kProgress, 1, 0, true, kKitchenReset, {"kitchen"}},
    BackCase{"Scene_Bathroom", &Scene_Bathroom::createScene, kProgress, 1, 1, true, kProgress, {}},
    BackCase{"Scene_basin", &Scene_basin::createScene, kProgress, 1, 0, true, kProgress, {}},
    BackCase{"Scene_tub", &Scene_tub::createScene, kProgress, 1, 0, true, kProgress, {}},
    BackCase{"Scene_Bed_Cleanup", &Scene_Bed_Cleanup::createScene, kProgress, 8.7, 0, true, kProgress, {}},
    BackCase{"Scene_DressUp", &Scene_DressUp::createScene, kProgress, 1, 1, true, kProgress, {}}));

// The aquarium is pushed over the bedroom; its back key goes home, and the bedroom beneath is
// released rather than kept paused under the home screen.
TEST(BackKey, FromTheAquariumGoesHomeNotBackToTheBedroom) {
    Start s(&Scene_Bed_Cleanup::createScene, {});
    s.h.seconds(1);
    s.h.tapImage("sbc_aquarium_2.png");
    ASSERT_EQ(s.h.layerClass(), "Scene_Aquarium");
    s.h.clearEvents();
    s.h.back();
    s.h.back();
    EXPECT_EQ(count(s.h.effects(), "m_click.mp3"), 0);
    ASSERT_EQ(s.h.events("scene").size(), 1u);
    s.h.seconds(1.1);
    EXPECT_EQ(s.h.layerClass(), "Scene_Home");
    EXPECT_EQ(hostCount(s.h, "showSlot1"), 1);
    EXPECT_EQ(s.h.engine().director.stackDepth(), 1u);
}

// ---------------------------------------------------------------- the back key against a pending change

void scrub(Harness& h, Vec2 p, int n) {
    for (int i = 0; i < n; ++i) h.move(p + Vec2{i % 2 ? 10.f : -10.f, 0});
}

// One dish through all four tools, up to the moment the shower head has finished rinsing.
void washDish(Harness& h) {
    h.frames(1);
    Vec2 stain = h.centreOf("ssink_dirt_1.png"), froth = h.centreOf("ssink_bubbles_1.png");
    h.down(h.centreOf("st_foam.png"));
    scrub(h, stain, 113);
    h.up(stain);
    h.seconds(3.7);
    h.drag(h.centreOf("ssink_lemon.png"), froth, 10);
    h.seconds(5.0);
    h.down(h.centreOf("ssink_soap.png"));
    scrub(h, froth, 111);
    h.up(froth);
    h.seconds(3.7);
    h.down(h.centreOf("sk_shower.png"));
    scrub(h, froth, 113);
    h.up(froth);
}

struct RaceCase {
    const char* name;
    Factory first;
    Stored stored;
    std::function<void(Harness&)> schedule;  // starts the scene's delayed change
    double wait;                             // then this long before the back key
};

std::ostream& operator<<(std::ostream& o, const RaceCase& c) { return o << c.name; }

class BackKeyRace : public testing::TestWithParam<RaceCase> {};

TEST_P(BackKeyRace, NothingTheSceneScheduledHappensAfterItStartedLeaving) {
    const RaceCase& c = GetParam();
    Start s(c.first, c.stored);
    c.schedule(s.h);
    s.h.seconds(c.wait);
    std::string leaving = s.h.layerClass();
    s.h.clearEvents();
    double pressed = s.h.time();  // input is recorded at the start of its frame
    s.h.back();
    s.h.seconds(8);

    auto scenes = s.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u) << "after the back key from " << leaving << ", also " << scenes.back().data;
    EXPECT_EQ(scenes[0].data["layer"], "Scene_Home");
    EXPECT_EQ(s.h.layerClass(), "Scene_Home");
    // The back key's own interstitial turns the ad slot a second later; nothing else may be written.
    for (auto& e : s.h.events("store")) {
        if (e.data["key"] == "addCount2") continue;
        EXPECT_DOUBLE_EQ(e.time, pressed) << "written after the back key: " << e.data;
    }
    EXPECT_LE(hostCount(s.h, "showSlot1"), 1);
}

INSTANTIATE_TEST_SUITE_P(DelayedSceneChanges, BackKeyRace, testing::Values(
    RaceCase{"BonusCollected", &Scene_DailyBonus::createScene, {},
             [](Harness& h) { h.frames(2); h.tapImage("c_btn_next.png"); }, 0.5},
    RaceCase{"RoomChosen", &Scene_Selection::createScene, {},
             [](Harness& h) { h.seconds(3); h.tapImage("ss_btn_3.png"); }, 0.5},
    RaceCase{"LoadingNearlyFull", &Scene_Loading::createScene, {{"character", 2}},
             [](Harness& h) { h.frames(1); }, 6.5},
    RaceCase{"FridgePictureTapped", &Scene_Kitchen::createScene, {},
             [](Harness& h) { h.seconds(13.2); h.tapImage("sk_btn_1.png"); }, 0.5},
    RaceCase{"SinkPictureTapped", &Scene_Kitchen::createScene, {{"kitchen", 1}},
             [](Harness& h) { h.frames(2); h.tapImage("sk_btn_2.png"); }, 0.9},
    RaceCase{"TubPictureTapped", &Scene_Bathroom::createScene, {{"bathroom", 1}},
             [](Harness& h) { h.frames(2); h.tapImage("sbath_btn_2.png"); }, 0.5},
    RaceCase{"FirstDishAlmostOnTheRack", &Scene_sink::createScene, {{"kitchen", 1}}, washDish, 3.5},
    RaceCase{"SecondDishAlmostOnTheRack", &Scene_sink::createScene, {{"kitchen", 1}, {"utensil", 1}}, washDish,
             3.9}));

}  // namespace
}  // namespace eng::test
