// The daily play-time limit a grown-up sets in the corner. Play time counts only while the game is in
// the foreground, per local calendar day. Once the day's limit is reached the child may finish the
// activity on screen (up to its completion panel, at most two minutes), then the game rests until
// the next day or until a grown-up raises the limit. The limit only ever changes the screen: no
// coins, unlocks or progress are touched.
#pragma once
#include <array>
#include <functional>

#include "engine/game_api.h"

// The limits the corner offers, in minutes; 0 is none.
inline constexpr std::array<int, 6> kPlayLimits{0, 10, 20, 30, 45, 60};
// The longest an activity runs on once the limit is reached.
inline constexpr double kLimitGraceSeconds = 120;
// How long a completion panel stays on screen before the game rests.
inline constexpr double kLimitPanelSeconds = 4;

class PlayLimit {
public:
    using Today = std::function<int()>;  // today's local date as yyyymmdd
    // Registers itself as the running application's limit until destroyed.
    explicit PlayLimit(Today today);
    ~PlayLimit();
    PlayLimit(const PlayLimit&) = delete;
    PlayLimit& operator=(const PlayLimit&) = delete;

    // Reads the count stored for today (none on a new day).
    void load();
    // One foreground frame of dt seconds: counts it and, once the limit is reached, leads from the
    // screen on show to the rest screen.
    void frame(double dt);
    // Writes the count (while a limit is set; with none, nothing is stored, as before the corner).
    void save();
    // The day's play time has reached the limit.
    bool reached() const;
    double played() const { return played_; }

    // The limit of the running application, or null (a program that runs single screens).
    static PlayLimit* current();

private:
    int limitSeconds() const;
    void checkDay();
    void rest();

    Today today_;
    int day_ = 0;
    int restarted_ = 0;  // the day rule's last restart, 0: none
    double played_ = 0;
    double sinceSave_ = 0;
    double sinceDayCheck_ = 0;
    // The activity on screen (compared, never followed: it may be gone), the one on screen when
    // the limit was reached, and what is left of its time.
    const Layer* shownActivity_ = nullptr;
    const Layer* finishing_ = nullptr;
    bool finishingStarted_ = false;
    double graceLeft_ = 0;
    double panelLeft_ = 0;
    bool resting_ = false;  // the change to the rest screen has been asked for
};
