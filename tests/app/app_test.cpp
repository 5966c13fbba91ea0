/*
 * Starts the game on a test harness and checks it through the events and nodes the harness
 * exposes: what a launch logs and shows, how the frame loop stops and resumes around the
 * background, and how room rows are put in order by number. The first two tests run the usual
 * game. The last two work on rows made by numberedRow, one handing them straight to orderedRooms,
 * the other passing them through a whole AppDelegate whose launch has to fail.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/rooms.h"
#include "screens/home.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

TEST(Application, StartHookLogsUnderMainAndLaunchRunsTheHomeScreenDirectly) {
    Game g;
    auto logs = g.h.events("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0].data.value("tag", ""), "main");
    auto scenes = g.h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].data["op"], "run");
    EXPECT_EQ(scenes[0].data["layer"], "Scene_Home");
    EXPECT_EQ(scenes[0].data["transition"], "none");
    Director& d = g.h.engine().director;
    EXPECT_EQ(d.designSize(), (Size{1096, 640}));
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    EXPECT_FALSE(d.displayStats());
    EXPECT_EQ(getMusicState(), 1);
}

TEST(Application, TheBackgroundStopsTheFrameLoopAndTheScreenGoesOnWhereItWas) {
    Game g;
    g.h.seconds(1);
    Layer* first = g.h.layer();
    HomeView home(g.h);
    g.h.background();
    EXPECT_FALSE(g.h.engine().director.animating());
    g.h.seconds(5);  // no frames run meanwhile
    EXPECT_EQ(home->playButton()->scale(), 0);
    g.h.foreground();
    EXPECT_TRUE(g.h.engine().director.animating());
    g.h.seconds(2);  // 3 s of screen time in all: the play button has grown in
    EXPECT_FLOAT_EQ(home->playButton()->scale(), 1.0f);
    // The same layer pointer shows that the screen was kept, not built again.
    EXPECT_EQ(g.h.layer(), first);
    EXPECT_EQ(g.h.events("music_stop").size(), 0u) << "music is not paused by the background";
}


// A row of the folder with the number, opening the home screen as its only scene.
FolderRow numberedRow(const char* folder, int number) {
    // Copying a registered row keeps its other fields usable; only the number differs.
    RoomRow r = roomRows().front().row;
    r.number = number;
    return {folder, r};
}

TEST(Application, TheRoomChoiceIsInTheOrderOfTheRoomsNumbersWhateverTheFoldersOrder) {
    std::string clash;
    auto rows = orderedRooms({numberedRow("c", 7), numberedRow("a", 0), numberedRow("b", 3)}, clash);
    EXPECT_EQ(clash, "");
    std::vector<int> numbers;
    for (const RoomRow& r : rows) numbers.push_back(r.number);
    EXPECT_EQ(numbers, (std::vector<int>{0, 3, 7}));
}

TEST(Application, TwoRoomsOfOneNumberAreRefusedAtStartWithOneLineNamingBoth) {
    // Declared before the harness, so its destructor runs after the harness is gone, and also when
    // an assertion fails.
    struct Restore {
        ~Restore() { installFlow(); }
    } restore;
    // Launching is left to the test, which needs the result of launch() itself.
    Harness h([] {
        return std::make_unique<AppDelegate>(&PlayLimit::systemClock, [] {
            // The two rows numbered 1 are not neighbours, so comparing adjacent folders alone
            // would miss the clash.
            return std::vector<FolderRow>{numberedRow("attic", 1), numberedRow("bedroom", 0),
                                          numberedRow("cellar", 1)};
        });
    }, {.launch = false});
    EXPECT_FALSE(h.runtime().launch());
    std::vector<std::string> lines;
    for (const auto& e : h.events("log")) {
        std::string m = e.data.value("line", "");
        if (m.find("number") != std::string::npos) lines.push_back(m);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"rooms: attic and cellar both have the number 1: not starting"}));
    EXPECT_TRUE(h.events("scene").empty()) << "no screen is shown";
}

}  // namespace
}  // namespace eng::test
