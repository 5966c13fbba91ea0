// The short loading bar between the room choice and the room: fills in 5 s, asks the host for an
// interstitial, then opens the room stored under "character" (the first room when it names none).
#pragma once
#include <memory>
#include <vector>

#include "engine/game_api.h"
#include "services/screen.h"

class Scene_Loading : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Loading> create();
    Scene_Loading() : Screen("Scene_Loading") {}

private:
    bool init();
    void step();
    void openRoom();
    void onBackKey();

    ProgressBar* bar_ = nullptr;
    std::vector<TextureRef> preloaded_;
    int progress_ = 0;       // percent
};
