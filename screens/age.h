// The age question before the room choice: a ten-key pad, two answer boxes and a next button that
// works from the first number on. The numbers are shown only, never stored.
#pragma once
#include <array>
#include <memory>

#include "engine/game_api.h"
#include "services/screen.h"

class Scene_Age : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Age> create();
    Scene_Age() : Screen("Scene_Age") {}

    void menuCloseCallback(MenuItemImage* sender);
    static void openSelection();
    // Enables the next button and sets it swaying.
    void spp();

private:
    bool init();
    bool onTouchBegan(Vec2 p);
    void onBackKey();
    void keyTouched(int k);

    std::array<Sprite*, 10> keys_{};
    std::array<Rect, 10> keyBoxes_{};
    std::array<Sprite*, 10> answerA_{};
    std::array<Sprite*, 10> answerB_{};
    MenuItemImage* next_ = nullptr;

    bool expectFirst_ = true;
    bool expectSecond_ = false;
    bool busy_ = false;      // a key was touched less than 0.4 s ago
    bool complete_ = false;  // both numbers are in
    int nextEnabled_ = 0;
    bool toSelection_ = false;  // next was touched: the room choice opens once its pack is in
};
