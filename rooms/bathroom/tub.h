// The bath-tub: germs, two stains for the sponge, two smudges for the duster, soap rubbed into two
// froth patches, the shower head rinsing them and then filling the tub; then a toy chosen from a
// column of six (four of them locked until unlocked through the store popup) floats in the water.
// The next button stores bathroom stage 2 and returns to the bathroom.
#pragma once
#include <array>
#include <memory>

#include "services/cleanup.h"

class Scene_tub : public FrameScene<Scene_tub, CleaningScene> {
public:
    static constexpr int kToys = 6;

    Scene_tub();

protected:
    bool buildContent() override;
    void buildFinished() override;
    Vec2 germSparklePlace(int i) const override;
    void touchBeganMore(Vec2 p) override;
    void useItem(int category, int j) override;

private:
    void placeToy(int j);

    std::array<cleanup::RubTarget, 2> smudges_{};
    std::array<cleanup::RubTarget, 2> stains_{};
    std::array<cleanup::RubTarget, 2> froth_{};
    TrayColumns<1> tray_;
    Sprite* water_ = nullptr;
    Sprite* rose_ = nullptr;
    Sprite* tubToy_ = nullptr;
    Sprite* categoryButton_ = nullptr;
    Tool* sponge_ = nullptr;
    Tool* duster_ = nullptr;
    Tool* soap_ = nullptr;
    Tool* shower_ = nullptr;
};
