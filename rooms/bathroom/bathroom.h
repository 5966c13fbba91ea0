// The bathroom: a cleaning activity of its own (germs, four stains for the sponge, two smudges for
// the duster) and the hub of the wash-basin and the bath-tub, which its two pictures open in a fixed
// order kept under "bathroom": 0 the basin is next, 1 the tub is next, 2 both are done.
#pragma once
#include <array>
#include <memory>

#include "services/cleanup.h"

class Scene_Bathroom : public FrameScene<Scene_Bathroom, CleaningScene> {
public:
    Scene_Bathroom();

protected:
    bool buildContent() override;
    void buildFinished() override;
    bool germsTappable() const override { return ready_; }
    Vec2 germSparklePlace(int i) const override;
    void touchBeganMore(Vec2 p) override;

private:
    // Once the duster has finished, or at once when the room opens at stage 1.
    bool roomClean() const { return cleanAtOpen_ || duster_->finished; }
    void showClean();
    void dusterFinished();

    int stage_ = 0;
    bool cleanAtOpen_ = false;
    std::array<Sprite*, 2> pictures_{};
    std::array<cleanup::RubTarget, 2> smudges_{};
    std::array<cleanup::RubTarget, 4> stains_{};
    Tool* sponge_ = nullptr;
    Tool* duster_ = nullptr;
};
