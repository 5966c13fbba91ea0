// The daily bonus board: seven days of growing coin rewards. Collecting pays the day's coins into
// the wallet, ticks the day and leads to the age screen.
#pragma once
#include <array>
#include <memory>

#include "engine/game_api.h"
#include "services/screen.h"

class Scene_DailyBonus : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_DailyBonus> create();
    Scene_DailyBonus() : Screen("Scene_DailyBonus") {}

    void menuCloseCallback(MenuItemImage* sender);

private:
    bool init();
    void onBackKey();

    int balance_ = 0;
    int day_ = 0;  // index of the day collected now
    std::array<Sprite*, 7> days_{};
    std::array<Sprite*, 7> ticks_{};
    Sprite* coin_ = nullptr;
    Sprite* plate_ = nullptr;
    Label* label_ = nullptr;
    ParticleEmitter* burst_ = nullptr;
    MenuItemImage* collect_ = nullptr;
    bool collected_ = false;
};
