// The kitchen's scenes for the changes inside the room: the hub opens the fridge and the sink, and
// both return to a new hub. The scene units include this, not each other.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/game_api.h"

namespace kitchen {
std::unique_ptr<Scene> hub();
std::unique_ptr<Scene> fridge();
std::unique_ptr<Scene> sink();
// What the fridge and the sink draw in their first second, held by the hub as it opens one of them
// (each list is kept beside its scene's build).
std::vector<std::string> fridgeFirstImages();
std::vector<std::string> sinkFirstImages();
}  // namespace kitchen
