// The bathroom's scenes for the changes inside the room: the room opens the basin and the tub, and
// both return to a new room. The scene units include this, not each other.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/game_api.h"

namespace bathroom {
std::unique_ptr<Scene> room();
std::unique_ptr<Scene> basin();
std::unique_ptr<Scene> tub();
// What the basin and the tub draw in their first second, held by the room as it opens one of them
// (each list is kept beside its scene's build).
std::vector<std::string> basinFirstImages();
std::vector<std::string> tubFirstImages();
}  // namespace bathroom
