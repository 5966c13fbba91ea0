/*
 * Plays the attic as a story card over one background, then marks the scene ready and brings up
 * the next button when play starts.
 */
#include "rooms/attic/attic.h"

#include "rooms/attic/room.h"

namespace {
FrameSettings atticSettings() {
    FrameSettings s;
    s.replay = &Scene_Attic::createScene;
    s.tellStory("sd_story.png", attic::kStory);
    return s;
}
}  // namespace

Scene_Attic::Scene_Attic() : FrameScene("Scene_Attic", atticSettings()) {}

bool Scene_Attic::buildContent() {
    addSprite("sd_bg.png", centerPos, 0);
    return true;
}

void Scene_Attic::startPlay() {
    ready_ = true;
    showNextButton();
}
