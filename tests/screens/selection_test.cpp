#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

#include "screens/loading.h"
#include "screens/selection.h"
#include "services/flow.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

using Selection = ScreenFixture<Scene_Selection, SelectionView>;
using Loading = ScreenFixture<Scene_Loading, LoadingView>;

TEST(RoomSelection, BuildAsksForAdsAndStampsTheNamesInBeforeRoomsCanBeChosen) {
    Selection sel;
    auto s = sel.screen();
    EXPECT_EQ(hostNames(sel.h), (std::vector<std::string>{"cacheSlot1", "cacheSlot2", "loadBanners"}));
    EXPECT_EQ(s->roomName(0)->scale(), 8);
    EXPECT_EQ(s->roomName(0)->opacity(), 0);
    sel.h.seconds(1.0);
    EXPECT_EQ(sel.h.effects(), (std::vector<std::string>{"m_select.mp3"}));
    sel.h.seconds(1.7);  // the last name lands at 2.6 s
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(s->roomName(i)->scale(), 1.0f) << i;
        EXPECT_EQ(s->roomName(i)->opacity(), 255) << i;
    }
    auto fx = sel.h.effects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_popup.mp3"), 4);
    tapNode(sel.h, s->roomButton(1));  // 2.7 s: not armed yet
    EXPECT_FALSE(sel.h.store().has("character"));
    sel.h.seconds(0.3);
    tapNode(sel.h, s->roomButton(1));
    EXPECT_EQ(sel.h.store().getInt("character", -1), 1);
}

TEST(RoomSelection, TouchedRoomIsStoredAndLoadingFollowsASecondLaterAndASecondTouchIsIgnored) {
    Selection sel;
    auto s = sel.screen();
    sel.h.seconds(3);
    sel.h.clearEvents();
    double touched = sel.h.time();  // the touch begins at the start of the next frame
    tapNode(sel.h, s->roomButton(3));
    EXPECT_EQ(sel.h.store().getInt("character", -1), 3);
    EXPECT_EQ(sel.h.effects(), (std::vector<std::string>{"m_click.mp3"}));
    EXPECT_FALSE(sel.h.events("stop_effects").empty());
    EXPECT_EQ(sel.h.find("p_done.plist").size(), 1u);
    EXPECT_TRUE(static_cast<ParticleEmitter*>(sel.h.find("p_done.plist")[0])->active());
    EXPECT_EQ(sel.h.find("p_done.plist")[0]->position(), s->roomButton(3)->worldBox().center());
    sel.h.seconds(0.3);
    tapNode(sel.h, s->roomButton(0));
    EXPECT_EQ(sel.h.store().getInt("character"), 3);
    sel.h.seconds(0.8);
    auto scenes = sel.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["layer"], "Scene_Loading");
    EXPECT_EQ(scenes[0].data["transition"], "fade");
    EXPECT_DOUBLE_EQ(scenes[0].data["duration"].get<double>(), 0.8);
    EXPECT_NEAR(scenes[0].time - touched, 1.0, 1e-6);
}

TEST(LoadingScreen, FillsInFiveSecondsAsksForAnInterstitialAndOpensTheStoredRoomAtSeven) {
    const std::pair<int, const char*> rooms[] = {
        {0, "Scene_Bed_Cleanup"}, {1, "Scene_Bathroom"}, {2, "Scene_Kitchen"}, {3, "Scene_DressUp"}};
    for (auto [character, room] : rooms) {
        SCOPED_TRACE(room);
        Loading l([c = character](Store& st) { st.setInt("character", c); });
        auto s = l.screen();
        auto untilFrame = [&](long f) { l.h.frames(int(f - l.h.engine().director.frameCount())); };
        EXPECT_EQ(s->bar()->percentage(), 0);
        untilFrame(1);  // the first step runs with the first frame
        EXPECT_EQ(s->bar()->percentage(), 10);
        untilFrame(29);
        EXPECT_EQ(s->bar()->percentage(), 10);
        untilFrame(30);
        EXPECT_EQ(s->bar()->percentage(), 20);
        untilFrame(179);  // a pause of a second after the fifth step
        EXPECT_EQ(s->bar()->percentage(), 50);
        untilFrame(299);
        EXPECT_EQ(s->bar()->percentage(), 90);
        untilFrame(300);
        EXPECT_EQ(s->bar()->percentage(), 100);
        untilFrame(359);
        EXPECT_TRUE(l.h.hostMessages().empty());
        untilFrame(360);
        EXPECT_EQ(hostNames(l.h), (std::vector<std::string>{"showSlot2"}));
        untilFrame(419);
        EXPECT_EQ(l.h.layerClass(), "Scene_Loading");
        untilFrame(420);
        auto scenes = l.h.events("scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[1].data["layer"], room);
        EXPECT_EQ(scenes[1].data["transition"], "pageturn");
        EXPECT_NEAR(scenes[1].time, 7.0, 1e-6);
    }
}

// The room's first frame must find its images decoded: each one it draws was preloaded by the
// loading screen and is still held when the page turn begins.
TEST(LoadingScreen, HoldsEveryImageOfTheRoomsFirstFrame) {
    struct Drawn : Renderer {
        std::set<std::string> names;
        void drawQuad(const Quad& q) override { names.insert(q.texture->name); }
        void drawText(const TextRun&) override {}
        void fill(Color4f) override {}
        void drawPageTurn(double, const std::function<void()>& drawOld, const std::function<void()>& drawNew) override {
            drawOld();
            drawNew();
        }
    };
    for (int character : {0, 1, 2, 3}) {
        SCOPED_TRACE(character);
        Loading l([c = character](Store& st) { st.setInt("character", c); });
        // Just before the room is made, only the loading screen can be holding the room's images.
        l.h.seconds(6.9);
        ASSERT_EQ(l.h.layerClass(), "Scene_Loading");
        auto heldBefore = [&](const std::string& name) { return l.h.engine().textures.inUse(name); };
        std::set<std::string> held;
        std::vector<std::string> candidates = {"c_complete.png", "c_home.png",       "c_more_games.png",
                                               "c_next.png",     "c_play_again.png", "c_rate_us.png"};
        for (const RoomRow& row : flow().rooms) candidates.insert(candidates.end(), row.firstImages.begin(), row.firstImages.end());
        for (const auto& name : candidates)
            if (heldBefore(name)) held.insert(name);
        for (const auto& name : roomNumbered(character)->firstImages) EXPECT_TRUE(held.count(name)) << name;
        l.h.seconds(0.1);
        ASSERT_TRUE(l.h.engine().director.inTransition());
        Drawn drawn;
        l.h.engine().director.draw(drawn);
        int roomImages = 0;
        for (const auto& name : drawn.names) {
            if (name.starts_with("sl_")) continue;  // the loading screen's own
            ++roomImages;
            EXPECT_TRUE(held.count(name)) << name << " is drawn but was not preloaded";
        }
        EXPECT_GT(roomImages, 4);
    }
}

// A stored number that names no room (a damaged or hand-edited store) opens the first room of the
// choice, as an unknown room stage opens the room's first stage, instead of leaving the child on a
// full bar for ever; a number that names a room still opens that one.
TEST(LoadingScreen, AStoredNumberThatNamesNoRoomOpensTheFirstRoom) {
    struct Case {
        std::optional<int> stored;
        const char* room;
    };
    const Case cases[] = {{std::nullopt, "Scene_Bed_Cleanup"},
                          {7, "Scene_Bed_Cleanup"},
                          {4, "Scene_Bed_Cleanup"},
                          {-1, "Scene_Bed_Cleanup"},
                          {std::numeric_limits<int>::min(), "Scene_Bed_Cleanup"},
                          {std::numeric_limits<int>::max(), "Scene_Bed_Cleanup"},
                          {3, "Scene_DressUp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "nothing stored");
        Loading l([&](Store& st) {
            if (c.stored) st.setInt("character", *c.stored);
        });
        l.h.seconds(7.1);
        EXPECT_EQ(l.h.layerClass(), c.room);
        EXPECT_EQ(sceneLayers(l.h), (std::vector<std::string>{"Scene_Loading", c.room}));
        EXPECT_EQ(hostNames(l.h).front(), "showSlot2");
    }
}

// With no room in the table at all there is nothing to open: the loading screen goes back to the
// room choice rather than wait.
TEST(LoadingScreen, WithNoRoomsItGoesBackToTheRoomChoice) {
    struct Restore {
        ~Restore() { installFlow(); }
    } restore;
    Flow f = flow();
    f.rooms.clear();
    setFlow(f);
    Loading l([](Store& st) { st.setInt("character", 0); });
    l.h.seconds(7.1);
    EXPECT_EQ(l.h.layerClass(), "Scene_Selection");
}

// A room is its scenes plus one row of the flow table: the room choice shows the row's button and
// name, stores its number, and the loading screen opens it.
TEST(RoomSelection, ANewRowOfTheFlowTableIsARoomOfTheChoice) {
    struct Restore {
        ~Restore() { installFlow(); }
    } restore;
    Flow f = flow();
    f.rooms.push_back({7, "sk_btn_1.png", "sk_btn_2.png", {548, 520}, [] {
                           return makeScene(std::make_unique<TestLayer>());
                       }});
    setFlow(f);
    Selection sel;
    sel.h.seconds(3.3);  // five names stamp in, 0.3 s apart
    EXPECT_EQ(sel.h.nth("sk_btn_2.png")->opacity(), 255);
    tapNode(sel.h, sel.h.nth("sk_btn_1.png"));
    EXPECT_EQ(sel.h.store().getInt("character", -1), 7);
    sel.h.seconds(1.9);
    ASSERT_EQ(sel.h.layerClass(), "Scene_Loading");
    sel.h.seconds(7.1);
    EXPECT_EQ(sel.h.layerClass(), "TestLayer");
}

}  // namespace
}  // namespace eng::test
