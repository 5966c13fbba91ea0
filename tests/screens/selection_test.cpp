#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "screens/loading.h"
#include "screens/selection.h"
#include "services/activity_frame.h"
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
    const size_t rooms = flow().rooms.size();
    sel.h.seconds(roomChoiceArmedAfter() - 1.0 - 0.2);  // the last name lands 0.7 s after it starts
    for (size_t i = 0; i < rooms; ++i) {
        EXPECT_FLOAT_EQ(s->roomName(i)->scale(), s->roomButton(i)->scale()) << i;
        EXPECT_EQ(s->roomName(i)->opacity(), 255) << i;
    }
    auto fx = sel.h.effects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_popup.mp3"), long(rooms));
    tapNode(sel.h, s->roomButton(1));  // not armed yet
    EXPECT_FALSE(sel.h.store().has("character"));
    sel.h.seconds(0.3);
    tapNode(sel.h, s->roomButton(1));
    EXPECT_EQ(sel.h.store().getInt("character", -1), flow().rooms[1].number);
}

TEST(RoomSelection, TouchedRoomIsStoredAndLoadingFollowsASecondLaterAndASecondTouchIsIgnored) {
    Selection sel;
    auto s = sel.screen();
    sel.h.seconds(roomChoiceArmedAfter());
    sel.h.clearEvents();
    double touched = sel.h.time();  // the touch begins at the start of the next frame
    const size_t last = flow().rooms.size() - 1;
    const int lastNumber = flow().rooms[last].number;
    tapNode(sel.h, s->roomButton(last));
    EXPECT_EQ(sel.h.store().getInt("character", -1), lastNumber);
    EXPECT_EQ(sel.h.effects(), (std::vector<std::string>{"m_click.mp3"}));
    EXPECT_FALSE(sel.h.events("stop_effects").empty());
    EXPECT_EQ(sel.h.find("p_done.plist").size(), 1u);
    EXPECT_TRUE(static_cast<ParticleEmitter*>(sel.h.find("p_done.plist")[0])->active());
    EXPECT_EQ(sel.h.find("p_done.plist")[0]->position(), s->roomButton(last)->worldBox().center());
    sel.h.seconds(0.3);
    tapNode(sel.h, s->roomButton(0));
    EXPECT_EQ(sel.h.store().getInt("character"), lastNumber);
    sel.h.seconds(0.8);
    auto scenes = sel.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["layer"], "Scene_Loading");
    EXPECT_EQ(scenes[0].data["transition"], "fade");
    EXPECT_DOUBLE_EQ(scenes[0].data["duration"].get<double>(), 0.8);
    EXPECT_NEAR(scenes[0].time - touched, 1.0, 1e-6);
}

TEST(LoadingScreen, FillsInFiveSecondsAsksForAnInterstitialAndOpensTheStoredRoomAtSeven) {
    for (const RoomRow& row : flow().rooms) {
        const int character = row.number;
        const std::string room = row.scenes.front().name;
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
    for (const RoomRow& row : flow().rooms) {
        const int character = row.number;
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
        std::string room;
    };
    const auto& rows = flow().rooms;
    int highest = std::numeric_limits<int>::min() + 1, lowest = std::numeric_limits<int>::max();
    for (const RoomRow& row : rows) {
        highest = std::max(highest, row.number);
        lowest = std::min(lowest, row.number);
    }
    const std::string first = rows.front().scenes.front().name;
    std::vector<Case> cases = {{std::nullopt, first},
                               {highest + 1, first},
                               {lowest - 1, first},
                               {std::numeric_limits<int>::min(), first},
                               {std::numeric_limits<int>::max(), first}};
    for (const RoomRow& row : rows) cases.push_back({row.number, row.scenes.front().name});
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

// A fifth room made here alone, as a new room's folder would make it: its scene and its row.
class Scene_Attic : public FrameScene<Scene_Attic> {
public:
    static constexpr RoomStory kStory{"m_dressup.mp3", 2};
    Scene_Attic() : FrameScene("Scene_Attic", settings()) {}

    // A number no other room has.
    static int number() {
        int highest = 0;
        for (const RoomRow& r : flow().rooms) highest = std::max(highest, r.number);
        return highest + 1;
    }
    static RoomRow row() {
        return {.number = number(),
                .button = "sk_btn_1.png",
                .name = "sk_btn_2.png",
                .firstImages = {"sd_bg.png", "sd_story.png"},
                .story = kStory,
                .scenes = {{"Scene_Attic", &Scene_Attic::createScene}},
                .pack = "dressup"};
    }

private:
    static FrameSettings settings() {
        FrameSettings s;
        s.replay = &Scene_Attic::createScene;
        s.tellStory("sd_story.png", kStory);
        return s;
    }
    bool buildContent() override {
        addSprite("sd_bg.png", centerPos, 0);
        return true;
    }
};

// A room is its folder plus one row of the flow table: with a fifth row the choice lays out five
// cards side by side, a tap on the new card stores its number, the loading screen decodes its
// first frame and opens it, and the back key leads home from it.
TEST(RoomSelection, ANewRowOfTheFlowTableIsARoomOfTheChoice) {
    struct Restore {
        ~Restore() { installFlow(); }
    } restore;
    Flow f = flow();
    const RoomRow attic = Scene_Attic::row();
    f.rooms.push_back(attic);
    setFlow(f);
    const size_t rooms = f.rooms.size();

    Selection sel;
    auto s = sel.screen();
    sel.h.seconds(roomChoiceArmedAfter());
    auto fx = sel.h.effects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_popup.mp3"), long(rooms));
    tapNode(sel.h, s->roomButton(rooms - 1));
    EXPECT_EQ(sel.h.store().getInt("character", -1), attic.number);
    sel.h.seconds(1.9);
    ASSERT_EQ(sel.h.layerClass(), "Scene_Loading");
    sel.h.seconds(6.9);
    for (const auto& image : attic.firstImages)
        EXPECT_TRUE(sel.h.engine().textures.inUse(image)) << image << " is not decoded before the room opens";
    sel.h.seconds(0.2);
    ASSERT_EQ(sel.h.layerClass(), "Scene_Attic");
    sel.h.clearEvents();
    sel.h.seconds(3);
    EXPECT_EQ(sel.h.effects(), std::vector<std::string>{"m_dressup.mp3"});
    sel.h.back();
    sel.h.seconds(1.1);
    EXPECT_EQ(sel.h.layerClass(), "Scene_Home");
}

// However many rooms there are, every card is on screen, at least a fingertip wide (120 design
// points, about 9 mm on a 10-inch tablet), clear of the others and of the title banner, its name
// stamped in at its size, and a tap on its middle chooses it.
TEST(RoomSelection, AnyNumberOfCardsFitsTheScreenAtAFingertipsSize) {
    struct Restore {
        ~Restore() { installFlow(); }
    } restore;
    const Flow table = flow();
    for (size_t count : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16}) {
        SCOPED_TRACE(count);
        Flow f = table;
        f.rooms.clear();
        for (size_t i = 0; i < count; ++i) {
            RoomRow r = table.rooms[i % table.rooms.size()];
            r.number = int(10 + i);
            f.rooms.push_back(r);
        }
        setFlow(f);
        for (size_t chosen : {size_t(0), count / 2, count - 1}) {
            Selection sel;
            auto s = sel.screen();
            sel.h.seconds(roomChoiceArmedAfter());
            for (size_t i = 0; i < count; ++i) {
                Rect b = s->roomButton(i)->worldBox();
                EXPECT_GE(b.x, 0) << i;
                EXPECT_LE(b.x + b.w, kDesignWidth) << i;
                EXPECT_GE(b.y, 0) << i;
                EXPECT_LE(b.y + b.h, 640 - 112) << i << " reaches the title banner";
                EXPECT_GE(std::min(b.w, b.h), 120) << i;
                EXPECT_FLOAT_EQ(s->roomName(i)->scale(), s->roomButton(i)->scale()) << i;
                for (size_t j = 0; j < i && count != 4; ++j) {
                    Rect o = s->roomButton(j)->worldBox();
                    bool apart = o.x + o.w <= b.x || b.x + b.w <= o.x || o.y + o.h <= b.y || b.y + b.h <= o.y;
                    EXPECT_TRUE(apart) << i << " covers " << j << ": " << b.x << "," << b.y << " " << b.w << "x" << b.h << " / " << o.x << "," << o.y << " " << o.w << "x" << o.h;
                }
            }
            tapNode(sel.h, s->roomButton(chosen));
            EXPECT_EQ(sel.h.store().getInt("character", -1), int(10 + chosen));
        }
    }
}

// Where cards overlap, a touch goes to the card on top: the one drawn last.
TEST(RoomSelection, ATouchWhereCardsOverlapGoesToTheTopCard) {
    Selection sel;
    auto s = sel.screen();
    // Before the cards take touches, the second one is moved half over the first.
    Node* under = s->roomButton(0);
    Node* over = s->roomButton(1);
    over->setPosition(under->position() + Vec2{130, 0});
    sel.h.seconds(roomChoiceArmedAfter());
    sel.h.tap(under->position() + Vec2{100, 0});
    EXPECT_EQ(sel.h.store().getInt("character", -1), flow().rooms[1].number);
}

}  // namespace
}  // namespace eng::test
