// The aquarium, pushed over the bedroom: pick up the sponge and rub the one large stain off the
// glass; then the next button pops this scene and the bedroom goes on exactly as it was left.
#pragma once
#include <memory>

#include "services/activity_frame.h"

class Scene_Aquarium : public ActivityScene {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Aquarium> create();
    Scene_Aquarium();

    // The next button: returns to the covered scene.
    void MenuCloseCallback(MenuItemImage* sender);

    // --- for tests ---
    Sprite* stain() const { return stain_; }
    Sprite* sponge() const { return sponge_; }
    int stainOpacity() const { return stainOpacity_; }
    bool stainDone() const { return stainDone_; }
    bool glassClean() const { return glassClean_; }
    bool spongeHeld() const { return spongeHeld_; }
    int rubCount() const { return rubCount_; }

protected:
    bool buildContent() override;
    void buildFinished() override;
    bool onTouchBegan(Vec2 p) override;
    void onTouchMoved(Vec2 p) override;
    void onTouchEnded(Vec2 p) override;

private:
    void buildNextButton();
    void rub();
    void glassCleaned();

    Sprite* stain_ = nullptr;
    Rect stainRect_;
    Sprite* sponge_ = nullptr;
    int stainOpacity_ = 255;
    int rubCount_ = 0;
    bool spongeHeld_ = false;
    bool stainDone_ = false;
    bool glassClean_ = false;
    bool nextShown_ = false;
};
