// What every screen of the game shares: the leaving rule of the back key. Once the back key has
// started leaving a screen for home, nothing the screen scheduled before (a delayed scene change,
// a progress write at the end of a sequence) may happen any more: the child is on the way home.
#pragma once
#include <functional>

#include "engine/game_api.h"

class Screen : public Layer {
public:
    // name: the screen's literal name in traces and scripts, e.g. "Scene_Home".
    explicit Screen(const char* name) : Layer(name) {}

protected:
    // Marks the screen as left by the back key; false when it already was (a second press).
    bool startLeaving();
    bool hasLeft() const { return left_; }
    // A sequence step that runs fn only if the back key has not started leaving the screen. Every
    // delayed scene change and every progress write at the end of a sequence goes through it.
    ActionPtr unlessLeft(std::function<void()> fn);
    // The back key's way home: the home screen through a 1 s fade and, as the fade ends, atHome
    // (when given) and the host's interstitial ("showSlot1").
    void goHome(std::function<void()> atHome = {});

private:
    bool left_ = false;
};
