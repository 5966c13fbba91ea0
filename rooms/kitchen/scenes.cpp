/*
 * Forwards each function to its scene's createScene, so callers can open a scene without including
 * its class.
 */
#include "rooms/kitchen/scenes.h"

#include "rooms/kitchen/fridge.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/sink.h"

namespace kitchen {
std::unique_ptr<Scene> hub() { return Scene_Kitchen::createScene(); }
std::unique_ptr<Scene> fridge() { return Scene_Fridge::createScene(); }
std::unique_ptr<Scene> sink() { return Scene_sink::createScene(); }
}  // namespace kitchen
