// The coin wallet of an activity scene with what it buys: the balance and its 0.2 s collection of
// pending coins, the coin counter, the item tray's unlock values and video badges, and the two
// popups a locked thumbnail offers (the coin popup, which buys with coins, and the store popup,
// whose first button unlocks through the rewarded video).
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/game_api.h"
#include "services/constants.h"

// Item key tables: six families of six names; row g is the family of category g of the item tray.
using ItemKeys = std::array<const char*, 36>;
extern const ItemKeys kRoomItemKeys;     // "bg1".."bg6", "cover1".., "house1".., "dailogue1".., "ear1".., "hairs1"..
extern const ItemKeys kDressUpItemKeys;  // "dress1".., "glasses1".., "cap1".., "shoes1".., "ear1".., "hairs1"..

// Prices by thumbnail index j (0-based) in a category: 0 for the two free ones.
inline constexpr std::array<int, 6> kItemPrices{0, 0, 50, 60, 80, 100};

// The item tray's column of six thumbnails: their unshifted slot places (the badges and the flying
// coin use these), the thumbnails themselves drawn kThumbnailShift from there.
inline constexpr std::array<Vec2, 6> kTraySlotPlaces{
    {{968, 720}, {968, 620}, {968, 520}, {968, 420}, {968, 320}, {968, 220}}};
inline constexpr Vec2 kThumbnailShift{0, -150};
inline constexpr Vec2 thumbnailPlace(int j) { return kTraySlotPlaces[j] + kThumbnailShift; }
// The store popup's three buttons.
inline constexpr std::array<Vec2, 3> kStorePlaces{{{548, 280}, {548, 240}, {788, 580}}};

struct ShopSettings {
    enum class Offer { None, Coin, Store };

    bool wallet = false;        // balance read at build and the 0.2 s coinCollect schedule
    bool coinPopup = false;
    bool storePopup = false;
    bool itemTray = false;      // unlock values and video badges
    Offer offer = Offer::None;  // what a locked thumbnail offers
    const ItemKeys* itemKeys = nullptr;
    int categories = 0;         // rows of the table the scene reads (from row 0)
    std::array<Vec2, 6> slotPlaces{};    // unshifted places of thumbnails 0..5 (badges, flying coin)
    std::array<Vec2, 3> storePlaces{};   // store buttons 1..3 inside the store popup
    // The coin counter: at the top centre, where every room but the dress-up room has it.
    Vec2 counterPos{548, 580};
    Vec2 counterOffset{25, -2};
    std::string labelFont = "f_MarkerFelt.ttf";

    // The whole shop of a room with an item tray: wallet, coin and store popups, a tray of the
    // first `rows` rows of the item table at the tray's places, locked thumbnails offering the store.
    void trayShop(const ItemKeys* keys, int rows) {
        wallet = coinPopup = storePopup = itemTray = true;
        offer = Offer::Store;
        itemKeys = keys;
        categories = rows;
        slotPlaces = kTraySlotPlaces;
        storePlaces = kStorePlaces;
    }
};

class Shop;

// The item tray's columns of thumbnails, one a category: one column is open at a time, shown with
// the video badges of its locked thumbnails.
template <std::size_t Columns>
struct TrayColumns {
    std::array<std::array<Sprite*, kTraySlotPlaces.size()>, Columns> thumbnails{};
    std::array<bool, Columns> open{};

    void show(Shop& shop, int c);
    void closeAll(Shop& shop);
};

class Shop {
public:
    // What the shop needs of its scene: the scene's busy flag (a popup keeps the scene still), how
    // an unlocked item is used, and what to do while a popup is up.
    struct Owner {
        Layer* layer = nullptr;
        bool* busy = nullptr;
        std::function<void(int category, int j)> useItem;
        std::function<void()> popupOpened, popupClosed;
    };

    Shop(const ShopSettings& settings, Owner owner) : settings_(settings), owner_(std::move(owner)) {}

    // Build steps, in the frame's order of adding.
    void buildPopups();
    void buildWallet();
    void buildTray();
    void buildCounter();  // after the scene's own content

    // Touch on thumbnail j of category g: uses it when unlocked, else offers it.
    void thumbnailTouched(int category, int j);
    // A thumbnail is unlocked when j < 2 or its unlock value is above 9.
    bool unlocked(int category, int j) const;
    // Shows the video badges of category g (locked thumbnails) and hides the others.
    void showBadges(int category);
    void hideBadges(int category);
    void showCounter();
    // The wallet keeps counting, but its counter and flying coin are never shown.
    void hideCounterForGood();

    // Button callbacks (they receive the pressed button).
    void buyCoin(MenuItemImage* sender);
    void playMiniStore(MenuItemImage* sender);
    void coinCollect(double dt);

private:
    void videoUnlock();
    void unlock(int g, int j, int value);
    void setBusy(bool b) { *owner_.busy = b; }
    void opened() { if (owner_.popupOpened) owner_.popupOpened(); }
    void closed() { if (owner_.popupClosed) owner_.popupClosed(); }

    const ShopSettings& settings_;
    Owner owner_;
    int currentCategory_ = 0;
    int selectedItem_ = -1;
    int balance_ = 0, shownBalance_ = 0;
    std::array<std::array<int, 6>, 6> unlock_{};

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
    std::array<std::array<Sprite*, 4>, 6> badges_{};
};

template <std::size_t Columns>
void TrayColumns<Columns>::show(Shop& shop, int c) {
    closeAll(shop);
    open[c] = true;
    for (Sprite* t : thumbnails[c]) t->setVisible(true);
    shop.showBadges(c);
}

template <std::size_t Columns>
void TrayColumns<Columns>::closeAll(Shop& shop) {
    for (std::size_t c = 0; c < Columns; ++c) {
        open[c] = false;
        for (Sprite* t : thumbnails[c]) t->setVisible(false);
        shop.hideBadges(int(c));
    }
}
