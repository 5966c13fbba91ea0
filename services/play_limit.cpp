#include "services/play_limit.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "services/activity_frame.h"
#include "services/constants.h"
#include "services/day_counter.h"
#include "services/flow.h"

namespace {
PlayLimit* gCurrent = nullptr;
constexpr double kDayCheckEvery = 1;   // seconds between looks at the clocks
constexpr long long kDay = 24 * 60 * 60;
constexpr const char* kRestLayer = "Scene_Rest";
// A start that rests before the rest screen's pack is in (Scene_Rest::createAtStart).
constexpr const char* kRestWaitingLayer = "Scene_RestWaiting";

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long long ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }
int clampInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The yyyymmdd date of a day counted from 1 January 1970 (the inverse of dayNumber).
int dateOfDay(long long day) {
    long long z = day + 719468;
    long long era = floorDiv(z, 146097);
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    long long y = yoe + era * 400 + (m <= 2);
    return clampInt(std::clamp<long long>(y, 0, kLatestDate / 10000) * 10000 + m * 100 + d);
}

// Which start of the device the system's boot clock counts from, as a positive int; 0: not known.
int bootId() {
    static const int id = [] {
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::string text;
        if (!std::getline(in, text) || text.empty()) return 0;
        int h = int(std::hash<std::string>{}(text) & 0x3fffffff);
        return h == 0 ? 1 : h;
    }();
    return id;
}
}  // namespace

int enforcedLimitMinutes(const Store& store) {
    static std::optional<float> said;  // the value last said to be no limit
    if (!store.has(keys::playLimitMinutes)) return 0;
    float f = store.getFloat(keys::playLimitMinutes, 0);
    int minutes = store.getInt(keys::playLimitMinutes, 0);
    if (float(minutes) == f && std::find(kPlayLimits.begin(), kPlayLimits.end(), minutes) != kPlayLimits.end()) {
        said.reset();
        return minutes;
    }
    if (said != f) {
        said = f;
        debugLog("play limit: \"%s\" holds %g, which the corner does not offer; there is no limit",
                 keys::playLimitMinutes, double(f));
    }
    return 0;
}

ClockReading PlayLimit::systemClock() {
    ClockReading r;
    std::time_t now = std::time(nullptr);
    r.wall = now;
    std::tm local{};
    if (localtime_r(&now, &local)) r.utcOffset = int(local.tm_gmtoff);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    timespec ts{};
    if (bootId() != 0 && clock_gettime(CLOCK_BOOTTIME, &ts) == 0) {
        r.steady = ts.tv_sec;
        r.steadyId = bootId();
        return r;
    }
#endif
    // This process's own count, with an identity no device start and no other process has.
    static const auto started = std::chrono::steady_clock::now();
    static const long long processId = -1 - ((long long)getpid() ^ (long long)(now & 0xffffff) << 20) % 0x3fffffff;
    r.steady = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    r.steadyId = processId;
    return r;
}

PlayLimit::PlayLimit(Clock clock) : clock_(std::move(clock)) { gCurrent = this; }

PlayLimit::~PlayLimit() {
    // The game is ending (a host destroying it): the count goes with the store's last write.
    if (store_) save();
    if (gCurrent == this) gCurrent = nullptr;
}

PlayLimit* PlayLimit::current() { return gCurrent; }

long long PlayLimit::realNow(const ClockReading& r) {
    if (r.steady >= 0 && anchored_ && r.steadyId == steadyId_) return anchor_ + r.steady;
    // A new count of the steady clock (another start of the device, or of the game without one):
    // the system clock is all there is to go by, from here on counted by the steady clock.
    if (r.steady >= 0) {
        anchored_ = true;
        steadyId_ = r.steadyId;
        anchor_ = r.wall - r.steady;
    }
    return r.wall;
}

Store& PlayLimit::st() const { return store_ ? *store_ : store(); }

void PlayLimit::load() {
    store_ = &store();
    Store& s = *store_;
    ClockReading r = clock_();
    if (r.steady >= 0 && s.has(keys::playedClockId) && s.getInt(keys::playedClockId, 0) == r.steadyId) {
        anchored_ = true;
        steadyId_ = r.steadyId;
        anchor_ = (long long)s.getInt(keys::playedClock, 0) * 60;
    }
    long long now = realNow(r);
    long long local = floorDiv(now + r.utcOffset, kDay);
    if (!s.has(keys::playedDate)) {
        day_ = local;
        dayStart_ = local * kDay - r.utcOffset;
        played_ = 0;
        savedSeconds_ = 0;
        return;
    }
    day_ = dayNumber(s.getInt(keys::playedDate, 0));
    dayStart_ = s.has(keys::playedDayStart) ? (long long)s.getInt(keys::playedDayStart, 0) * 60 : day_ * kDay - r.utcOffset;
    savedSeconds_ = std::max(0, s.getInt(keys::playedSeconds, 0));
    played_ = savedSeconds_;
    checkDay();
}

int PlayLimit::limitSeconds() const { return enforcedLimitMinutes(st()) * 60; }

bool PlayLimit::reached() const {
    int limit = limitSeconds();
    return limit > 0 && played_ >= limit;
}

void PlayLimit::save() {
    if (limitSeconds() == 0) return;
    Store& s = st();
    s.setInt(keys::playedDate, dateOfDay(day_));
    s.setInt(keys::playedDayStart, clampInt(ceilDiv(dayStart_, 60)));  // rounded later: never a shorter day
    // Whole seconds, rounded down (over the float noise of adding up frames).
    int seconds = int(std::floor(played_ + 1e-6));
    s.setInt(keys::playedSeconds, seconds);
    // Only the device's steady clock outlives the process.
    if (anchored_ && steadyId_ > 0) {
        s.setInt(keys::playedClockId, int(steadyId_));
        s.setInt(keys::playedClock, clampInt(floorDiv(anchor_, 60)));
    }
    savedSeconds_ = seconds;
}

void PlayLimit::checkDay() {
    ClockReading r = clock_();
    long long now = realNow(r);
    long long local = floorDiv(now + r.utcOffset, kDay);
    if (local == day_) return;
    if (local < day_) {
        // The clock or the zone went back: these dates were lived already, the count goes on.
        day_ = local;
        return;
    }
    // A later date less than a day after this one began: a clock or a zone moved ahead.
    if (now - dayStart_ < kShortestDay) return;
    dayStart_ = std::max(local * kDay - r.utcOffset, dayStart_ + kShortestDay);
    day_ = local;
    played_ = 0;
    if (limitSeconds() > 0) save();
    savedSeconds_ = 0;
}

void PlayLimit::resetToday() {
    ClockReading r = clock_();
    long long now = realNow(r);
    day_ = floorDiv(now + r.utcOffset, kDay);
    dayStart_ = std::min(now, day_ * kDay - r.utcOffset);
    played_ = 0;
    savedSeconds_ = 0;
    save();
    debugLog("grown-ups: today's play time reset");
}

void PlayLimit::stopResting() {
    resting_ = false;
    director().setSceneGate(nullptr);
}

void PlayLimit::frame(double dt) {
    sinceDayCheck_ += dt;
    if (sinceDayCheck_ >= kDayCheckEvery) {
        sinceDayCheck_ = 0;
        checkDay();
    }
    Director& d = director();
    const Layer* top = d.runningLayer();
    if (resting_ && !reached()) stopResting();  // a new day, or a grown-up raised the limit
    if (top && (top->name() == kRestLayer || top->name() == kRestWaitingLayer)) {
        finishingStarted_ = false;
        return;  // resting is not playing
    }
    auto* activity = dynamic_cast<const ActivityScene*>(top);
    // The screen the child is on, under the corner or a video pushed over it.
    if (top && !d.inTransition() && (activity || d.stackDepth() == 1)) shownActivity_ = activity;

    bool wasReached = reached();
    played_ += dt;
    if (!reached()) {
        // A grown-up raised the limit or turned it off meanwhile.
        finishingStarted_ = false;
        if (limitSeconds() > 0 && std::floor(played_) - savedSeconds_ >= kPlaySaveEvery) save();
        return;
    }
    if (!wasReached) save();
    if (!finishingStarted_) {
        finishingStarted_ = true;
        finishing_ = shownActivity_;
        graceLeft_ = kLimitGraceSeconds;
        panelLeft_ = kLimitPanelSeconds;
    }
    graceLeft_ -= dt;
    if (resting_ || d.inTransition() || !top) return;
    // The corner or a video over a screen: it goes on resting once that has closed.
    if (!activity && d.stackDepth() > 1) return;
    // Only the activity that was on screen when the limit was reached may go on; anything else
    // (home, the room choice, the next activity) rests at once.
    if (activity && activity == finishing_) {
        if (activity->panelShown()) panelLeft_ -= dt;
        if (graceLeft_ > 0 && panelLeft_ > 0) return;
    }
    rest();
}

void PlayLimit::rest() {
    if (!flow().rest) return;
    // The rest screen's images may still be on their way (the browser): the screen on show stays
    // until they are in (this is tried again every frame).
    if (!packAvailable(kRestPack)) return;
    resting_ = true;
    save();
    director().replaceScene(flow().rest(), Transition::Fade, 1.0);
    // From now on nothing but the rest screen and the grown-ups' corner over it may open, whatever
    // the screen on its way out still asks for.
    director().setSceneGate([](const Scene& s) {
        const Layer* l = s.layer();
        return l && (l->name() == kRestLayer || l->name() == "Scene_Grownups");
    });
}
