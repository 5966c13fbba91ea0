// The daily play-time limit a grown-up sets in the corner. Play time counts only while the game is in
// the foreground, per day. Once the day's limit is reached the child may finish the activity on
// screen (up to its completion panel, at most two minutes), then the game rests until the next day
// or until a grown-up raises the limit. The limit only ever changes the screen: no coins, unlocks or
// progress are touched.
//
// Days are measured so that no setting of the clock or the time zone gives more than one day's
// limit of play in a day of real time: a counted day lasts at least 24 hours of real time, and the
// next one begins at the first local midnight after that. Real time comes from a clock no one can
// set (the device's time since it started, or the process's own where there is none), read against
// the system clock at the last look: within one start of the device, moving the clock changes
// nothing at all. Across a restart of the device only the system clock is left: a clock set back
// carries the day's count on (the dates it shows were lived already), so a clock that had been
// ahead and is put right costs the days it was ahead, unless a grown-up uses "Reset today's time".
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
// Seconds of play between writes of the count: a killed game loses less than this.
inline constexpr double kPlaySaveEvery = 15;
// The shortest counted day, in seconds of real time.
inline constexpr long long kShortestDay = 24 * 60 * 60;

// The limit in force, in minutes (0: none): the stored "playLimitMinutes" when it is one the corner
// offers; anything else (hand-edited) is no limit, said in one log line naming the key.
int enforcedLimitMinutes(const Store& store);

// One look at the clocks the limit goes by.
struct ClockReading {
    long long wall = 0;     // the system clock (anyone may set it): seconds since 1970 UTC
    int utcOffset = 0;      // seconds the local time zone is ahead of UTC now
    long long steady = -1;  // seconds counted by a clock no one sets; -1: there is none
    long long steadyId = 0; // which count `steady` belongs to (a start of the device or of the process)
};

class PlayLimit {
public:
    using Clock = std::function<ClockReading()>;
    // The system's clocks: the device's time since it started where the system tells it (with the
    // start's identity), else this process's steady clock.
    static ClockReading systemClock();

    // Registers itself as the running application's limit until destroyed.
    explicit PlayLimit(Clock clock = &PlayLimit::systemClock);
    ~PlayLimit();
    PlayLimit(const PlayLimit&) = delete;
    PlayLimit& operator=(const PlayLimit&) = delete;

    // Reads the count stored for today (none on a new day).
    void load();
    // One foreground frame of dt seconds: counts it and, once the limit is reached, leads from the
    // screen on show to the rest screen.
    void frame(double dt);
    // Looks at the clocks now (a new day?); called every second of play and on coming back.
    void checkDay();
    // Writes the count (while a limit is set; with none, nothing is stored, as before the corner).
    void save();
    // A grown-up gives today's play time back: the count starts from 0 and today is a day that
    // began at its local midnight (undoing what a clock that had been ahead cost).
    void resetToday();
    // The day's play time has reached the limit.
    bool reached() const;
    double played() const { return played_; }

    // The limit of the running application, or null (a program that runs single screens).
    static PlayLimit* current();

private:
    Store& st() const;  // the store of the game this limit was loaded in
    int limitSeconds() const;
    long long realNow(const ClockReading& r);
    void rest();
    void stopResting();

    Clock clock_;
    Store* store_ = nullptr;
    long long day_ = 0;         // the counted day: days since 1970 of its local date
    long long dayStart_ = 0;    // when it began, in real seconds on the system clock's scale
    bool anchored_ = false;     // realNow has a steady reading to count from
    long long anchor_ = 0;      // real seconds minus steady seconds
    long long steadyId_ = 0;
    double played_ = 0;
    int savedSeconds_ = 0;      // the count as last written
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
