// The wash-basin: germs, three stains for the sponge, two cobwebs for the duster, the soap bottle
// poured into the basin, soap rubbed into two froth patches, the shower head rinsing them and then
// filling the basin. The next button stores bathroom stage 1 and returns to the bathroom.
#pragma once
#include <array>
#include <memory>

#include "services/cleanup.h"

class Scene_basin : public FrameScene<Scene_basin, CleaningScene> {
public:
    static constexpr int kBubbles = 15;

    Scene_basin();

protected:
    bool buildContent() override;
    void buildFinished() override;
    Vec2 germSparklePlace(int i) const override;

private:
    void pourCheck(Vec2 p);
    void pour();
    void buildBubbles();

    std::array<cleanup::RubTarget, 2> cobwebs_{};
    std::array<cleanup::RubTarget, 2> froth_{};
    std::array<cleanup::RubTarget, 3> stains_{};
    std::array<Sprite*, kBubbles> bubbles_{};
    Sprite* water_ = nullptr;
    Sprite* foam_ = nullptr;
    Tool* sponge_ = nullptr;
    Tool* duster_ = nullptr;
    Tool* bottle_ = nullptr;
    Tool* soap_ = nullptr;
    Tool* shower_ = nullptr;
    bool pouring_ = false;
};
