/*
 * Drives the age screen through its number keys and next button, reading the outcome from picture
 * positions, played effects and scene events. Each number has two pictures, A and B: the first
 * number chosen puts both in the first box, and the second number sends its A picture to the
 * second box. A key press enables the next button and then shuts the keys for 0.4 seconds, so the
 * waits between taps are part of what is tested.
 */
#include <gtest/gtest.h>

#include "screens/age.h"
#include "tests/screens/screen_support.h"

namespace eng::test {
namespace {

using Age = ScreenFixture<Scene_Age, AgeView>;

constexpr Vec2 kFirstBox{648, 165};
constexpr Vec2 kSecondBox{718, 165};

// Counts the clicks alone, because the number voices and the age prompt land in the same effects
// list.
int clicks(Harness& h) {
    auto fx = h.effects();
    return static_cast<int>(std::count(fx.begin(), fx.end(), "m_click.mp3"));
}

TEST(AgeScreen, NextIsDisabledUntilAKeyIsTouchedAndTheVoiceComesAfterHalfASecond) {
    Age a;
    // At 60 frames a second the voice is due on frame 30, so 29 frames must still be silent.
    a.h.frames(29);
    EXPECT_TRUE(a.h.effects().empty());
    a.h.frames(1);
    EXPECT_EQ(a.h.effects(), (std::vector<std::string>{"m_age.mp3"}));
    EXPECT_FALSE(a.screen()->nextButton()->enabled());
    tapNode(a.h, a.screen()->nextButton());
    a.h.seconds(1.5);
    EXPECT_EQ(a.h.layerClass(), "Scene_Age");
    EXPECT_EQ(sceneLayers(a.h).size(), 1u);
}

TEST(AgeScreen, TwoNumbersFillTheBoxesKeysWithinFourTenthsAreIgnoredAndAThirdDoesNothing) {
    Age a;
    auto s = a.screen();
    Vec2 startNext = s->nextButton()->position();
    a.h.clearEvents();
    tapNode(a.h, s->key(2));  // "3"
    EXPECT_EQ(a.h.effects(), (std::vector<std::string>{"m_click.mp3", "m_n_3.mp3"})) << "the key says its number";
    EXPECT_TRUE(s->nextButton()->enabled());
    EXPECT_TRUE(s->answerA(2)->visible());
    EXPECT_TRUE(s->answerB(2)->visible());
    EXPECT_EQ(s->answerA(2)->position(), kFirstBox);
    EXPECT_EQ(s->answerB(2)->position(), kFirstBox);
    EXPECT_EQ(s->answerA(2)->scale(), 0.5f);

    a.h.seconds(0.2);
    tapNode(a.h, s->key(6));  // too soon
    EXPECT_FALSE(s->answerA(6)->visible());
    EXPECT_EQ(clicks(a.h), 1);

    // 0.2 + 0.2 reaches the 0.4 seconds counted from the accepted key; the ignored tap must not
    // restart the wait.
    a.h.seconds(0.2);
    tapNode(a.h, s->key(6));  // "7"
    EXPECT_TRUE(s->answerA(6)->visible());
    EXPECT_EQ(s->answerA(6)->position(), kSecondBox);
    EXPECT_EQ(s->answerA(2)->position(), kFirstBox);
    a.h.seconds(0.4);

    tapNode(a.h, s->key(9));  // the pad is closed
    a.h.seconds(0.5);
    EXPECT_FALSE(s->answerA(9)->visible());
    EXPECT_FALSE(s->answerB(9)->visible());
    EXPECT_EQ(clicks(a.h), 2);
    // Two sways run together after the second number: the button moves 20 points, not 10.
    float reach = 0;
    for (int i = 0; i < 72; ++i) {
        a.h.frames(1);
        reach = std::max(reach, s->nextButton()->position().x - startNext.x);
    }
    // One sway alone reaches 10 points, so the limit sits just above that.
    EXPECT_GT(reach, 10.5f);
}

TEST(AgeScreen, TheSameNumberTwiceMovesOneCopyOnAndKeepsTheOtherInTheFirstBox) {
    Age a;
    auto s = a.screen();
    tapNode(a.h, s->key(0));
    a.h.seconds(0.45);
    tapNode(a.h, s->key(0));
    EXPECT_EQ(s->answerA(0)->position(), kSecondBox);
    EXPECT_EQ(s->answerB(0)->position(), kFirstBox);
    EXPECT_TRUE(s->answerA(0)->visible());
    EXPECT_TRUE(s->answerB(0)->visible());
}

TEST(AgeScreen, NextAfterOneNumberOpensTheRoomChoice) {
    Age a;
    tapNode(a.h, a.screen()->key(9));
    tapNode(a.h, a.screen()->nextButton());
    auto scenes = a.h.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].data["layer"], "Scene_Selection");
    EXPECT_EQ(scenes[1].data["transition"], "fade");
    EXPECT_EQ(scenes[1].data["duration"], 1.0);
}

}  // namespace
}  // namespace eng::test
