// The bedroom: throw four pieces of trash into the dustbin, rub four stains away with the sponge,
// put four toys into the toy basket and four clothes into the laundry basket, clean the aquarium
// (pushed over the room), then choose a carpet and a bed cover from the item tray. Locked designs
// are offered through the store popup; once both have been chosen the next button leads to the
// celebration and the completion panel.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "services/activity_frame.h"
#include "services/cleanup.h"

class Scene_Bed_Cleanup : public FrameScene<Scene_Bed_Cleanup> {
public:
    static constexpr int kPieces = 4;  // trash pieces, stains, toys and clothes each
    static constexpr int kCategories = 2;
    static constexpr int kDesigns = 6;
    enum class Kind { Trash, Toy, Cloth };
    enum Category { kCarpets, kBedCovers };

    Scene_Bed_Cleanup();

    std::vector<CarriedTool> carriedTools() const override;

protected:
    bool buildContent() override;
    void buildFinished() override;
    bool onTouchBegan(Vec2 p) override;
    void onTouchMoved(Vec2 p) override;
    void onTouchEnded(Vec2 p) override;
    void useItem(int category, int j) override;

private:
    // The four pieces of one drag-and-drop stage.
    struct Clutter {
        std::array<Sprite*, kPieces> pieces{};
        std::array<bool, kPieces> done{};
        bool held = false;
        int outOfPlace = -1;  // the piece in the hand, flying or gliding back; -1 when none
    };
    Clutter& clutter(Kind kind) { return kind == Kind::Trash ? trash_ : kind == Kind::Toy ? toys_ : clothes_; }
    const Clutter& clutter(Kind kind) const {
        return kind == Kind::Trash ? trash_ : kind == Kind::Toy ? toys_ : clothes_;
    }

    void buildRoom();
    void buildItemTray();

    bool mayPickUp(Kind kind) const;
    void pickUp(Kind kind, Vec2 p);
    void tapAquarium(Vec2 p);
    void tapCategory(Vec2 p);
    void tapThumbnail(Vec2 p);

    void drag(Kind kind, Vec2 p);
    void drop(Kind kind, int i);
    void land(Kind kind, int i);
    void release(Kind kind);
    void rub(int i);

    // The container of a finished stage slides out, its put-away pieces with it; then `next`.
    void clearAway(Kind kind, const std::array<Sprite*, 2>& container, std::function<void()> next);
    void trashStageEnd();
    void spongeIntro();
    void stainStageEnd();
    void toysIntro();
    void toysStageEnd();
    void clothesIntro();
    void clothesStageEnd();
    void clothesExit();
    void aquariumReturn();

    void openCategory(int c);
    void applyDesign(int c, int j);

    Clutter trash_, toys_, clothes_;
    std::array<cleanup::RubTarget, kPieces> stains_{};
    cleanup::RubCounter rub_;
    cleanup::HandSponge sponge_;

    bool trashStageDone_ = false, stainStageDone_ = false, toysStageDone_ = false, clothesStageDone_ = false;
    bool spongeIntroDone_ = false, toysIntroDone_ = false, clothesIntroDone_ = false, clothesExitDone_ = false;
    bool aquariumPending_ = false, aquariumDone_ = false;

    std::array<Sprite*, 2> dustbin_{}, toyBasket_{}, laundryBasket_{};  // front, back
    Sprite* dropZone_ = nullptr;
    Rect dropRect_;
    Sprite* aquarium_ = nullptr;
    Rect aquariumRect_;
    Sprite* arrow_ = nullptr;

    Sprite* bed_ = nullptr;
    Sprite* carpet_ = nullptr;
    Sprite* overlay_ = nullptr;
    Sprite* sideBar_ = nullptr;
    std::array<Sprite*, kCategories> categoryButtons_{};
    TrayColumns<kCategories> tray_;
    bool carpetChosen_ = false, bedChosen_ = false;
    int chosenCarpet_ = 0, chosenBed_ = 0;
};
