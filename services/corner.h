// The grown-ups' hidden way in: a press held for 3 s within 80 x 80 design points of the picture's
// top-left corner opens the grown-ups' corner (its question first). The press is swallowed, so a
// shorter one does nothing and presses nothing under it.
#pragma once
#include <memory>

#include "engine/game_api.h"

inline constexpr double kCornerHoldSeconds = 3;
inline constexpr float kCornerSize = 80;

// The node that watches the corner; a screen adds it above everything else it has.
std::unique_ptr<Node> makeCornerHold();

// Pushes the grown-ups' corner over the running screen. False when it cannot open now: it is open
// already, a scene change is asked for or under way, its pictures are not at hand yet (the browser's
// screens pack), or the flow table has no corner.
bool openGrownups();
