// The one interface header the game includes: the engine's services, unqualified, so that scene code
// reads like the behaviour it implements.
#pragma once
#include "engine/engine.h"

using namespace eng;  // NOLINT(google-global-names-in-headers): the game's vocabulary
