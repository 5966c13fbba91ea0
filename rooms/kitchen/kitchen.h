// The kitchen hub: the kitchen with the fridge and the sink pictures. The stored kitchen stage
// decides what a tap on either picture opens (the fridge first, then the sink); once both are done
// the next button leads to the celebration and the completion panel.
#pragma once
#include <array>
#include <memory>

#include "services/activity_frame.h"

class Scene_Kitchen : public FrameScene<Scene_Kitchen> {
public:
    Scene_Kitchen();

protected:
    bool buildContent() override;
    void buildFinished() override;
    void startPlay() override;
    bool onTouchBegan(Vec2 p) override;

private:
    void onBackKey();

    int stage_ = 0;
    std::array<Sprite*, 2> pictures_{};
    std::array<Sprite*, 2> arrows_{};
};
