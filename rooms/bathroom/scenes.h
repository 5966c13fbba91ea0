// The bathroom's scenes for the changes inside the room: the room opens the basin and the tub, and
// both return to a new room. The scene units include this, not each other.
#pragma once
#include <memory>

#include "engine/game_api.h"

namespace bathroom {
std::unique_ptr<Scene> room();
std::unique_ptr<Scene> basin();
std::unique_ptr<Scene> tub();
}  // namespace bathroom
