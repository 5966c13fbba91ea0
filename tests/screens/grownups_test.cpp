/*
 * Drives the corner that opens the grown-ups' part from the home screen: a 3 s hold asks a
 * multiplication question, a right answer shows the settings, and leaving returns to the home
 * screen. Most tests start a whole game and move its simulated time forward by hand, so a hold or
 * a pause is an exact number of seconds. Results are read from the running layer, the labels on
 * show, the log lines, the host messages and the store. Events pile up from the game's start until
 * they are cleared, so counts cover everything since the last clear.
 */
#include <gtest/gtest.h>

#include <map>

#include "screens/grownups.h"
#include "services/corner.h"
#include "services/day_counter.h"
#include "tests/screens/screen_support.h"
#include "tests/support/grownups_views.h"

namespace eng::test {
namespace {

// The line must match whole: "grown-ups question passed" does not count "grown-ups question not
// passed".
int logCount(const Harness& h, const std::string& line) {
    int n = 0;
    for (const Event& e : h.events("log"))
        if (e.data["line"] == line) ++n;
    return n;
}

// The cases close in on both limits from either side: 2.9 s against 3.0 s for the time, and x = 79
// against x = 85 for the corner's edge. Each case has its own game, so an opened corner cannot
// carry over to the next.
TEST(GrownupsCorner, OnlyAFullHoldInTheCornerOpensTheQuestion) {
    struct Case {
        const char* what;
        Vec2 at;
        double hold;
        Vec2 moveTo;  // where the finger slides after 1 s; {-1, -1}: it stays
        bool opens;
    };
    const Case cases[] = {
        {"3 s in the corner", kCornerPoint, 3.0, {-1, -1}, true},
        {"3 s at the corner's inner edge", {79, 561}, 3.0, {-1, -1}, true},
        {"2.9 s in the corner", kCornerPoint, 2.9, {-1, -1}, false},
        {"3 s just outside it", {85, 600}, 3.0, {-1, -1}, false},
        {"3 s, sliding out of it", kCornerPoint, 3.0, {200, 600}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        // By 3 s the home screen's play button has grown in. The clear then drops the events of
        // the start, leaving the checks below only what the hold caused.
        g.h.seconds(3);
        g.h.clearEvents();
        g.h.down(c.at);
        // A negative x means no slide. With one, 1 s before it and 3.0 - 1 = 2 s after it still
        // make a full 3 s, so only leaving the corner can keep the question away.
        if (c.moveTo.x >= 0) {
            g.h.seconds(1);
            g.h.move(c.moveTo);
            g.h.seconds(c.hold - 1);
        } else {
            g.h.seconds(c.hold);
        }
        // The finger lifts at its starting point even after a slide, so the sliding case also
        // shows that ending in the corner is not enough.
        g.h.up(c.at);
        g.h.seconds(0.5);
        EXPECT_EQ(g.h.layerClass(), c.opens ? "Scene_Grownups" : "Scene_Home");
        EXPECT_EQ(logCount(g.h, "grown-ups question asked"), c.opens ? 1 : 0);
        // Nothing under the finger was pressed.
        EXPECT_TRUE(g.h.effects().empty());
        EXPECT_TRUE(g.h.hostMessages().empty());
    }
}

TEST(GrownupsCorner, InTheBrowserItWaitsForItsPictures) {
    Game g;
    bool screensIn = false;
    // Only the "screens" pack is reported late; every other pack counts as present. The flag is
    // captured by reference, so setting it below changes the answer at once.
    g.h.engine().packQuery = [&screensIn](const std::string& pack) { return pack != "screens" || screensIn; };
    holdCorner(g.h, 3.1);
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
    screensIn = true;
    // The same hold as before, a little over the 3 s needed, so the pack's arrival is the only
    // difference.
    holdCorner(g.h, 3.1);
    EXPECT_EQ(g.h.layerClass(), "Scene_Grownups");
}

// Both touches, a tap and a 1 s hold, are shorter than the 3 s the corner asks for. They must
// neither open anything nor fall through to the button below.
TEST(GrownupsCorner, AShortPressInTheCornerPressesNothingUnderIt) {
    // A button that fills the corner, under the hold, as a screen's own button would be.
    bool pressed = false;
    // The outer function builds the app and the inner one its scene. The flag is declared before
    // the harness because the button keeps a reference to it.
    Harness h([&pressed] {
        return std::make_unique<TestApp>([&pressed] {
            auto layer = std::make_unique<Layer>("Scene_Probe");
            auto menu = Menu::create();
            auto b = MenuItemImage::create("g_key.png", "", [&pressed](MenuItemImage*) { pressed = true; });
            b->setPosition(kCornerPoint);
            menu->addItem(std::move(b));
            layer->addChild(std::move(menu), 1);
            // The higher order, 2 against the menu's 1, puts the hold above the button, so it is
            // the hold that must keep the touch from it.
            layer->addChild(makeCornerHold(), 2);
            return makeScene(std::move(layer));
        });
    });
    h.tap(kCornerPoint);
    holdCorner(h, 1.0);
    EXPECT_FALSE(pressed);
}

// The first pick settles the answer and the second only which two factors ask for it. With at
// least 20 answers, each from exactly one first pick, someone repeating one number is right for at
// most 1 question in 20, provided the picks are even.
TEST(GrownupsQuestion, EveryAnswerIsAsLikelyAndNoneIsRightForMoreThanOneQuestionInTwenty) {
    const int n = questionAnswerCount();
    ASSERT_GE(n, 20);
    std::map<int, int> answers;
    for (long pick = 0; pick < n; ++pick) {
        for (long pair = 0; pair < 4; ++pair) {
            GrownupsQuestion q = pickQuestion(pick, pair);
            EXPECT_GE(q.a, 3);
            EXPECT_GE(q.b, 3);
            EXPECT_LE(q.answer(), 81);
            EXPECT_EQ(pickQuestion(pick, 0).answer(), q.answer()) << "the second pick changes only the pair";
        }
        ++answers[pickQuestion(pick, 0).answer()];
    }
    EXPECT_EQ(int(answers.size()), n) << "each first pick gives its own answer";
    // Picks beyond the table, and negative ones, wrap around it.
    EXPECT_EQ(pickQuestion(n + 2, 0).answer(), pickQuestion(2, 0).answer());
    // A negative pick counts as its positive twin: -1 gives the answer of 1, not that of the
    // table's last entry.
    EXPECT_EQ(pickQuestion(-1, -1).answer(), pickQuestion(1, 1).answer());
    EXPECT_EQ((GrownupsQuestion{7, 8}.words()), "What is seven times eight?");
}

TEST(GrownupsQuestion, TwoWrongAnswersPauseTheKeysThenARightOneOpensTheSettings) {
    Game g;
    holdCorner(g.h, 3.1);
    int right = shownAnswer(g.h);
    answerWith(g.h, right + 1);
    EXPECT_NE(shownLabel(g.h, "Not quite - have another go."), nullptr);
    EXPECT_EQ(shownLabel(g.h, "Music"), nullptr);
    // The first wrong answer keeps the same question, so this one must differ from the same right
    // answer: 12 does, unless the right answer is 12 itself, and then 13 is used.
    answerWith(g.h, right == 12 ? 13 : 12);
    EXPECT_EQ(logCount(g.h, "grown-ups question not passed"), 2);

    // The pause: the keys do nothing, not even the right answer.
    g.h.seconds(1);
    answerWith(g.h, right);
    // With the second before it, this reaches about half a second short of the pause's end,
    // counted from the second wrong answer. The further second below then passes the end by about
    // as much.
    g.h.seconds(kQuestionPause - 1.5);
    EXPECT_EQ(shownLabel(g.h, "Music"), nullptr);
    EXPECT_EQ(logCount(g.h, "grown-ups question passed"), 0);
    // Still one: neither the wrong answers nor the pause so far has brought a new question.
    EXPECT_EQ(logCount(g.h, "grown-ups question asked"), 1);

    // Then another question, which a right answer passes.
    g.h.seconds(1);
    EXPECT_EQ(logCount(g.h, "grown-ups question asked"), 2);
    // Read again because the question is new; the earlier answer need not fit it.
    int next = shownAnswer(g.h);
    answerWith(g.h, next);
    EXPECT_NE(shownLabel(g.h, "Music"), nullptr);
    EXPECT_EQ(logCount(g.h, "grown-ups question passed"), 1);
    // The trace says what happened, never what the answers were.
    for (const Event& e : g.h.events("log")) {
        std::string line = e.data["line"];
        EXPECT_EQ(line.find(std::to_string(right)), std::string::npos) << line;
        EXPECT_EQ(line.find(std::to_string(next)), std::string::npos) << line;
    }
}

TEST(GrownupsQuestion, TheEraseKeyClearsTheEntry) {
    Game g;
    holdCorner(g.h, 3.1);
    int right = shownAnswer(g.h);
    // If erasing left this 9 in place, the right answer's digits would follow it, 56 becoming 956,
    // and the settings would stay closed.
    tapLabel(g.h, "9");
    g.h.tapImage("g_key_erase.png");
    answerWith(g.h, right);
    EXPECT_NE(shownLabel(g.h, "Music"), nullptr);
}

// The settings' choice pills in drawing order: music 0..5, sounds 0..5, limits 0..5.
Node* choice(Harness& h, int row, int i) { return h.nth("g_choice.png", size_t(row * 6 + i)); }

TEST(GrownupsSettings, VolumesAreStoredAndHeardAtOnce) {
    Game g;
    openCornerSettings(g.h);
    g.h.clearEvents();
    // The volume pills rise by 0.2 from the first: pill 3 gives 0.6 here, and pill 1 of the sounds
    // row gives 0.2 below.
    tapNode(g.h, choice(g.h, 0, 3));
    EXPECT_FLOAT_EQ(g.h.store().getFloat("musicVolume"), 0.6f);
    EXPECT_FLOAT_EQ(g.h.engine().audio.musicVolume(), 0.6f);
    tapNode(g.h, choice(g.h, 1, 1));
    EXPECT_FLOAT_EQ(g.h.store().getFloat("soundsVolume"), 0.2f);
    EXPECT_FLOAT_EQ(g.h.engine().audio.effectsVolume(), 0.2f);
    // The click that answers the sound choice is already at the new volume.
    auto& ev = g.h.events();
    // Music is already at 0.6, so a 0.2 in a volume event can only be the sounds' new volume. The
    // search is by text because a float may print with more digits than 0.2.
    long volume = findEvent(ev, 0, [](const Event& e) { return e.kind == "volume" && e.data.dump().find("0.2") != std::string::npos; });
    ASSERT_GE(volume, 0);
    // Searching from the volume event onwards proves the order; a click found only before it would
    // fail.
    EXPECT_GE(findEvent(ev, volume, isEffect("m_click.mp3")), 0);
    tapNode(g.h, choice(g.h, 2, 3));
    EXPECT_EQ(g.h.store().getInt("playLimitMinutes"), 30);
    // The marks follow the choices.
    EXPECT_EQ(g.h.nth("g_choice_on.png", 0)->position(), choice(g.h, 0, 3)->position());
    // There is one mark to a row, in the rows' order, so mark 2 belongs to the play limit.
    EXPECT_EQ(g.h.nth("g_choice_on.png", 2)->position(), choice(g.h, 2, 3)->position());
}

TEST(GrownupsSettings, TheBackKeyOrTheCloseButtonLeavesFromEitherPage) {
    for (bool settings : {false, true}) {
        for (bool back : {false, true}) {
            SCOPED_TRACE(testing::Message() << (settings ? "settings" : "question") << ", "
                                            << (back ? "back key" : "close button"));
            Game g;
            if (settings) openCornerSettings(g.h);
            else holdCorner(g.h, 3.1);
            ASSERT_EQ(g.h.layerClass(), "Scene_Grownups");
            if (back) g.h.back();
            else g.h.tapImage("g_close.png");
            g.h.frames(2);
            EXPECT_EQ(g.h.layerClass(), "Scene_Home");
            // The corner lies on top of the home screen as a second scene, so leaving must take it
            // off the stack and not put another home screen over it.
            EXPECT_EQ(g.h.engine().director.stackDepth(), 1u);
            // A host with settings of its own shows them only past the question, until it closes.
            auto want = settings ? std::vector<std::string>{"grownupsOpened", "grownupsClosed"}
                                 : std::vector<std::string>{"grownupsClosed"};
            EXPECT_EQ(hostNames(g.h), want);
        }
    }
}

TEST(GrownupsSettings, StartingAfreshClearsProgressButKeepsTheCornersSettings) {
    Game g([](Store& s) {
        s.setInt("coin", 250);
        s.setInt("kitchen", 1);
        s.setInt("ARRVAL", 2);
        s.setInt("DBCOUNT", 3);
        s.setInt("sd_item_3", 1);
        s.setFloat("musicVolume", 0.4f);
        s.setFloat("soundsVolume", 0.8f);
        s.setInt("playLimitMinutes", 45);
        // Today's play so far: the limit goes on counting from it.
        s.setInt("playedSeconds", 600);
        s.setInt("playedDate", DayCounter::localToday());
    });
    openCornerSettings(g.h);
    tapLabel(g.h, "Start afresh...");
    tapLabel(g.h, "No");
    EXPECT_EQ(g.h.store().getInt("coin"), 250) << "no clears nothing";
    tapLabel(g.h, "Start afresh...");
    // Read just before the confirming tap, since the play count may have moved on from the 600
    // stored at the start.
    const std::map<std::string, int> played{{"playedSeconds", g.h.store().getInt("playedSeconds", -1)},
                                            {"playedDate", g.h.store().getInt("playedDate", -1)}};
    tapLabel(g.h, "Yes, start afresh");
    // Kept by starting afresh itself, not only written again at the count's next save.
    for (const auto& [key, value] : played) {
        EXPECT_TRUE(g.h.store().has(key)) << key;
        EXPECT_EQ(g.h.store().getInt(key, -1), value) << key;
    }
    g.h.seconds(1.2);
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
    Store& s = g.h.store();
    // Asks whether the key exists, as a value of 0 would look the same as a missing one through
    // getInt's default. It runs after the home screen is back, so that screen must not have
    // written these keys again either.
    for (const char* gone : {"coin", "kitchen", "ARRVAL", "DBCOUNT", "sd_item_3"}) EXPECT_FALSE(s.has(gone)) << gone;
    EXPECT_FLOAT_EQ(s.getFloat("musicVolume"), 0.4f);
    EXPECT_FLOAT_EQ(s.getFloat("soundsVolume"), 0.8f);
    EXPECT_EQ(s.getInt("playLimitMinutes"), 45);
}

// The return value tells the host whether its request was taken. A request is refused while an
// earlier one is still to be carried out in the same frame, and while the corner is open; a stack
// depth of 2 confirms that just one scene was added.
TEST(GrownupsCorner, AHostOpensTheSameCornerOnceAndOnlyOverAStillScreen) {
    Game g;
    g.h.frames(1);
    EXPECT_TRUE(openGrownups());
    EXPECT_FALSE(openGrownups()) << "a second request in the same frame";
    g.h.frames(1);
    EXPECT_EQ(g.h.layerClass(), "Scene_Grownups");
    EXPECT_FALSE(openGrownups()) << "already open";
    EXPECT_EQ(g.h.engine().director.stackDepth(), 2u);
    EXPECT_NE(shownLabel(g.h, "For grown-ups"), nullptr);
    EXPECT_EQ(shownLabel(g.h, "Music"), nullptr) << "the question comes first";
}

}  // namespace
}  // namespace eng::test
