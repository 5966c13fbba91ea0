// The laundry: six dirty clothes are dragged into the basket of their colour (red, blue, yellow),
// the three baskets tapped into the washing machine, its big button pressed (the drum turns), and
// the six clean clothes hung on the line, where a peg holds each. Each finished step is praised;
// once the last piece hangs something is chosen for the wall (two free, the others through the
// shop), and the next button leads to the celebration and the completion panel.
#pragma once
#include <array>
#include <string>

#include "services/decoration.h"

class Scene_Laundry : public FrameScene<Scene_Laundry, DecorationScene> {
public:
    static constexpr int kClothes = 6;
    static constexpr int kBaskets = 3;
    enum class Stage { Sort, Load, Wash, Hang, Done };
    // How long the drum turns once the button is pressed.
    static constexpr double kWashSeconds = 3.0;

    Scene_Laundry();
    Stage stage() const { return stage_; }

protected:
    bool buildContent() override;
    void buildFinished() override;
    void startPlay() override;
    bool onTouchBegan(Vec2 p) override;
    void onTouchMoved(Vec2 p) override;
    void onTouchEnded(Vec2 p) override;

private:
    void dropDirty(int i, Vec2 p);
    void loadBasket(int b);
    void wash();
    void washed();
    void hang(int i, Vec2 p);
    void stepDone(Stage next, Vec2 sparkleAt);

    Stage stage_ = Stage::Sort;
    std::array<Sprite*, kClothes> dirty_{};
    std::array<Sprite*, kClothes> clean_{};
    std::array<Sprite*, kClothes> pegs_{};
    std::array<bool, kClothes> sorted_{};
    std::array<bool, kClothes> hung_{};
    std::array<Sprite*, kBaskets> baskets_{};
    std::array<Sprite*, kBaskets> basketArrows_{};
    std::array<bool, kBaskets> loaded_{};
    Sprite* machine_ = nullptr;
    Sprite* drum_ = nullptr;
    Sprite* button_ = nullptr;
    Sprite* buttonArrow_ = nullptr;
    int held_ = -1;  // the piece in hand (dirty while sorting, clean while hanging)
    int pegsUsed_ = 0;
};
