// The bedroom: throw four pieces of trash into the dustbin, rub four stains away with the sponge,
// put four toys into the toy basket and four clothes into the laundry basket, clean the aquarium
// (pushed over the room), then choose a carpet and a bed cover from the item tray. Locked designs
// are offered through the store popup; once both have been chosen the next button leads to the
// celebration and the completion panel.
#pragma once
#include <array>
#include <memory>

#include "services/activity_frame.h"
#include "services/cleanup.h"

class Scene_Bed_Cleanup : public ActivityScene {
public:
    static constexpr int kPieces = 4;  // trash pieces, stains, toys and clothes each
    static constexpr int kCategories = 2;
    static constexpr int kDesigns = 6;
    enum class Kind { Trash, Toy, Cloth };
    enum Category { kCarpets, kBedCovers };

    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Bed_Cleanup> create();
    Scene_Bed_Cleanup();

    // --- for tests ---
    Sprite* piece(Kind kind, int i) const { return clutter(kind).pieces[i]; }
    bool pieceDone(Kind kind, int i) const { return clutter(kind).done[i]; }
    bool held(Kind kind) const { return clutter(kind).held; }
    Sprite* stain(int i) const { return stains_[i].sprite; }
    int stainOpacity(int i) const { return stains_[i].value; }
    bool stainDone(int i) const { return stains_[i].done; }
    Sprite* sponge() const { return sponge_; }
    bool spongeHeld() const { return spongeHeld_; }
    Sprite* aquarium() const { return aquarium_; }
    Sprite* aquariumArrow() const { return arrow_; }
    Sprite* dropZone() const { return dropZone_; }
    Sprite* dustbin(int part) const { return dustbin_[part]; }          // 0 front, 1 back
    Sprite* toyBasket(int part) const { return toyBasket_[part]; }
    Sprite* laundryBasket(int part) const { return laundryBasket_[part]; }
    Sprite* categoryButton(int c) const { return categoryButtons_[c]; }
    Sprite* thumbnail(int c, int j) const { return thumbnails_[c][j]; }
    Sprite* carpet() const { return carpet_; }
    Sprite* bed() const { return bed_; }
    Sprite* sideBar() const { return sideBar_; }
    bool trashStageDone() const { return trashStageDone_; }
    bool stainStageDone() const { return stainStageDone_; }
    bool toysStageDone() const { return toysStageDone_; }
    bool clothesStageDone() const { return clothesStageDone_; }
    bool aquariumPending() const { return aquariumPending_; }
    bool aquariumDone() const { return aquariumDone_; }
    bool categoryOpen(int c) const { return categoryOpen_[c]; }
    bool carpetChosen() const { return carpetChosen_; }
    bool bedChosen() const { return bedChosen_; }
    int chosenCarpet() const { return chosenCarpet_; }
    int chosenBed() const { return chosenBed_; }
    int currentIndex() const { return currentIndex_; }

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
    void pickUpSponge(Vec2 p);
    void tapAquarium(Vec2 p);
    void tapCategory(Vec2 p);
    void tapThumbnail(Vec2 p);

    void drag(Kind kind, Vec2 p);
    void drop(Kind kind, int i);
    void land(Kind kind, int i);
    void release(Kind kind);
    void rub(int i);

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
    void closeCategories();
    void applyDesign(int c, int j);

    Clutter trash_, toys_, clothes_;
    std::array<cleanup::RubTarget, kPieces> stains_{};
    cleanup::RubCounter rub_;
    Sprite* sponge_ = nullptr;
    bool spongeHeld_ = false;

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
    std::array<std::array<Sprite*, kDesigns>, kCategories> thumbnails_{};
    std::array<bool, kCategories> categoryOpen_{};
    bool carpetChosen_ = false, bedChosen_ = false;
    int chosenCarpet_ = 0, chosenBed_ = 0;
};
