// Names of the values the game keeps in the key-value store.
#pragma once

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
inline constexpr const char* character = "character";      // chosen room: 0 bedroom .. 3 dress-up
inline constexpr const char* kitchen = "kitchen";          // kitchen progress
inline constexpr const char* bathroom = "bathroom";        // bathroom progress
inline constexpr const char* utensil = "utensil";          // sink progress
inline constexpr const char* lastPlayDate = "lastPlayDate"; // local date (yyyymmdd) of the last start

// A room's stored progress: a value outside the room's stages 0 .. stages - 1 would leave the room
// a dead end, so it counts as the starting stage 0.
inline int progress(int stored, int stages) { return stored >= 0 && stored < stages ? stored : 0; }
}  // namespace keys
