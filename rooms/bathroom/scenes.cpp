/*
 * Forwards each factory to its class's createScene(), so callers need only the scenes header to
 * open a scene.
 */
#include "rooms/bathroom/scenes.h"

#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/tub.h"

namespace bathroom {
std::unique_ptr<Scene> room() { return Scene_Bathroom::createScene(); }
std::unique_ptr<Scene> basin() { return Scene_basin::createScene(); }
std::unique_ptr<Scene> tub() { return Scene_tub::createScene(); }
}  // namespace bathroom
