// The wash-basin: germs, three stains for the sponge, two cobwebs for the duster, the soap bottle
// poured into the basin, soap rubbed into two froth patches, the shower head rinsing them and then
// filling the basin. The next button stores bathroom stage 1 and returns to the bathroom.
#pragma once
#include <array>
#include <memory>

#include "services/cleanup.h"

class Scene_basin : public CleaningScene {
public:
    static constexpr int kBubbles = 15;

    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_basin> create();
    Scene_basin();

    // --- for tests ---
    const cleanup::RubTarget& stain(int i) const { return stains_[i]; }
    const cleanup::RubTarget& cobweb(int i) const { return cobwebs_[i]; }
    const cleanup::RubTarget& froth(int i) const { return froth_[i]; }
    Sprite* cobwebArrow(int i) const { return cobwebArrows_[i]; }
    Sprite* bubble(int k) const { return bubbles_[k]; }
    Sprite* foamLayer() const { return foam_; }
    Sprite* waterLayer() const { return water_; }
    Tool* sponge() const { return sponge_; }
    Tool* duster() const { return duster_; }
    Tool* bottle() const { return bottle_; }
    Tool* soap() const { return soap_; }
    Tool* shower() const { return shower_; }
    bool pouring() const { return pouring_; }

protected:
    bool buildContent() override;
    void buildFinished() override;
    Vec2 germSparklePlace(int i) const override;

private:
    void pourCheck(Vec2 p);
    void pour();
    void buildBubbles();

    std::array<cleanup::RubTarget, 2> cobwebs_{};
    std::array<Sprite*, 2> cobwebArrows_{};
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
