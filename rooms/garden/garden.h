// The garden: fallen leaves are dragged into the basket, then three weeds are pulled with a tap
// each, then the watering can is rubbed over three buds until each one blooms. Each finished step
// is praised; once the last flower blooms an ornament is chosen for the garden (two free, the
// others through the shop), and the next button leads to the celebration and the completion panel.
#pragma once
#include <array>

#include "services/cleanup.h"
#include "services/decoration.h"

class Scene_Garden : public FrameScene<Scene_Garden, DecorationScene> {
public:
    static constexpr int kLeaves = 5;
    static constexpr int kWeeds = 3;
    static constexpr int kFlowers = 3;
    enum class Stage { Leaves, Weeds, Water, Done };

    Scene_Garden();
    Stage stage() const { return stage_; }

protected:
    bool buildContent() override;
    void buildFinished() override;
    void startPlay() override;
    bool onTouchBegan(Vec2 p) override;
    void onTouchMoved(Vec2 p) override;
    void onTouchEnded(Vec2 p) override;

private:
    void dropLeaf(Vec2 p);
    void pullWeed(int i);
    void water(Vec2 p);
    void stepDone(Stage next);

    Stage stage_ = Stage::Leaves;
    std::array<Sprite*, kLeaves> leaves_{};
    std::array<bool, kLeaves> raked_{};
    int held_ = -1;  // the leaf in hand
    Sprite* basket_ = nullptr;
    std::array<Sprite*, kWeeds> weeds_{};
    std::array<bool, kWeeds> pulled_{};
    std::array<Sprite*, kFlowers> buds_{};
    std::array<cleanup::RubTarget, kFlowers> blooms_{};
    std::array<Sprite*, kFlowers> arrows_{};
    Sprite* can_ = nullptr;
    bool canHeld_ = false;
    cleanup::RubCounter rub_;
};
