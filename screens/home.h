// The title screen and first scene of every run: play, rate, more games, the music toggle and the
// exit dialog opened by the back key.
#pragma once
#include <array>
#include <memory>

#include "engine/game_api.h"
#include "services/screen.h"

class Scene_Home : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Home> create();
    Scene_Home() : Screen("Scene_Home") {}

    void menuSoundCallback(MenuItemImage* sender);
    void eventHandler(MenuItemImage* sender);
    void backMenuCallback(MenuItemImage* sender);
    // The speaker shows "off" while the music is turned off or its volume is 0 (a grown-up may set
    // it in the corner over this screen), checked every frame.
    void update(double dt) override;

private:
    bool init();
    void buildExitDialog();
    void buildSoundToggle();
    void buildMainMenu();
    void onBackKey();
    void showDialog(bool shown);
    // Opens the daily bonus when it is due, else the age screen.
    void playRule();
    bool bonusNext();  // whether play opens the daily bonus (due today) rather than the age question
    // Reads the two bonus counters.
    void readCounters();

    MenuItemImage* exitYes_ = nullptr;
    MenuItemImage* exitNo_ = nullptr;
    std::array<MenuItemImage*, 4> exitIcons_{};
    Menu* exitMenu_ = nullptr;
    Sprite* overlay_ = nullptr;
    Sprite* dimmer_ = nullptr;
    MenuItemImage* sound_ = nullptr;
    MenuItemImage* mute_ = nullptr;
    MenuItemImage* play_ = nullptr;
    MenuItemImage* rate_ = nullptr;
    MenuItemImage* moreGames_ = nullptr;

    bool dialogShown_ = false;
    bool keyBusy_ = false;
    bool playing_ = false;  // play was pressed; its spin leads on once
    int dayCounter_ = 0;
    int bonusCount_ = 0;
};
