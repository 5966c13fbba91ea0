#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <filesystem>
#include <functional>
#include <map>

#include "screens/grownups.h"
#include "services/corner.h"
#include "services/day_counter.h"
#include "tests/screens/screen_support.h"
#include "tests/support/grownups_views.h"

namespace eng::test {
namespace {

int logCount(const Harness& h, const std::string& line) {
    int n = 0;
    for (const Event& e : h.events("log"))
        if (e.data["line"] == line) ++n;
    return n;
}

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
        g.h.seconds(3);
        g.h.clearEvents();
        g.h.down(c.at);
        if (c.moveTo.x >= 0) {
            g.h.seconds(1);
            g.h.move(c.moveTo);
            g.h.seconds(c.hold - 1);
        } else {
            g.h.seconds(c.hold);
        }
        g.h.up(c.at);
        g.h.seconds(0.5);
        EXPECT_EQ(g.h.layerClass(), c.opens ? "Scene_Grownups" : "Scene_Home");
        EXPECT_EQ(logCount(g.h, "grown-ups question asked"), c.opens ? 1 : 0);
        // Nothing under the finger was pressed.
        EXPECT_TRUE(g.h.effects().empty());
        EXPECT_TRUE(g.h.hostMessages().empty());
    }
}

TEST(GrownupsCorner, ARingFillsWhileTheCornerIsHeldFromTheFirstSecondOn) {
    Game g;
    g.h.seconds(3);
    auto dotsShown = [&g] {
        int n = 0;
        for (Node* d : g.h.find("p_bubbles.png")) n += d->visibleInTree();
        return n;
    };
    EXPECT_EQ(dotsShown(), 0);
    g.h.down(kCornerPoint);
    g.h.seconds(0.9);
    EXPECT_EQ(dotsShown(), 0) << "a child's tap shows nothing";
    g.h.seconds(1.1);  // 2 s: half of the 2 s ring
    EXPECT_NEAR(dotsShown(), 6, 1);
    g.h.seconds(0.8);
    EXPECT_GE(dotsShown(), 11);
    g.h.up(kCornerPoint);
    g.h.frames(1);
    EXPECT_EQ(dotsShown(), 0) << "let go early: the ring goes";
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
}

TEST(GrownupsCorner, InTheBrowserItWaitsForItsPictures) {
    Game g;
    bool screensIn = false;
    g.h.engine().packQuery = [&screensIn](const std::string& pack) { return pack != "screens" || screensIn; };
    holdCorner(g.h, 3.1);
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
    screensIn = true;
    holdCorner(g.h, 3.1);
    EXPECT_EQ(g.h.layerClass(), "Scene_Grownups");
}

TEST(GrownupsCorner, AShortPressInTheCornerPressesNothingUnderIt) {
    // A button that fills the corner, under the hold, as a screen's own button would be.
    bool pressed = false;
    Harness h([&pressed] {
        return std::make_unique<TestApp>([&pressed] {
            auto layer = std::make_unique<Layer>("Scene_Probe");
            auto menu = Menu::create();
            auto b = MenuItemImage::create("g_key.png", "", [&pressed](MenuItemImage*) { pressed = true; });
            b->setPosition(kCornerPoint);
            menu->addItem(std::move(b));
            layer->addChild(std::move(menu), 1);
            layer->addChild(makeCornerHold(), 2);
            return makeScene(std::move(layer));
        });
    });
    h.tap(kCornerPoint);
    holdCorner(h, 1.0);
    EXPECT_FALSE(pressed);
}

TEST(GrownupsQuestion, EveryAnswerIsAsLikelyAndNoneIsRightForMoreThanOneQuestionInTwenty) {
    const int n = questionAnswerCount();
    ASSERT_GE(n, 20);
    std::map<int, int> answers;
    for (long pick = 0; pick < n; ++pick) {
        for (long pair = 0; pair < 4; ++pair) {
            GrownupsQuestion q = pickQuestion(pick, pair);
            EXPECT_GE(q.a, 3);
            EXPECT_GE(q.answer(), 10) << "every answer has two digits";
            EXPECT_GE(q.b, 3);
            EXPECT_LE(q.answer(), 81);
            EXPECT_EQ(pickQuestion(pick, 0).answer(), q.answer()) << "the second pick changes only the pair";
        }
        ++answers[pickQuestion(pick, 0).answer()];
    }
    EXPECT_EQ(int(answers.size()), n) << "each first pick gives its own answer";
    // Picks beyond the table, and negative ones, wrap around it.
    EXPECT_EQ(pickQuestion(n + 2, 0).answer(), pickQuestion(2, 0).answer());
    EXPECT_EQ(pickQuestion(-1, -1).answer(), pickQuestion(1, 1).answer());
    EXPECT_EQ((GrownupsQuestion{7, 8}.words()), "What is seven times eight?");
}

// The question on screen's answer, or -1 while the keys rest (no question shown).
int answerShown(const Harness& h) {
    for (Label* l : h.labels())
        if (l->visibleInTree() && l->text().rfind("What is ", 0) == 0) return shownAnswer(h);
    return -1;
}

// A wrong two-digit answer to the question on screen.
int wrongFor(int right) { return right == 12 ? 13 : 12; }

TEST(GrownupsQuestion, EachWrongAnswerRestsTheKeysLongerAndOnlyTheRightAnswerThenOpens) {
    Game g;
    holdCorner(g.h, 3.1);
    for (int n = 1; n <= int(kQuestionWaits.size()) + 1; ++n) {
        SCOPED_TRACE(testing::Message() << "wrong answer " << n);
        answerWith(g.h, wrongFor(shownAnswer(g.h)));
        EXPECT_EQ(logCount(g.h, "grown-ups question not passed"), 1);
        EXPECT_EQ(g.h.store().getInt("grownupsWrong"), n);
        double wait = questionWait(n);
        EXPECT_EQ(wait, kQuestionWaits[size_t(std::min<int>(n, int(kQuestionWaits.size())) - 1)]);
        // Resting keys: no question, and the right answer typed blindly does nothing.
        EXPECT_EQ(answerShown(g.h), -1);
        g.h.clearEvents();
        for (int d : {4, 2}) tapLabel(g.h, std::to_string(d));
        g.h.tapImage("g_key_ok.png");
        EXPECT_TRUE(g.h.effects().empty()) << "resting keys do not even click";
        g.h.seconds(wait - 1);
        EXPECT_EQ(answerShown(g.h), -1);
        EXPECT_EQ(shownLabel(g.h, "Music"), nullptr);
        g.h.seconds(1.2);
        EXPECT_GE(answerShown(g.h), 10) << "then another question";
    }
    answerWith(g.h, shownAnswer(g.h));
    EXPECT_NE(shownLabel(g.h, "Music"), nullptr);
    EXPECT_EQ(g.h.store().getInt("grownupsWrong"), 0) << "a right answer clears the count";
    // The trace says what happened, never what the answers were.
    for (const Event& e : g.h.events("log")) {
        std::string line = e.data["line"];
        EXPECT_EQ(line.find("times"), std::string::npos) << line;
    }
}

TEST(GrownupsQuestion, OnlyTwoDigitsThenOkAnswer) {
    struct Case {
        const char* what;
        std::function<std::string(int)> keys;  // the keys pressed for the right answer r
        bool opens;
    };
    const Case cases[] = {
        {"the two digits, then OK", [](int r) { return std::to_string(r) + "K"; }, true},
        {"erase, then the two digits", [](int r) { return "5E" + std::to_string(r) + "K"; }, true},
        {"OK on an empty entry does nothing", [](int r) { return "K" + std::to_string(r) + "K"; }, true},
        {"OK after one digit", [](int r) { return std::to_string(r).substr(0, 1) + "K" + std::to_string(r) + "K"; }, false},
        {"a third digit", [](int r) { return std::to_string(r) + "1K"; }, false},
        {"a leading zero", [](int r) { return "0" + std::to_string(r).substr(0, 1) + "K"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        holdCorner(g.h, 3.1);
        for (char k : c.keys(shownAnswer(g.h))) {
            if (answerShown(g.h) < 0) break;  // resting: a wrong answer was given
            if (k == 'K') g.h.tapImage("g_key_ok.png");
            else if (k == 'E') g.h.tapImage("g_key_erase.png");
            else tapLabel(g.h, std::string(1, k));
        }
        EXPECT_EQ(shownLabel(g.h, "Music") != nullptr, c.opens);
        EXPECT_EQ(g.h.store().getInt("grownupsWrong"), c.opens ? 0 : 1);
    }
}

TEST(GrownupsQuestion, TheWaitOutlastsLeavingTheCornerAndTheGame) {
    // Left during a wait: closing and opening the corner again finds the same wait going on.
    {
        Game g;
        holdCorner(g.h, 3.1);
        for (int n = 0; n < 3; ++n) {
            answerWith(g.h, wrongFor(shownAnswer(g.h)));
            if (n < 2) g.h.seconds(questionWait(n + 1) + 0.2);
        }
        g.h.seconds(20);  // 40 s of the third wait are left
        g.h.back();
        g.h.seconds(100);  // away from the corner, the wait does not run
        holdCorner(g.h, 3.1);
        ASSERT_EQ(g.h.layerClass(), "Scene_Grownups");
        EXPECT_EQ(answerShown(g.h), -1);
        EXPECT_NE(shownLabel(g.h, "Another question in 0:40"), nullptr);
        EXPECT_EQ(g.h.store().getInt("grownupsWrong"), 3);
        EXPECT_NEAR(g.h.store().getFloat("grownupsWait"), 40, 1);
    }

    // A later start reads both, and a hand-edited wait is held to the longest there is.
    for (float stored : {50.f, 1e9f}) {
        SCOPED_TRACE(stored);
        Game again([stored](Store& s) {
            s.setInt("grownupsWrong", 4);
            s.setFloat("grownupsWait", stored);
        });
        holdCorner(again.h, 3.1);
        double left = std::min<double>(stored, kQuestionWaits.back());
        again.h.seconds(left - 3);
        EXPECT_EQ(answerShown(again.h), -1);
        again.h.seconds(3);
        ASSERT_GE(answerShown(again.h), 10);
        // The count went on: the next wrong answer rests as the fifth.
        answerWith(again.h, wrongFor(shownAnswer(again.h)));
        EXPECT_EQ(again.h.store().getInt("grownupsWrong"), 5);
        EXPECT_NEAR(again.h.store().getFloat("grownupsWait"), questionWait(5), 1);
    }
}

TEST(GrownupsQuestion, AChildMashingTheKeysForHalfAnHourAlmostNeverGetsInWhileAGrownUpAlwaysDoes) {
    // Thousands of wrong answers each write the store: kept in memory where the system has a file
    // system there, as the writes' time on a disk is not what is measured.
    std::string dir;
    if (std::filesystem::is_directory("/dev/shm")) {
        dir = "/dev/shm/tidyhouse-mash-XXXXXX";
        if (!mkdtemp(dir.data())) dir.clear();
    }
    struct Gone {
        std::string dir;
        ~Gone() {
            if (!dir.empty()) std::filesystem::remove_all(dir);
        }
    } gone{dir};
    HarnessOptions o;
    if (!dir.empty()) o.storePath = dir + "/store.json";
    Game g({}, o);
    holdCorner(g.h, 3.1);
    // The twelve keys where the child's finger lands.
    std::vector<Vec2> keys;
    for (int d = 0; d <= 9; ++d) keys.push_back(shownLabel(g.h, std::to_string(d))->worldBox().center());
    keys.push_back(g.h.centreOf("g_key_erase.png"));
    keys.push_back(g.h.centreOf("g_key_ok.png"));

    // Each half hour is another child: a fresh count, a pace of 1 to 3 presses a second, each
    // press on any key alike. The child's presses go to the game's keypad while it takes them; while
    // the keys rest (which the test above shows they do, deaf to every press), the child's clock
    // moves on by the wait, and the game is brought to its end by leaving the corner with the stored
    // wait written off and opening it again.
    constexpr int kChildren = 4000;
    constexpr double kHalfHour = 1800;
    std::mt19937 random(29);
    int inside = 0;
    long presses = 0;
    auto reopen = [&g](int wrong) {
        g.h.back();
        g.h.frames(2);
        g.h.store().setInt("grownupsWrong", wrong);
        g.h.store().setFloat("grownupsWait", 0);
        ASSERT_TRUE(openGrownups());  // as a host's button does: the same corner, quicker than a hold
        g.h.frames(1);
        ASSERT_EQ(g.h.layerClass(), "Scene_Grownups");
    };
    for (int child = 0; child < kChildren; ++child) {
        reopen(0);
        double pace = std::uniform_real_distribution<double>(1, 3)(random);
        std::exponential_distribution<double> gap(pace);
        std::uniform_int_distribution<size_t> key(0, keys.size() - 1);
        double clock = 0;
        int wrong = 0;
        g.h.clearEvents();
        size_t seen = 0;  // events already looked at
        auto passed = [&g, &seen] {
            const auto& ev = g.h.events();
            for (; seen < ev.size(); ++seen)
                if (ev[seen].kind == "log" && ev[seen].data["line"] == "grown-ups question passed") return true;
            return false;
        };
        while (true) {
            double next = gap(random);
            clock += next;
            if (clock >= kHalfHour) break;
            g.h.seconds(next);
            g.h.tap(keys[key(random)]);
            ++presses;
            if (passed()) {
                ++inside;
                break;
            }
            if (g.h.store().getInt("grownupsWrong") == wrong) continue;
            wrong = g.h.store().getInt("grownupsWrong");
            ASSERT_EQ(answerShown(g.h), -1) << "a wrong answer rests the keys";
            clock += questionWait(wrong);
            if (clock >= kHalfHour) break;
            reopen(wrong);
            g.h.clearEvents();
            seen = 0;
        }
    }
    std::printf("children in within half an hour: %d of %d (%.2f %%), %ld presses\n", inside, kChildren,
                100.0 * inside / kChildren, presses);
    EXPECT_LT(inside, kChildren / 100) << "under one child in a hundred";

    // A grown-up answering at once gets in every time.
    for (int n = 0; n < 50; ++n) {
        reopen(0);
        answerWith(g.h, shownAnswer(g.h));
        ASSERT_NE(shownLabel(g.h, "Music"), nullptr) << "question " << n;
    }
}

TEST(GrownupsQuestion, TheEraseKeyClearsTheEntry) {
    Game g;
    holdCorner(g.h, 3.1);
    int right = shownAnswer(g.h);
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
    tapNode(g.h, choice(g.h, 0, 3));
    EXPECT_FLOAT_EQ(g.h.store().getFloat("musicVolume"), 0.6f);
    EXPECT_FLOAT_EQ(g.h.engine().audio.musicVolume(), 0.6f);
    tapNode(g.h, choice(g.h, 1, 1));
    EXPECT_FLOAT_EQ(g.h.store().getFloat("soundsVolume"), 0.2f);
    EXPECT_FLOAT_EQ(g.h.engine().audio.effectsVolume(), 0.2f);
    // The click that answers the sound choice is already at the new volume.
    auto& ev = g.h.events();
    long volume = findEvent(ev, 0, [](const Event& e) { return e.kind == "volume" && e.data.dump().find("0.2") != std::string::npos; });
    ASSERT_GE(volume, 0);
    EXPECT_GE(findEvent(ev, volume, isEffect("m_click.mp3")), 0);
    tapNode(g.h, choice(g.h, 2, 3));
    answerWith(g.h, shownAnswer(g.h));  // confirmed by a second question
    EXPECT_EQ(g.h.store().getInt("playLimitMinutes"), 30);
    // The marks follow the choices.
    EXPECT_EQ(g.h.nth("g_choice_on.png", 0)->position(), choice(g.h, 0, 3)->position());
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
    const std::map<std::string, int> played{{"playedSeconds", g.h.store().getInt("playedSeconds", -1)},
                                            {"playedDate", g.h.store().getInt("playedDate", -1)}};
    tapLabel(g.h, "Yes, start afresh");
    answerWith(g.h, shownAnswer(g.h));  // confirmed by a second question
    // Kept by starting afresh itself, not only written again at the count's next save.
    for (const auto& [key, value] : played) {
        EXPECT_TRUE(g.h.store().has(key)) << key;
        EXPECT_EQ(g.h.store().getInt(key, -1), value) << key;
    }
    g.h.seconds(1.2);
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
    Store& s = g.h.store();
    for (const char* gone : {"coin", "kitchen", "ARRVAL", "DBCOUNT", "sd_item_3"}) EXPECT_FALSE(s.has(gone)) << gone;
    EXPECT_FLOAT_EQ(s.getFloat("musicVolume"), 0.4f);
    EXPECT_FLOAT_EQ(s.getFloat("soundsVolume"), 0.8f);
    EXPECT_EQ(s.getInt("playLimitMinutes"), 45);
}

TEST(GrownupsSettings, ANewLimitAndStartingAfreshEachAskASecondQuestion) {
    Game g([](Store& s) { s.setInt("coin", 250); });
    openCornerSettings(g.h);
    // The limit: a wrong answer changes nothing and rests the keys; back leads to the settings.
    tapNode(g.h, choice(g.h, 2, 3));
    EXPECT_NE(shownLabel(g.h, "To make it 30 minutes a day, answer:"), nullptr);
    EXPECT_EQ(shownLabel(g.h, "Music"), nullptr);
    answerWith(g.h, wrongFor(shownAnswer(g.h)));
    EXPECT_FALSE(g.h.store().has("playLimitMinutes"));
    g.h.back();
    g.h.frames(2);
    EXPECT_EQ(g.h.layerClass(), "Scene_Grownups");
    EXPECT_NE(shownLabel(g.h, "Music"), nullptr);
    // Asked again, the wait goes on first; then the right answer sets it.
    tapNode(g.h, choice(g.h, 2, 3));
    EXPECT_EQ(answerShown(g.h), -1);
    g.h.seconds(questionWait(1) + 0.2);
    answerWith(g.h, shownAnswer(g.h));
    EXPECT_EQ(g.h.store().getInt("playLimitMinutes"), 30);
    EXPECT_NE(shownLabel(g.h, "Music"), nullptr);
    tapNode(g.h, choice(g.h, 2, 3));
    EXPECT_NE(shownLabel(g.h, "Music"), nullptr) << "the limit in force asks nothing";

    // Starting afresh: past its Yes, a wrong answer clears nothing.
    tapLabel(g.h, "Start afresh...");
    tapLabel(g.h, "Yes, start afresh");
    EXPECT_NE(shownLabel(g.h, "To start afresh, answer:"), nullptr);
    answerWith(g.h, wrongFor(shownAnswer(g.h)));
    g.h.seconds(questionWait(1) + 1.2);
    EXPECT_EQ(g.h.store().getInt("coin"), 250);
    EXPECT_EQ(g.h.layerClass(), "Scene_Grownups");
    answerWith(g.h, shownAnswer(g.h));
    g.h.seconds(1.2);
    EXPECT_FALSE(g.h.store().has("coin"));
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
}

TEST(GrownupsSettings, ResetTodaysTimeLetsARestingChildPlayAgain) {
    Game g([](Store& s) {
        s.setInt("playLimitMinutes", 10);
        s.setInt("playedSeconds", 600);
        s.setInt("playedDate", DayCounter::localToday());
    });
    g.h.frames(1);
    ASSERT_EQ(g.h.layerClass(), "Scene_Rest");
    openCornerSettings(g.h);
    tapLabel(g.h, "Reset today's time");
    EXPECT_EQ(g.h.store().getInt("playedSeconds"), 0);
    g.h.back();
    g.h.seconds(2.5);
    EXPECT_EQ(g.h.layerClass(), "Scene_Home");
}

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
