// The short loading bar between the room choice and the room: fills in 5 s, asks the host for an
// interstitial, then opens the room stored under "character" (the first room when it names none).
// A room whose asset pack is not in yet (the browser) holds the bar short of full until it is.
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
    // Whether the room's asset pack is in (then its first images are queued for decoding); while
    // it is not, each call creeps the bar on.
    bool roomAtHand();
    void openRoom();
    void onBackKey();

    ProgressBar* bar_ = nullptr;
    std::vector<TextureRef> preloaded_;
    int progress_ = 0;       // percent
    float creep_ = 0;        // percent shown beyond progress_ while the room's pack is awaited
};
