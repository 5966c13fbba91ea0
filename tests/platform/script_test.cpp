// Scripted play: parsing (and its error messages) and what each command does to a running game.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/script.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

// A failed parse is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then gets whatever was parsed up to there, so tests that index the result
// check its size with ASSERT first.
std::vector<ScriptCommand> parse(const std::string& text) {
    std::vector<ScriptCommand> out;
    ScriptError err;
    EXPECT_TRUE(parseScript(text, out, err)) << err.message();
    return out;
}

TEST(ScriptParse, CommandsCommentsAndBlankLines) {
    auto cmds = parse("# a play-through\n\nwait 1.5   # settle\ntap 10 20\ndrag @a.png 5 6\n"
                      "drag 1 2 3 4 7\nmoves 0 0 10 0 4\nscrub @b.png 6\nset coin -3\nshot first\n"
                      "expect-scene Scene_Home\nback\nbackground\nforeground\ndump\nquit\n");
    ASSERT_EQ(cmds.size(), 14u);
    EXPECT_EQ(cmds[0].name, "wait");
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_DOUBLE_EQ(cmds[0].seconds, 1.5);
    EXPECT_EQ(cmds[1].points[0].at, (Vec2{10, 20}));
    // An @ point keeps the image name without its '@'. The parser has no scene to look in, so the
    // place is found when the command is played.
    EXPECT_EQ(cmds[2].points[0].image, "a.png");
    EXPECT_EQ(cmds[2].points[1].at, (Vec2{5, 6}));
    EXPECT_EQ(cmds[2].count, 30);  // the default number of moves
    EXPECT_EQ(cmds[3].count, 7);
    EXPECT_EQ(cmds[4].count, 4);
    EXPECT_EQ(cmds[5].points[0].image, "b.png");
    EXPECT_EQ(cmds[5].count, 6);
    EXPECT_EQ(cmds[6].text, "coin");
    EXPECT_EQ(cmds[6].value, -3);
    EXPECT_EQ(cmds[7].text, "first");
    EXPECT_EQ(cmds[8].text, "Scene_Home");
    EXPECT_EQ(cmds[13].name, "quit");
    EXPECT_EQ(cmds[13].line, 16);
}

TEST(ScriptParse, ErrorsNameTheLineAndTheReason) {
    using namespace std::string_literals;
    // Both fields are std::string, not C strings, because some scripts hold NUL bytes and others
    // are built by concatenation.
    struct Case {
        std::string script;
        std::string message;
    };
    // Scripts with a NUL carry the s suffix; without it the string would end at that NUL and the
    // case would test nothing. The literal before "2J" is split so that the hex escape does not
    // swallow the 2. Quoted words are cut to 40 bytes plus "...", but never inside a UTF-8
    // character: 39 letters followed by a two-byte one are cut to 39.
    const Case cases[] = {
        {"wait 1\njump 3 4\n", "script:2: unknown command 'jump'"},
        {"wait soon\n", "script:1: bad number 'soon'"},
        {"wait -1\n", "script:1: wait needs a time of 0 or more seconds"},
        {"\n\ntap 10\n", "script:3: missing point (X Y or @IMAGE)"},
        {"tap 10 x\n", "script:1: bad number 'x'"},
        {"tap @\n", "script:1: '@' needs an image name"},
        {"tap 1 2 3\n", "script:1: unexpected '3'"},
        {"drag 1 2 3 4 0\n", "script:1: number of moves must be at least 1"},
        {"moves 1 2 3 4\n", "script:1: missing number of moves"},
        {"scrub 1 2\n", "script:1: missing number of moves"},
        {"set coin 2.5\n", "script:1: bad number '2.5'"},
        {"set coin 99999999999\n", "script:1: bad number '99999999999'"},
        {"set\n", "script:1: missing key"},
        {"shot\n", "script:1: missing shot name"},
        {"expect-scene\n", "script:1: missing scene class"},
        {"back now\n", "script:1: unexpected 'now'"},
        // Bounds: a slip of the keyboard must not play for hours (or, for 1e300, not at all).
        {"wait 1\nwait 1e7\n", "script:2: wait is limited to 3600 seconds"},
        {"wait 1e300\n", "script:1: wait is limited to 3600 seconds"},
        {"drag 1 2 3 4 100000\n", "script:1: number of moves must be at most 10000"},
        {"moves 1 2 3 4 2147483647\n", "script:1: number of moves must be at most 10000"},
        {"scrub 1 2 10001\n", "script:1: number of moves must be at most 10000"},
        {"tap 1e300 5\n", "script:1: point beyond 1000000 points"},
        {"drag 0 0 5 -2e6\n", "script:1: end point beyond 1000000 points"},
        // A NUL would cut the line short, wherever it is handed on as a C string.
        {"wait 1\0garbage\n"s, "script:1: NUL character in the line"},
        {"wait 1\nhost {\"a\":\"\0\"}\n"s, "script:2: NUL character in the line"},
        {"# x\n" + std::string(kMaxScriptLine + 1, '#') + "\n", "script:2: line longer than 65536 characters"},
        {"shot ../../x\n", "script:1: shot name '../../x' must be a plain file name, without folders"},
        {"shot a\\b\n", "script:1: shot name 'a\\b' must be a plain file name, without folders"},
        // Words are repeated short, with control characters (C1 ones too) written out.
        {"wait \x1b[31m\n", "script:1: bad number '\\x1b[31m'"},
        {"jump\a 1\n", "script:1: unknown command 'jump\\x07'"},
        {"wait \xc2\x9b" "2J\n", "script:1: bad number '\\xc2\\x9b2J'"},
        {"back " + std::string(60000, 'y') + "\n", "script:1: unexpected '" + std::string(40, 'y') + "...'"},
        {"wait " + std::string(39, 'a') + "\xc3\xa9zz\n", "script:1: bad number '" + std::string(39, 'a') + "...'"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> out;
        ScriptError err;
        // The expected message is streamed so that a script wrongly accepted can be told from the
        // others in the table.
        EXPECT_FALSE(parseScript(c.script, out, err)) << c.message;
        EXPECT_EQ(err.message(), c.message);
    }
    // The longest line allowed, and a shot name that only looks like a folder.
    auto cmds = parse(std::string(kMaxScriptLine, '#') + "\nshot ..\n");
    // The line of '#' is exactly kMaxScriptLine long, one less than the rejected case above, and
    // being a comment it yields no command. The shot is therefore the single one left.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].text, "..");
}

// A scene that records every touch it is offered, with a sprite to aim at by image.
struct Touches {
    // The kind of touch ('b' for begin, 'm' for move, 'e' for end) and the point the layer was
    // given.
    std::vector<std::pair<char, Vec2>> seen;
    // The frame count at each touch, pushed together with seen, so the same index in both
    // describes the same touch.
    std::vector<long> frames;
};

// Runs scripts against a small game whose layer logs touches and back keys into the fixture, so a
// test plays some text and then compares the logs, the frame count and the result.
class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.png("target.png", 100, 50);
        assets_.png("hidden.png", 10, 10);
        assets_.png("away.png", 40, 40);
        HarnessOptions o;
        o.assetsDir = assets_.dir();
        // The scene's handlers hold plain pointers into the fixture, so touches_ and backs_ must
        // outlive the harness that owns the scene.
        Touches* t = &touches_;
        int* backs = &backs_;
        h_ = std::make_unique<Harness>(
            [t, backs] {
                return std::make_unique<TestApp>([t, backs] {
                    return sceneOf([t, backs](TestLayer& l) {
                        // Builds a handler for one kind of touch. Both vectors are pushed to here
                        // and nowhere else, which keeps their indices in step.
                        auto record = [t](char kind) {
                            return [t, kind](Vec2 p) {
                                t->seen.push_back({kind, p});
                                t->frames.push_back(director().frameCount());
                            };
                        };
                        // The begin handler has to return a bool, so record('b') is wrapped; the
                        // move and end handlers return nothing and are used as they are.
                        l.setTouchHandlers({[record](Vec2 p) { record('b')(p); return true; }, record('m'),
                                            record('e')});
                        l.setBackKeyHandler([backs] { ++*backs; });
                        auto s = Sprite::create("target.png");
                        s->setPosition({300, 200});
                        l.addChild(std::move(s), 1);
                        // The same image as the sprite above, added later but at a lower z, so a
                        // lookup that went by order of adding instead of z would pick this one at
                        // (50, 50).
                        auto under = Sprite::create("target.png");
                        under->setPosition({50, 50});
                        l.addChild(std::move(under), 0);
                        auto hidden = Sprite::create("hidden.png");
                        hidden->setVisible(false);
                        l.addChild(std::move(hidden), 2);
                        auto away = Sprite::create("away.png");  // still off-screen, left of the picture
                        // At 40 wide and centred on -152 it ends at x = -132, wholly left of the
                        // picture though still marked visible.
                        away->setPosition({-152, 300});
                        l.addChild(std::move(away), 3);
                    });
                });
            },
            o);
    }

    // Plays against the harness's runtime; shots write a marker file instead of drawing.
    struct Target : ScriptTarget {
        explicit Target(Harness& h) : h(h) {}
        // The script's time passes through here: one call is one frame of the harness.
        void frame() override { h.frames(1); }
        void background() override { h.background(); }
        void foreground() override { h.foreground(); }
        // Notes the path and reports success, so play goes on and a test can check the names
        // without any drawing.
        bool shot(const std::string& path, std::string&) override {
            shots.push_back(path);
            return true;
        }
        Harness& h;
        std::vector<std::string> shots;
    };

    // Each call makes a new target and player, so shots_ and note_ describe the latest call alone,
    // while the game, its frame count and the recorded touches carry on from one call to the next.
    // An empty shotsDir means shots are skipped.
    ScriptResult play(const std::string& text, const std::string& shotsDir = "") {
        Target target(*h_);
        ScriptPlayer player(target, shotsDir);
        auto r = player.play(parse(text));
        // Copied out because the target is local and is gone when this returns.
        shots_ = target.shots;
        note_ = player.note();
        return r;
    }

    FakeAssets assets_;
    Touches touches_;
    int backs_ = 0;
    // Declared after assets_, touches_ and backs_ so that it is destroyed before them; the scene
    // inside points at the last two.
    std::unique_ptr<Harness> h_;
    std::vector<std::string> shots_;
    std::string note_;
};

TEST_F(PlayFixture, WaitRoundsToWholeFrames) {
    long start = director().frameCount();
    EXPECT_EQ(play("wait 1\nwait 0.02\nwait 0\n").status, 0);
    // At 60 frames a second 1 s is 60 frames, 0.02 s is 1.2 frames and rounds to 1, and 0 s is
    // none: 61 in all.
    EXPECT_EQ(director().frameCount() - start, 61);
    EXPECT_NEAR(director().time(), 61.0 / 60, 1e-9);
}

TEST_F(PlayFixture, TapIsDownThenUpOneFrameApartThenAFrame) {
    long start = director().frameCount();
    EXPECT_EQ(play("tap 120 80\n").status, 0);
    ASSERT_EQ(touches_.seen.size(), 2u);
    EXPECT_EQ(touches_.seen[0].first, 'b');
    EXPECT_EQ(touches_.seen[1].first, 'e');
    EXPECT_NEAR(touches_.seen[0].second.x, 120, 1e-3);
    EXPECT_NEAR(touches_.seen[0].second.y, 80, 1e-3);
    EXPECT_EQ(touches_.frames[1] - touches_.frames[0], 1);
    // Two frames: one between down and up, one after the up, so the game has reacted before the
    // next command.
    EXPECT_EQ(director().frameCount() - start, 2);
}

TEST_F(PlayFixture, ImagePointIsTheCentreOfTheTopmostVisibleNode) {
    EXPECT_EQ(play("tap @target.png\n").status, 0);
    ASSERT_FALSE(touches_.seen.empty());
    EXPECT_NEAR(touches_.seen[0].second.x, 300, 1e-3);  // the z 1 sprite, not the one beneath
    EXPECT_NEAR(touches_.seen[0].second.y, 200, 1e-3);
}

TEST_F(PlayFixture, ImagePointFollowsTheWindowsFit) {
    // A window twice as wide (the picture in its middle half): the touch must still land on the
    // sprite's design centre.
    director().setViewSize(2192, 640);
    // In this window the picture starts at x = 548, so design x 300 lies at window x 848. "down"
    // alone leaves the finger on the screen, hence a single touch below.
    EXPECT_EQ(play("down @target.png\n").status, 0);
    ASSERT_EQ(touches_.seen.size(), 1u);
    EXPECT_NEAR(touches_.seen[0].second.x, 300, 1e-3);
    EXPECT_NEAR(touches_.seen[0].second.y, 200, 1e-3);
}

TEST_F(PlayFixture, MissingHiddenOrOffScreenImageStopsWithStatus2) {
    auto r = play("wait 0.1\ntap @missing.png\ntap 1 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "script:2: no visible node draws missing.png");
    EXPECT_TRUE(touches_.seen.empty());
    // The image is in the scene but invisible, which counts the same as not being there.
    r = play("down @hidden.png\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "script:1: no visible node draws hidden.png");
    r = play("wait 0.1\ndown @away.png\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "script:2: away.png is outside the picture, at (-152, 300)");
    EXPECT_TRUE(touches_.seen.empty());
}

TEST_F(PlayFixture, DragMovesAndScrub) {
    // Four moves split the way into quarters: x is 25, 50, 75 and 100. The last move is already at
    // the end point and the up repeats it.
    EXPECT_EQ(play("drag 0 0 100 50 4\n").status, 0);
    std::string kinds;
    for (auto& [k, p] : touches_.seen) kinds += k;
    EXPECT_EQ(kinds, "bmmmme");
    EXPECT_NEAR(touches_.seen[1].second.x, 25, 1e-3);
    EXPECT_NEAR(touches_.seen[4].second.x, 100, 1e-3);
    EXPECT_NEAR(touches_.seen[4].second.y, 50, 1e-3);
    EXPECT_NEAR(touches_.seen[5].second.x, 100, 1e-3);
    // Down, moves and up each get a frame of their own, as a game reading touches once a frame
    // would need.
    for (size_t i = 1; i < touches_.frames.size(); ++i) EXPECT_EQ(touches_.frames[i] - touches_.frames[i - 1], 1);

    // Clears both logs, so the indices below start again at the second script's down.
    touches_ = {};
    // "moves" and "scrub" send moves only, so the script itself puts the finger down and lifts it.
    // The two moves land on 510 and 520; the scrub swings 10 points either side of 400, left
    // first: 390, 410, 390.
    EXPECT_EQ(play("down 500 300\nmoves 500 300 520 300 2\nscrub 400 300 3\nup 400 300\n").status, 0);
    kinds.clear();
    for (auto& [k, p] : touches_.seen) kinds += k;
    EXPECT_EQ(kinds, "bmmmmme");
    EXPECT_NEAR(touches_.seen[1].second.x, 510, 1e-3);
    EXPECT_NEAR(touches_.seen[2].second.x, 520, 1e-3);
    EXPECT_NEAR(touches_.seen[3].second.x, 390, 1e-3);
    EXPECT_NEAR(touches_.seen[4].second.x, 410, 1e-3);
    EXPECT_NEAR(touches_.seen[5].second.x, 390, 1e-3);
}

TEST_F(PlayFixture, DefaultDragHasThirtyMoves) {
    EXPECT_EQ(play("drag 0 0 30 0\n").status, 0);
    // One down, 30 moves and one up.
    EXPECT_EQ(touches_.seen.size(), 32u);
}

TEST_F(PlayFixture, BackBackgroundForegroundAndSet) {
    long start = director().frameCount();
    // The wait in the background passes without frames; had it counted, the total would be 1 + 60
    // + 30 = 91 instead of 31.
    EXPECT_EQ(play("back\nbackground\nwait 1\nforeground\nwait 0.5\nset coin 7\nset coin 7\n").status, 0);
    EXPECT_EQ(backs_, 1);
    // Only the back key's frame and the half second after coming back advanced the game.
    EXPECT_EQ(director().frameCount() - start, 31);
    EXPECT_EQ(h_->store().getInt("coin"), 7);
    EXPECT_EQ(h_->events("store").size(), 1u);  // the second set changes nothing
}

TEST_F(PlayFixture, DumpRecordsTheRunningSceneInDrawingOrder) {
    EXPECT_EQ(play("dump\n").status, 0);
    auto dumps = h_->events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const auto& nodes = dumps[0].data["nodes"];
    // Sorted by z below the layer: index 2 is the target at z 0, 3 the one at z 1, 4 the hidden
    // sprite and 5 the one off-screen. Unseen nodes are listed too.
    ASSERT_EQ(nodes.size(), 6u);  // scene, layer, four sprites
    EXPECT_TRUE(nodes[0]["image"].is_null());
    EXPECT_EQ(nodes[2]["image"], "target.png");
    EXPECT_EQ(nodes[2]["z"], 0);
    EXPECT_EQ(nodes[3]["image"], "target.png");
    // The box is x, y, width, height from the bottom-left corner: 300 - 100 / 2 = 250 and 200 - 50
    // / 2 = 175.
    EXPECT_EQ(nodes[3]["box"], nlohmann::json({250, 175, 100, 50}));
    EXPECT_EQ(nodes[4]["visible"], false);
}

TEST_F(PlayFixture, ExpectSceneFailsWithStatus1NamingTheLine) {
    EXPECT_EQ(play("expect-scene " + h_->layerClass() + "\n").status, 0);
    auto r = play("wait 0.1\n\nexpect-scene Scene_Kitchen\nback\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.message, "script:3: expected scene Scene_Kitchen, running " + h_->layerClass());
    EXPECT_EQ(backs_, 0);
    // The scene name comes from the script, so its control characters are written out in the
    // message instead of reaching a terminal.
    EXPECT_EQ(play("expect-scene \x1b]0;title\x07\n").message,
              "script:1: expected scene \\x1b]0;title\\x07, running " + h_->layerClass());
}

TEST_F(PlayFixture, QuitEndsTheGameAndStopsPlay) {
    // Quitting is a normal end with status 0, and the back on the next line is not played.
    EXPECT_EQ(play("quit\nback\n").status, 0);
    EXPECT_TRUE(director().ended());
    EXPECT_EQ(backs_, 0);
}

// "host" hands the rest of its line over untouched ('#' is part of JSON text, not a comment) and
// needs a receiver before the script starts.
TEST_F(PlayFixture, HostHandsTheRestOfTheLineToTheReceiver) {
    const std::string script =
        "wait 0.1\n"
        "host {\"calling_method_name\":\"ping\",\"calling_method_params\":{\"tag\":\"#1\"}}\n"
        "  host\t  not json # kept\n"
        "host\n"
        "hostess 1\n";
    std::vector<ScriptCommand> out;
    ScriptError err;
    // "hostess" must not be taken for "host" with trailing text: the whole first word is compared.
    EXPECT_FALSE(parseScript(script, out, err));
    EXPECT_EQ(err.message(), "script:5: unknown command 'hostess'");

    // The player is built by hand because play() sets no receiver.
    Target target(*h_);
    ScriptPlayer player(target, "");
    std::vector<std::pair<std::string, long>> got;
    player.setHostReceiver([&](const std::string& t) { got.push_back({t, director().frameCount()}); });
    long start = director().frameCount();
    // Leaves out the bad fifth line, keeping the wait and the three host lines.
    auto cmds = parse(script.substr(0, script.rfind("hostess")));
    EXPECT_EQ(player.play(cmds).status, 0);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, R"({"calling_method_name":"ping","calling_method_params":{"tag":"#1"}})");
    // Blanks before the command and between it and its text are dropped; the text's own spaces and
    // '#' stay.
    EXPECT_EQ(got[1].first, "not json # kept");
    EXPECT_EQ(got[2].first, "");
    // 0.1 s is 6 frames, and the count is the same after all three messages.
    EXPECT_EQ(got[0].second, start + 6);  // after the wait, without a frame of its own
    EXPECT_EQ(director().frameCount(), start + 6);

    auto r = play("wait 0.1\nhost {}\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "script:2: host messages have no receiver here");
    // The count has not moved although a wait comes first in the script: the missing receiver is
    // found before the first command runs.
    EXPECT_EQ(director().frameCount(), start + 6);  // refused before anything was played
}

TEST_F(PlayFixture, ShotsGoIntoTheShotsFolder) {
    auto dir = assets_.dir() + "/shots";
    EXPECT_EQ(play("shot one\nwait 0.1\nshot two\n", dir).status, 0);
    EXPECT_EQ(shots_, (std::vector<std::string>{dir + "/one.png", dir + "/two.png"}));
    // The target writes nothing to disk, so the folder is the player's doing.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(PlayFixture, WithoutAShotsFolderShotsAreSkippedWithOneNote) {
    shots_.clear();
    const long start = director().frameCount();
    EXPECT_EQ(play("shot one\nwait 0.1\nshot two\n").status, 0);
    // The note counts the shot lines of the whole script and is given once, with its own wording
    // for a single line.
    EXPECT_EQ(note_, "no --shots DIR: 2 shot lines are skipped");
    EXPECT_TRUE(shots_.empty());
    EXPECT_EQ(director().frameCount(), start + 6);  // the rest of the script is played
    play("wait 0.1\nshot one\n");
    EXPECT_EQ(note_, "no --shots DIR: 1 shot line is skipped");
    // A script without shots leaves the note empty, even with no folder given.
    play("wait 0.1\n");
    EXPECT_EQ(note_, "");
}

}  // namespace
}  // namespace eng::test
