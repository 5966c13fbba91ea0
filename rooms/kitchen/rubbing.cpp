/*
 * Counts rubbing moves and steps a surface's opacity; the caller keeps the opacity value between
 * moves.
 */
#include "rooms/kitchen/rubbing.h"

namespace kitchen {

void RubCounter::stroke(const char* sound) {
    count_ += 2;
    if (count_ % 20 == 0) audio().playEffect(sound);
}

bool rubOff(Sprite* surface, int& opacity, int step) {
    opacity -= step;
    surface->setOpacity(opacity);
    // From 255 with step 5, move 45 leaves 30 and continues; move 46 gives 25 and wipes.
    if (opacity >= 30) return false;
    opacity = 0;
    surface->setOpacity(0);
    debugLog("opacity 225");
    debugLog("opacity 255");
    surface->setPosition(kWipedPlace);
    return true;
}

bool rubOn(Sprite* surface, int& fill, int step) {
    fill += step;
    surface->setOpacity(fill);
    if (fill <= 220) return false;
    fill = 255;
    surface->setOpacity(255);
    return true;
}

}  // namespace kitchen
