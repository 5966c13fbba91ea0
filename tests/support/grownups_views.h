// Reaching into the grown-ups' corner the way a grown-up does: hold the corner, read the question
// off the screen, answer it on the keypad.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "tests/support/harness.h"

namespace eng::test {

inline constexpr Vec2 kCornerPoint{40, 600};

// Holds a finger in the top-left corner for s seconds, then lifts it.
inline void holdCorner(Harness& h, double s, Vec2 at = kCornerPoint) {
    h.down(at);
    h.seconds(s);
    h.up(at);
    h.frames(1);
}

// The shown label with exactly this text, or null.
inline Label* shownLabel(const Harness& h, const std::string& text) {
    for (Label* l : h.labels())
        if (l->visibleInTree() && l->text() == text) return l;
    return nullptr;
}

inline void tapLabel(Harness& h, const std::string& text) {
    Label* l = shownLabel(h, text);
    ASSERT_NE(l, nullptr) << "no label \"" << text << "\" on screen";
    h.tap(l->worldBox().center());
}

// The answer of the question on screen, read from its words ("What is seven times eight?").
inline int shownAnswer(const Harness& h) {
    static const std::array<std::string, 10> kWords{"zero", "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};
    for (Label* l : h.labels()) {
        if (!l->visibleInTree() || l->text().rfind("What is ", 0) != 0) continue;
        std::istringstream in(l->text().substr(8));
        std::string a, times, b;
        in >> a >> times >> b;
        if (!b.empty() && b.back() == '?') b.pop_back();
        int x = -1, y = -1;
        for (int i = 0; i < 10; ++i) {
            if (kWords[i] == a) x = i;
            if (kWords[i] == b) y = i;
        }
        EXPECT_EQ(times, "times");
        if (x >= 0 && y >= 0) return x * y;
    }
    ADD_FAILURE() << "no question on screen";
    return -1;
}

// Types a number on the keypad and confirms it.
inline void answerWith(Harness& h, int n) {
    for (char c : std::to_string(n)) tapLabel(h, std::string(1, c));
    h.tapImage("g_key_ok.png");
}

// Holds the corner and answers the question right: the corner's settings are on screen.
inline void openCornerSettings(Harness& h) {
    holdCorner(h, 3.1);
    answerWith(h, shownAnswer(h));
}

}  // namespace eng::test
