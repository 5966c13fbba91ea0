#include "services/play_limit.h"

#include <cmath>

#include "services/activity_frame.h"
#include "services/constants.h"
#include "services/day_counter.h"
#include "services/flow.h"

namespace {
PlayLimit* gCurrent = nullptr;
constexpr double kSaveEvery = 15;      // seconds of play between writes of the count
constexpr double kDayCheckEvery = 1;   // seconds between looks at the calendar
constexpr const char* kRestLayer = "Scene_Rest";
}  // namespace

PlayLimit::PlayLimit(Today today) : today_(std::move(today)) { gCurrent = this; }

PlayLimit::~PlayLimit() {
    if (gCurrent == this) gCurrent = nullptr;
}

PlayLimit* PlayLimit::current() { return gCurrent; }

void PlayLimit::load() {
    int today = today_();
    int reached = store().getInt(keys::playedDate, 0);
    restarted_ = store().getInt(keys::playedRestart, 0);
    switch (dayStep(store().has(keys::playedDate), reached, restarted_, today)) {
        case DayStep::Same:
        case DayStep::Behind:  // the clock set back: the day last reached goes on
            day_ = reached;
            played_ = std::max(0, store().getInt(keys::playedSeconds, 0));
            return;
        case DayStep::Restart:
            restarted_ = today;
            [[fallthrough]];
        case DayStep::First:
        case DayStep::NewDay:
            day_ = today;
            played_ = 0;
            return;
    }
}

int PlayLimit::limitSeconds() const {
    int minutes = store().getInt(keys::playLimitMinutes, 0);
    return minutes > 0 && minutes <= 24 * 60 ? minutes * 60 : 0;
}

bool PlayLimit::reached() const {
    int limit = limitSeconds();
    return limit > 0 && played_ >= limit;
}

void PlayLimit::save() {
    if (limitSeconds() == 0) return;
    store().setInt(keys::playedDate, day_);
    if (restarted_ != 0) store().setInt(keys::playedRestart, restarted_);
    store().setInt(keys::playedSeconds, int(std::floor(played_)));
    sinceSave_ = 0;
}

void PlayLimit::checkDay() {
    int today = today_();
    DayStep step = dayStep(true, day_, restarted_, today);
    if (step != DayStep::NewDay && step != DayStep::Restart) return;
    if (step == DayStep::Restart) restarted_ = today;
    day_ = today;
    played_ = 0;
    if (limitSeconds() > 0) save();
}

void PlayLimit::frame(double dt) {
    sinceDayCheck_ += dt;
    if (sinceDayCheck_ >= kDayCheckEvery) {
        sinceDayCheck_ = 0;
        checkDay();
    }
    Director& d = director();
    const Layer* top = d.runningLayer();
    if (top && top->name() == kRestLayer) {
        resting_ = false;
        finishingStarted_ = false;
        return;  // resting is not playing
    }
    auto* activity = dynamic_cast<const ActivityScene*>(top);
    // The screen the child is on, under the corner or a video pushed over it.
    if (top && !d.inTransition() && (activity || d.stackDepth() == 1)) shownActivity_ = activity;

    bool wasReached = reached();
    played_ += dt;
    sinceSave_ += dt;
    if (!reached()) {
        // A grown-up raised the limit or turned it off meanwhile.
        finishingStarted_ = false;
        if (limitSeconds() > 0 && sinceSave_ >= kSaveEvery) save();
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
    resting_ = true;
    save();
    director().replaceScene(flow().rest(), Transition::Fade, 1.0);
}
