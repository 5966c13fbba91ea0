// What every screen uses: the shared layout points, the names of the stored values and the music
// flag. Below the screens and the rooms; it knows none of them.
#pragma once
#include "engine/game_api.h"

// ---------------------------------------------------------------- layout points
// Design points, origin bottom-left of 1096 x 640.
inline constexpr float kDesignWidth = 1096;
inline constexpr float kDesignHeight = 640;

inline constexpr Vec2 centerPos{548, 320};
inline constexpr Vec2 playBtnPos{608, 270};
inline constexpr Vec2 soundBtnPos{108, 90};
inline constexpr Vec2 exitYesPos{487, 388};
inline constexpr Vec2 exitNoPos{599, 388};
inline constexpr Vec2 moreIconPos1{346, 340};
inline constexpr Vec2 moreIconPos2{745, 340};
inline constexpr Vec2 moreIconPos3{346, 190};
inline constexpr Vec2 moreIconPos4{745, 190};
inline constexpr Vec2 homeBtnPos{428, 380};
inline constexpr Vec2 rateBtnPos{308, 210};
inline constexpr Vec2 replayBtnPos{668, 380};
inline constexpr Vec2 nextBtnPos{548, 210};
inline constexpr Vec2 moreGamesBtnPos{788, 210};
inline constexpr Vec2 coinBurstPos{143, 586};
// The least touch area of a control a small child presses: on the smallest phone the picture's
// 640 points are about 390 CSS pixels high, so 98 points are 60 CSS pixels, a fingertip (~9 mm).
inline constexpr Size kFingerSize{98, 98};

// ---------------------------------------------------------------- stored values
namespace keys {
inline constexpr const char* coin = "coin";                // wallet balance
inline constexpr const char* pendingCoins = "COINS";       // coins to be moved into the wallet
inline constexpr const char* dayCounter = "DBCOUNT";       // play days counted towards the next bonus
inline constexpr const char* bonusCount = "ARRVAL";        // daily bonuses collected
inline constexpr const char* bonusDay = "DAY";             // days ticked on the bonus board
inline constexpr const char* progressBar = "PROGBAR";      // read by the bonus screen, unused
inline constexpr const char* adSlot = "addCount2";         // next interstitial slot (1 or 2)
inline constexpr const char* soundsVolume = "soundsVolume";
inline constexpr const char* musicVolume = "musicVolume";
// The volumes before anything is stored under those keys (hosts read them through th_host_lists).
inline constexpr float defaultSoundsVolume = 1.0f;
inline constexpr float defaultMusicVolume = 0.2f;
inline constexpr const char* character = "character";      // the chosen room's number
inline constexpr const char* kitchen = "kitchen";          // kitchen progress
inline constexpr const char* bathroom = "bathroom";        // bathroom progress
inline constexpr const char* utensil = "utensil";          // sink progress
inline constexpr const char* lastPlayDate = "lastPlayDate"; // the latest local date (yyyymmdd) a day was counted for
inline constexpr const char* dayRestart = "dayRestart";     // the date the day count last started afresh
inline constexpr const char* playLimitMinutes = "playLimitMinutes";  // daily play-time limit, 0 = none
inline constexpr const char* playedSeconds = "playedSeconds";        // play time counted on playedDate
inline constexpr const char* playedDate = "playedDate";              // local date (yyyymmdd) of that count
inline constexpr const char* playedDayStart = "playedDayStart";      // when that counted day began: minutes since 1970 UTC
inline constexpr const char* playedClock = "playedClock";            // real time minus the device's steady clock, in minutes
inline constexpr const char* playedClockId = "playedClockId";        // which start of the device playedClock is for
inline constexpr const char* grownupsWrong = "grownupsWrong";  // wrong answers in a row to the grown-ups' question
inline constexpr const char* grownupsWait = "grownupsWait";    // seconds the question's keys still rest

// A room's stored progress: a value outside the room's stages 0 .. stages - 1 would leave the room
// a dead end, so it counts as the starting stage 0.
inline int progress(int stored, int stages) { return stored >= 0 && stored < stages ? stored : 0; }
}  // namespace keys

// ---------------------------------------------------------------- the music flag
// 1 = background music on, 0 = off; not stored, so every start of the application begins with music on.
int getMusicState();
void setMusicState(int state);
