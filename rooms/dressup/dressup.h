// The dress-up room: four category buttons slide in at the left, each opens a column of six
// thumbnails at the right, and a touched thumbnail flies its piece onto the character. Locked pieces
// are offered through the store popup; once every category has been worn the next button leads to
// the celebration and the completion panel.
#pragma once
#include <array>
#include <memory>

#include "services/activity_frame.h"

class Scene_DressUp : public FrameScene<Scene_DressUp> {
public:
    static constexpr int kCategories = 4;
    static constexpr int kPieces = 6;

    Scene_DressUp();

protected:
    bool buildContent() override;
    void buildFinished() override;
    void startPlay() override;
    bool onTouchBegan(Vec2 p) override;
    void useItem(int category, int j) override;

private:
    void openCategory(int c);
    // The end of a piece's flight; both halves of the flight end here, so it acts once per flight.
    void pieceLanded(int c);

    std::array<Sprite*, kCategories> categoryButtons_{};
    TrayColumns<kCategories> tray_;
    std::array<Sprite*, kCategories> wornLayers_{};
    std::array<bool, kCategories> categoryDone_{};
    std::array<int, kCategories> chosenPiece_{};
    Sprite* sideBar_ = nullptr;
    Sprite* flyingPiece_ = nullptr;
    bool pieceFlying_ = false;
};
