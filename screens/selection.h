// The room choice: a card for each room of the flow table, whose names stamp in; touching one stores
// it under "character" and opens the loading screen.
#pragma once
#include <memory>
#include <vector>

#include "engine/game_api.h"
#include "services/screen.h"

class Scene_Selection : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Selection> create();
    Scene_Selection() : Screen("Scene_Selection") {}

    // Bound to no control of the screen.
    void eventHandler(MenuItemImage* sender);
    void backMenuCallback(MenuItemImage* sender);

private:
    bool init();
    void stamp();
    void arm();
    bool onTouchBegan(Vec2 p);
    void onBackKey();

    // One of each per row of the flow table's rooms.
    std::vector<Sprite*> buttons_;
    std::vector<Sprite*> names_;
    std::vector<Rect> boxes_;  // empty until the names are in
    int shownNames_ = -1;
    bool chosen_ = false;
    ParticleEmitter* doneSparkle_ = nullptr;
};
