// The kitchen's scenes for the changes inside the room: the hub opens the fridge and the sink, and
// both return to a new hub. The scene units include this, not each other.
#pragma once
#include <memory>

#include "engine/game_api.h"

namespace kitchen {
std::unique_ptr<Scene> hub();
std::unique_ptr<Scene> fridge();
std::unique_ptr<Scene> sink();
}  // namespace kitchen
