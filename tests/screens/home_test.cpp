/*
 * Checks the home screen inside a whole game: when play can be pressed and where it leads, the
 * music switch, the exit dialog and the buttons that ask the host for something. Each test
 * prepares the store if it needs to, lets simulated time pass, taps nodes, and reads the scene,
 * sound, log and host events that follow. Play needs about 3 s before it can be tapped, and events
 * are often cleared first so that those of the start don't mix with the ones checked.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "screens/home.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. Ask
// again after a scene change, as a view belongs to the screen it was made for.
HomeView home(Harness& h) {
    EXPECT_NE(h.layerAs<Scene_Home>(), nullptr) << "running: " << h.layerClass();
    return HomeView(h);
}

// Presses play once it has grown in and returns the scene change it leads to.
nlohmann::json pressPlay(Harness& h) {
    // Play starts to grow at 2.5 s and is full size by 3 s; a tap before that does nothing.
    h.seconds(3);
    h.clearEvents();
    tapNode(h, home(h)->playButton());
    // Just long enough for the spin of 0.2 s, after which the scene change is recorded.
    h.seconds(0.25);
    auto scenes = h.events("scene");
    // Without a scene change the result is a null value, so the caller's comparisons fail with a
    // message.
    return scenes.empty() ? nlohmann::json() : scenes.back().data;
}

TEST(HomeScreen, PlayGrowsInAfter2_5sAndIsUntouchableBefore) {
    Game g;
    auto s = home(g.h);
    g.h.tap(playBtnPos);
    // At 60 frames a second 2.5 s is 150 frames; taking off 2 for the tap and 1 more stops just
    // before the growth starts. The 31 frames below bring the total to 180, or 3 s.
    g.h.frames(150 - 2 - 1);
    EXPECT_EQ(s->playButton()->scale(), 0);
    g.h.frames(31);
    EXPECT_FLOAT_EQ(s->playButton()->scale(), 1.0f);
    // The one event is the home screen's own opening.
    EXPECT_EQ(g.h.events("scene").size(), 1u) << "a touch on the hidden button must not play";
}

// One row of the play rule: the first two numbers go into the store as ARRVAL and DBCOUNT, the
// other two are the scene change expected from them.
struct PlayCase {
    int bonusCount, dayCounter;
    const char* opens;
    const char* transition;
};

// With no bonus taken, day counter 0 opens the bonus. In the rows for 1 to 6 taken, it opens only
// when the counter is the count plus 2: 5 opens at 7, while 6 waits for 8 and goes to the age
// screen at 7. The rows with 7 or more go to the age screen.
TEST(HomeScreen, PlayRuleOpensTheBonusOnlyOnTheDayItWaitsFor) {
    const PlayCase cases[] = {
        {0, 0, "Scene_DailyBonus", "fade"}, {0, 3, "Scene_Age", "pageturn"},
        {1, 3, "Scene_DailyBonus", "fade"}, {1, 2, "Scene_Age", "pageturn"},
        {1, 0, "Scene_Age", "pageturn"},    {2, 4, "Scene_DailyBonus", "fade"},
        {5, 7, "Scene_DailyBonus", "fade"}, {6, 8, "Scene_DailyBonus", "fade"},
        {6, 7, "Scene_Age", "pageturn"},    {7, 8, "Scene_Age", "pageturn"},
        {7, 0, "Scene_Age", "pageturn"},    {12, 0, "Scene_Age", "pageturn"},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ARRVAL " << c.bonusCount << ", DBCOUNT " << c.dayCounter);
        Game g([&](Store& st) {
            st.setInt("ARRVAL", c.bonusCount);
            st.setInt("DBCOUNT", c.dayCounter);
        });
        auto change = pressPlay(g.h);
        EXPECT_EQ(change["layer"], c.opens);
        EXPECT_EQ(change["transition"], c.transition);
        EXPECT_EQ(change["duration"], 1.0);
    }
}

TEST(HomeScreen, PlaySpinsThenLeavesOnceEvenWhenPressedTwice) {
    Game g;
    g.h.seconds(3);
    g.h.clearEvents();
    auto* play = home(g.h)->playButton();
    tapNode(g.h, play);
    // This tap lands during the spin, while the home screen is still running. It must add neither
    // a second scene change nor a second play sound.
    tapNode(g.h, play);
    EXPECT_TRUE(g.h.events("scene").empty()) << "the spin comes first";
    g.h.seconds(0.25);
    EXPECT_EQ(sceneLayers(g.h), (std::vector<std::string>{"Scene_DailyBonus"}));
    auto fx = g.h.effects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_play.mp3"), 1);
}

TEST(HomeScreen, MusicLoopsAtBuildAndAgainWhenTurnedBackOn) {
    Game g;
    auto s = home(g.h);
    auto music = g.h.events("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].data["file"], "m_bg.mp3");
    EXPECT_EQ(music[0].data["loop"], true);
    auto volume = g.h.events("volume").back().data;
    EXPECT_FLOAT_EQ(volume["effects"].get<float>(), 1.0f);  // 5.0 from the store, clamped
    EXPECT_FLOAT_EQ(volume["music"].get<float>(), 0.2f);
    EXPECT_FALSE(s->muteButton()->visible());

    g.h.seconds(0.5);  // mid-wobble: the faces are wider than they are high
    tapNode(g.h, s->soundButton());
    EXPECT_EQ(getMusicState(), 0);
    EXPECT_TRUE(s->muteButton()->visible());
    EXPECT_FALSE(s->soundButton()->visible());
    EXPECT_EQ(g.h.events("music_stop").size(), 1u);

    tapNode(g.h, s->muteButton());
    EXPECT_EQ(getMusicState(), 1);
    music = g.h.events("music");
    // Events were not cleared in between, so the first entry is the start at build and the second
    // the one just caused.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1].data["file"], "m_bg.mp3");
    EXPECT_EQ(music[1].data["loop"], true) << "turned back on, the music must not stop at the track's end";
    auto fx = g.h.effects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_click.mp3"), 2);
}

// The music state belongs to the run, not to the screen or the store. The inner block ends the
// first game before the second starts, and that start must set the state back to 1.
TEST(HomeScreen, MusicOffSurvivesANewHomeScreenButNotARestart) {
    {
        Game g;
        g.h.seconds(0.5);
        tapNode(g.h, home(g.h)->soundButton());
        // The next home screen of the same run starts silent with the mute face up.
        g.h.clearEvents();
        director().replaceScene(Scene_Home::createScene());
        // The replacement takes effect with the next frame, so the new screen can be looked up
        // only after it.
        g.h.frames(1);
        EXPECT_TRUE(home(g.h)->muteButton()->visible());
        EXPECT_TRUE(g.h.events("music").empty());
    }
    Game restarted;
    EXPECT_EQ(getMusicState(), 1);
    EXPECT_EQ(restarted.h.events("music").size(), 1u);
}

TEST(HomeScreen, BackKeyOpensTheExitDialogAtMostOncePerSecond) {
    Game g;
    auto s = home(g.h);
    g.h.clearEvents();
    g.h.back();
    EXPECT_TRUE(s->dialogShown());
    EXPECT_TRUE(s->exitMenu()->visible());
    EXPECT_TRUE(g.h.top("e_overlay.png"));
    Node* dimmer = g.h.top("e_overlay_black.png");
    ASSERT_TRUE(dimmer);
    EXPECT_EQ(dimmer->opacity(), 200);
    EXPECT_EQ(hostNames(g.h), (std::vector<std::string>{"showSlot1"}));

    g.h.seconds(0.5);
    g.h.back();  // within the second: ignored
    EXPECT_TRUE(s->dialogShown());
    // This makes one second since the press that opened the dialog. The ignored press halfway did
    // not start the wait anew, or the next one would be ignored too.
    g.h.seconds(0.5);
    g.h.back();  // closes, and asks for nothing
    EXPECT_FALSE(s->dialogShown());
    EXPECT_FALSE(s->exitMenu()->visible());
    EXPECT_EQ(hostNames(g.h).size(), 1u);
    g.h.seconds(1);
    g.h.back();  // the next opening alternates the interstitial slot
    EXPECT_EQ(hostNames(g.h), (std::vector<std::string>{"showSlot1", "showSlot2"}));
    auto fx = g.h.effects();
    // Two openings and one closing; the ignored press makes no sound.
    EXPECT_EQ(std::count(fx.begin(), fx.end(), "m_click.mp3"), 3);
}

TEST(HomeScreen, ExitDialogIconsAskForTheirPagesAndNoCloses) {
    Game g;
    g.h.back();
    // Drops the back key's own events, among them the interstitial request, so that only the taps
    // below are counted.
    g.h.clearEvents();
    // The image numbers and the host's names are shifted: image 4 asks for OpenIcon1, and images 1
    // to 3 for OpenIcon2 to OpenIcon4.
    for (const char* icon : {"sh_moreGames4.png", "sh_moreGames1.png", "sh_moreGames2.png", "sh_moreGames3.png"})
        tapNode(g.h, g.h.top(icon));
    EXPECT_EQ(hostNames(g.h), (std::vector<std::string>{"OpenIcon1", "OpenIcon2", "OpenIcon3", "OpenIcon4"}));
    EXPECT_TRUE(home(g.h)->dialogShown());
    tapNode(g.h, g.h.top("e_btn_no.png"));
    EXPECT_FALSE(home(g.h)->dialogShown());
    for (const char* image : {"e_overlay.png", "e_overlay_black.png"}) {
        // Closing hides the overlays but leaves them in the tree, so each is still found once.
        ASSERT_EQ(g.h.find(image).size(), 1u);
        EXPECT_FALSE(g.h.find(image)[0]->visible()) << image;
    }
    int backPress = 0;
    for (auto& e : g.h.events("log")) backPress += e.data["line"] == "back press";
    // Four icons and the no button: each tap logs this line once.
    EXPECT_EQ(backPress, 5);
}

TEST(HomeScreen, ExitYesWritesTheStoreAndEndsTheGame) {
    Game g;
    g.h.back();
    g.h.frames(1);
    g.h.store().setInt("coin", 77);  // changed, not yet written
    ASSERT_TRUE(g.h.store().dirty());
    // The callback itself must write the store: the runtime may end the process right after it.
    g.h.layerAs<Scene_Home>()->backMenuCallback(static_cast<MenuItemImage*>(g.h.top("e_btn_yes.png")));
    EXPECT_TRUE(g.h.engine().director.ended());
    EXPECT_FALSE(g.h.store().dirty());
    // Reads the file itself, since a clean dirty flag alone does not prove that the coins reached
    // the disk.
    std::ifstream file(g.h.storePath());
    nlohmann::json saved = nlohmann::json::parse(file);
    EXPECT_EQ(saved["coin"], 77);
    // Through the button: the game ends and no further frame runs.
    Game g2;
    g2.h.back();
    tapNode(g2.h, g2.h.top("e_btn_yes.png"));
    EXPECT_TRUE(g2.h.engine().director.ended());
}

TEST(HomeScreen, RateAndMoreGamesAskTheHost) {
    Game g;
    g.h.clearEvents();
    tapNode(g.h, g.h.top("sh_rate.png"));
    tapNode(g.h, g.h.top("sh_moreGames.png"));
    EXPECT_EQ(hostNames(g.h), (std::vector<std::string>{"rateUs", "moreGames"}));
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
}

}  // namespace
}  // namespace eng::test
