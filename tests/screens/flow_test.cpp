#include <gtest/gtest.h>

#include <set>

#include "screens/age.h"
#include "screens/daily_bonus.h"
#include "screens/home.h"
#include "screens/selection.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

// The list the tools visit (tidyhouse --screens) names each screen by the layer it opens, every
// screen of the table once, and every scene of every room.
TEST(ScreenFlow, EveryScreenIsListedOnceByTheNameItsTraceShows) {
    installFlow();
    std::vector<RoomScene> screens = everyScreen();
    std::set<std::string> names;
    for (const RoomScene& s : screens) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(names.insert(s.name).second) << "listed twice";
        ASSERT_NE(s.create, nullptr);
        Harness h([make = s.create] { return std::make_unique<TestApp>(make); });
        EXPECT_EQ(h.layerClass(), s.name);
    }
    for (const RoomRow& row : flow().rooms)
        for (const RoomScene& s : row.scenes) EXPECT_EQ(names.count(s.name), 1u) << s.name;
}

// A first play on a fresh store: play, collect the bonus, one age key, next, the kitchen.
TEST(ScreenFlow, FirstPlayGoesThroughTheBonusAgeAndRoomChoiceIntoTheRoom) {
    Game g;
    Harness& h = g.h;
    ASSERT_EQ(h.layerClass(), "Scene_Home");
    h.seconds(3);
    tapNode(h, HomeView(h)->playButton());
    h.seconds(0.2 + 1.0 + 0.1);
    ASSERT_EQ(h.layerClass(), "Scene_DailyBonus");

    tapNode(h, DailyBonusView(h)->collectButton());
    h.seconds(1.0 + 1.0 + 0.1);
    ASSERT_EQ(h.layerClass(), "Scene_Age");

    AgeView age(h);
    tapNode(h, age->key(4));
    tapNode(h, age->nextButton());
    h.seconds(1.1);
    ASSERT_EQ(h.layerClass(), "Scene_Selection");

    h.seconds(roomChoiceArmedAfter() - 1.1 + 0.2);
    tapNode(h, SelectionView(h)->roomButton(roomOpening("Scene_Kitchen")));
    h.seconds(1.0 + 0.8 + 0.1);
    ASSERT_EQ(h.layerClass(), "Scene_Loading");
    h.seconds(7.0);
    EXPECT_EQ(h.layerClass(), "Scene_Kitchen");

    EXPECT_EQ(sceneLayers(h), (std::vector<std::string>{"Scene_Home", "Scene_DailyBonus", "Scene_Age", "Scene_Selection",
                                                        "Scene_Loading", "Scene_Kitchen"}));
    Store& st = h.store();
    EXPECT_EQ(st.getInt("coin"), 100);
    EXPECT_EQ(st.getInt("DAY"), 1);
    EXPECT_EQ(st.getInt("ARRVAL"), 1);
    EXPECT_EQ(st.getInt("DBCOUNT", -1), 0);
    EXPECT_EQ(st.getInt("character"), flow().rooms[roomOpening("Scene_Kitchen")].number);
    EXPECT_GT(st.getInt("lastPlayDate"), 20000000);
    // The screens' own messages; the room may add its own after them.
    auto names = hostNames(h);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"cacheSlot1", "cacheSlot2", "loadBanners", "showSlot2"}));
}

}  // namespace
}  // namespace eng::test
