// The rewarded-video screen, pushed over an activity scene: it shows nothing and returns by itself
// after 0.5 s. No video is asked of the host.
#pragma once
#include <memory>

#include "engine/game_api.h"
#include "services/screen.h"
#include "services/messages.h"

class Reward_Video : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Reward_Video> create();
    Reward_Video() : Screen("Reward_Video") {}

    // A handler for a host reply about a watched video. Nothing registers it with the message
    // channel, because the game asks the host for no video.
    void gameTestMethod(Node* node, const HostValue& value);

private:
    bool init();
};
