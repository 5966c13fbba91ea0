// The calm screen once the day's play time is used up: the house at dusk and a soft voice line. A
// child has nothing to press; only the grown-ups' hidden corner works. It leads home as soon as the
// limit no longer holds (a new day, or a grown-up raised the limit or turned it off).
#pragma once
#include <memory>

#include "engine/game_api.h"
#include "services/screen.h"

class Scene_Rest : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Rest> create();
    // The rest screen as a start opens it: at once when its pack is in, else a blank screen that
    // opens it as soon as the pack is (the browser's page keeps its loading picture up meanwhile).
    static std::unique_ptr<Scene> createAtStart();
    Scene_Rest() : Screen("Scene_Rest") {}

private:
    bool init();
    void checkLimit();
    bool leaving_ = false;
};
