// The aquarium, pushed over the bedroom: pick up the sponge and rub the one large stain off the
// glass; then the next button pops this scene and the bedroom goes on exactly as it was left.
#pragma once
#include <memory>

#include "services/activity_frame.h"
#include "services/cleanup.h"

class Scene_Aquarium : public FrameScene<Scene_Aquarium> {
public:
    // What it draws in its first second, which is also the frame it is pushed in: the bedroom holds
    // these ahead (kept beside the build).
    static std::vector<std::string> firstImages();
    Scene_Aquarium();

    // The next button: returns to the covered scene.
    void MenuCloseCallback(MenuItemImage* sender);

    std::vector<CarriedTool> carriedTools() const override;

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

    cleanup::RubTarget stain_;
    cleanup::HandSponge sponge_;
    cleanup::RubCounter rub_{70};  // the glass squeaks more seldom than a brush
    bool glassClean_ = false;
    bool nextShown_ = false;
};
