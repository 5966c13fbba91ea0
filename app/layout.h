// Layout points shared by several screens (design points, origin bottom-left of 1096 x 640).
#pragma once
#include "app/engine.h"

// The middle of the design area: 1096 / 2 = 548 and 640 / 2 = 320.
inline constexpr Vec2 centerPos{548, 320};
inline constexpr Vec2 playBtnPos{608, 270};
inline constexpr Vec2 soundBtnPos{108, 90};
inline constexpr Vec2 exitYesPos{487, 388};
inline constexpr Vec2 exitNoPos{599, 388};
// These four form a grid; y grows upwards, so 1 and 2 are the upper row.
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

// Launch sets the design resolution from this pair; centerPos repeats its halves as plain numbers.
inline constexpr float kDesignWidth = 1096;
inline constexpr float kDesignHeight = 640;
