// The frame shared by every room and activity scene: story card, next button, completion panel,
// step rewards, celebration, back key, creation message, and the coin wallet with its coin popup,
// store popup, coin counter, video badges and item unlocks. Each scene fills in FrameSettings and
// adds its own play between the frame's build steps (buildContent).
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/engine.h"
#include "services/constants.h"
#include "services/flow.h"
#include "services/screen.h"


// Item key tables: six families of six names; row g is the family of category g of the item tray.
using ItemKeys = std::array<const char*, 36>;
extern const ItemKeys kRoomItemKeys;     // "bg1".."bg6", "cover1".., "house1".., "dailogue1".., "ear1".., "hairs1"..
extern const ItemKeys kDressUpItemKeys;  // "dress1".., "glasses1".., "cap1".., "shoes1".., "ear1".., "hairs1"..

// Prices by thumbnail index j (0-based) in a category: 0 for the two free ones.
inline constexpr std::array<int, 6> kItemPrices{0, 0, 50, 60, 80, 100};

struct FrameSettings {
    enum class NextHandler { CelebrateInPlace, ReturnToHub };
    enum class Offer { None, Coin, Store };

    const char* creationMessage = nullptr;  // command sent first thing when built, or none
    const char* backKeyReset = nullptr;     // key set to 0 before leaving by the back key, or none
    bool backKeyClick = true;

    Vec2 nextPos{1048, 540};
    float nextScale = 0.5f;
    NextHandler nextHandler = NextHandler::CelebrateInPlace;
    const char* hubKey = nullptr;  // return to hub: the key and value stored, and the hub opened
    int hubValue = 0;
    SceneFactory hub = nullptr;
    SceneFactory panelNext = nullptr;  // none: the room selection
    SceneFactory replay = nullptr;     // the scene itself

    std::string storyImage;  // empty: no story card
    double storyHold = 0;
    std::string storyVoice;

    Vec2 doneSparklePos = centerPos;

    // Coin parts.
    bool wallet = false;        // balance read at build and the 0.2 s coinCollect schedule
    bool coinPopup = false;
    bool storePopup = false;
    bool itemTray = false;      // unlock values and video badges
    Offer offer = Offer::None;  // what a locked thumbnail offers
    const ItemKeys* itemKeys = nullptr;
    int categories = 0;         // rows of the table the scene reads (from row 0)
    std::array<Vec2, 6> slotPlaces{};    // unshifted places of thumbnails 0..5 (badges, flying coin)
    std::array<Vec2, 3> storePlaces{};   // store buttons 1..3 inside the store popup
    Vec2 counterPos{448, 35};
    Vec2 counterOffset{17, -2};
    std::string labelFont = "f_MarkerFelt.ttf";
};

class ActivityScene : public Screen {
public:
    ActivityScene(const char* name, FrameSettings settings);
    // Builds the frame around the scene's own content; false when building failed.
    bool build();

    // --- frame operations (button callbacks receive the pressed button) ---
    void levelComplete(MenuItemImage* sender);
    void MenuCloseCallback(MenuItemImage* sender);
    void backMenuCallback(MenuItemImage* sender);
    // Reward after a finished step, chosen by currentIndex_ (0: ten-way voices, 1..5: nine-way).
    void sparking();
    void buyCoin(MenuItemImage* sender);
    void playMiniStore(MenuItemImage* sender);
    void coinCollect(double dt);

    // --- for tests and subclasses ---
    bool busy() const { return busy_; }
    bool leaving() const { return hasLeft(); }
    bool ready() const { return ready_; }
    int balance() const { return balance_; }
    int unlockValue(int category, int slot) const { return unlock_[category][slot]; }
    Sprite* completionPanel() const { return panel_; }
    MenuItemImage* nextButton() const { return nextButton_; }
    MenuItemImage* panelButton(int i) const { return panelButtons_[i]; }  // home, rate, replay, next, more
    Sprite* coinPopup() const { return coinPopup_; }
    Sprite* storePopup() const { return storePopup_; }
    MenuItemImage* buyButton() const { return buyButton_; }
    MenuItemImage* cancelButton() const { return cancelButton_; }
    MenuItemImage* storeButton(int n) const { return storeButtons_[n - 1]; }  // 1..3
    Label* priceLabel() const { return priceLabel_; }
    Label* counterLabel() const { return counterLabel_; }
    Sprite* counterPlate() const { return counterPlate_; }
    Sprite* videoBadge(int category, int b) const { return badges_[category][b]; }
    Sprite* storyCard() const { return storyCard_; }
    ParticleEmitter* doneSparkle() const { return doneSparkle_; }
    ParticleEmitter* finalSparkle() const { return finalSparkle_; }
    const FrameSettings& settings() const { return settings_; }

protected:
    // The scene's own content, built between the frame's item-tray step and its sparkles.
    virtual bool buildContent() { return true; }
    // Called once the whole frame is built (the counter and sparkles exist).
    virtual void buildFinished() {}
    // The story card's start-of-play callback.
    virtual void startPlay() { ready_ = true; }
    // Touch handlers of the scene's play (the frame's listener calls them).
    virtual bool onTouchBegan(Vec2) { return true; }
    virtual void onTouchMoved(Vec2) {}
    virtual void onTouchEnded(Vec2) {}
    // An unlocked thumbnail j of category g was touched (the busy flag is set): wear or place it.
    virtual void useItem(int /*category*/, int /*j*/) { busy_ = false; }

    // Adds a sprite of the image to the layer at the place and z.
    Sprite* addSprite(const std::string& image, Vec2 place, int z, bool visible = true);

    // Touch on thumbnail j of the current category: uses it when unlocked, else offers it.
    void thumbnailTouched(int j);
    // A thumbnail is unlocked when j < 2 or its unlock value is above 9.
    bool unlocked(int category, int j) const;
    // Shows the video badges of category g (locked thumbnails) and hides the others.
    void showBadges(int category);
    void showNextButton();

    FrameSettings settings_;
    bool busy_ = false, ready_ = false;
    int currentIndex_ = 0;
    int currentCategory_ = 0;
    int selectedItem_ = -1;
    int balance_ = 0, shownBalance_ = 0;
    std::array<std::array<int, 6>, 6> unlock_{};

    Sprite* panel_ = nullptr;
    std::array<MenuItemImage*, 5> panelButtons_{};
    MenuItemImage* nextButton_ = nullptr;
    Sprite* coinPopup_ = nullptr;
    MenuItemImage* buyButton_ = nullptr;
    MenuItemImage* cancelButton_ = nullptr;
    Label* priceLabel_ = nullptr;
    Sprite* storePopup_ = nullptr;
    std::array<MenuItemImage*, 3> storeButtons_{};
    Sprite* counterPlate_ = nullptr;
    Label* counterLabel_ = nullptr;
    Sprite* flyingCoin_ = nullptr;
    ParticleEmitter* coinBurst_ = nullptr;
    ParticleEmitter* doneSparkle_ = nullptr;
    ParticleEmitter* finalSparkle_ = nullptr;
    Sprite* storyCard_ = nullptr;
    std::array<std::array<Sprite*, 4>, 6> badges_{};

private:
    void onBackKey();
    void buildPanel();
    void buildCoinPopup();
    void buildStorePopup();
    void buildCounter();
    void runStoryCard();
    void videoUnlock();
    // While a coin or store popup is up the next button would start the celebration under it: it
    // is hidden, and shown again once the popup has closed.
    void popupOpened();
    void popupClosed();
    bool nextHiddenByPopup_ = false;
};

// An image name that carries a number: the prefix, the number counted from 1 and ".png".
std::string numberedImage(const std::string& prefix, int number);

// create() for a frame scene: constructs the layer and builds it; null when building failed.
template <class T>
std::unique_ptr<T> createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->build()) return nullptr;
    return layer;
}
