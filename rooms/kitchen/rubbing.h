// Rubbing a surface with a tool, shared by the fridge's sponge and the sink's sponge, soap and
// shower head: each move of a tool over its surface counts on one counter for the whole scene, whose
// every tenth move plays the tool's work sound, and steps the surface's drawn opacity.
#pragma once
#include "app/engine.h"

namespace kitchen {

// Where a rubbed-off surface is put, off screen, so that its box can no longer be hit.
inline constexpr Vec2 kWipedPlace{1448, 320};

class RubCounter {
public:
    // One move of a tool over its surface: counts 2 and plays the sound on each multiple of 20.
    void stroke(const char* sound);
    int count() const { return count_; }

private:
    int count_ = 0;
};

// Lowers the surface's opacity by step and draws it. Once it falls below 30 the surface is wiped
// off: opacity 0, the two opacity log lines, moved off screen. True when wiped.
bool rubOff(Sprite* surface, int& opacity, int step);

// Raises the surface's opacity by step and draws it. Once it passes 220 it is full at 255
// (the caller writes the log lines, around its own finishing). True when full.
bool rubOn(Sprite* surface, int& fill, int step);

}  // namespace kitchen
