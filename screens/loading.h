// The short loading bar between the room choice and the room: fills in 5 s, asks the host for an
// interstitial, then opens the room stored under "character".
#pragma once
#include <memory>
#include <vector>

#include "app/engine.h"

class Scene_Loading : public Layer {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Loading> create();

    // For tests.
    ProgressBar* bar() const { return bar_; }
    int progress() const { return progress_; }
    // The next room's images, held (and decoded by the renderer) until this screen is released.
    const std::vector<TextureRef>& preloaded() const { return preloaded_; }

private:
    bool init();
    void step();
    void openRoom();
    void onBackKey();

    ProgressBar* bar_ = nullptr;
    std::vector<TextureRef> preloaded_;
    int progress_ = 0;       // percent
    bool leaving_ = false;
};
