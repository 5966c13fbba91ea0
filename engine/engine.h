// The engine's public interface.
#pragma once
#include "actions.h"
#include "audio.h"
#include "context.h"
#include "director.h"
#include "log.h"
#include "node.h"
#include "particles.h"
#include "recorder.h"
#include "render.h"
#include "store.h"
#include "textures.h"
#include "types.h"
