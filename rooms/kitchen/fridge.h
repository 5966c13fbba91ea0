// The fridge: tap three germs away, drag eleven pieces of trash into the bin, rub three stains off
// with the sponge, then stock nine food items from the bar onto their places; the door closes and
// the next button returns to the kitchen hub with the sink next.
#pragma once
#include <array>
#include <memory>

#include "services/activity_frame.h"
#include "services/cleanup.h"

class Scene_Fridge : public FrameScene<Scene_Fridge> {
public:
    static constexpr int kGerms = 3;
    static constexpr int kTrash = 11;
    static constexpr int kStains = 3;
    static constexpr int kFood = 9;

    Scene_Fridge();

    std::vector<CarriedTool> carriedTools() const override;

protected:
    bool buildContent() override;
    bool onTouchBegan(Vec2 p) override;
    void onTouchMoved(Vec2 p) override;
    void onTouchEnded(Vec2 p) override;

private:
    void killGerm(int i);
    void germDead(int i);
    void closeGermStage();
    void intoBin(int i);
    void trashThrownAway(int i);
    void closeTrashStage();
    void rubStains(Vec2 finger);
    void closeStainStage();
    void openStock();
    void deliverFood();
    void foodPut(int i);
    void closeStockStage();
    // Bob and rock again once a dragged object is back at rest.
    void backToRest(Node* object);

    Sprite* openFridge_ = nullptr;
    Sprite* closedFridge_ = nullptr;
    Sprite* bar_ = nullptr;
    std::array<Sprite*, kFood> food_{};
    std::array<Sprite*, kFood> silhouettes_{};
    std::array<Sprite*, kTrash> trash_{};
    std::array<Sprite*, 2> binLayers_{};
    Sprite* dropZone_ = nullptr;
    std::array<cleanup::RubTarget, kStains> stains_{};
    cleanup::HandSponge sponge_;
    cleanup::Germs germs_;

    bool draggingTrash_ = false;
    std::array<bool, kTrash> trashGone_{};
    bool trashDone_ = false;
    bool spongeEntered_ = false;
    cleanup::RubCounter rub_;
    bool stainsDone_ = false;
    bool stockingStarted_ = false;
    int deliveryCount_ = -1;
    bool draggingFood_ = false;
    std::array<bool, kFood> foodPlaced_{};
    bool stockDone_ = false;
};
