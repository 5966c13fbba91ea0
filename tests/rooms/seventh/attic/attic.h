// The attic: a story card, then the next button.
#pragma once
#include "services/activity_frame.h"

class Scene_Attic : public FrameScene<Scene_Attic> {
public:
    Scene_Attic();

protected:
    bool buildContent() override;
    void startPlay() override;
};
