/*
 * Sells the locked items of a screen's tray, for coins or for a watched video, inside a layer the
 * owner lends. Touching a thumbnail remembers the item and sets the owner's busy flag. A free or
 * bought item then goes straight to the owner's useItem, while a locked one opens a popup whose
 * buttons end in an unlock or a cancel. The in-memory balance and unlock table are loaded by the
 * build methods and written back to the store on each change. The wallet has to be built before
 * the counter, whose label starts from the balance.
 */
#include "services/shop.h"

#include <algorithm>

#include "services/effects.h"
#include "services/flow.h"
#include "services/wallet.h"

// Six stored names per category, found at category * 6 + item - 2, since items 0 and 1 are free
// and have none. Item 4 of category 2 is index 14, "house3". The strings are the saved keys
// themselves: respelling or reordering them would lose or swap unlocks players already have.
const ItemKeys kRoomItemKeys{
    "bg1",       "bg2",       "bg3",       "bg4",       "bg5",       "bg6",
    "cover1",    "cover2",    "cover3",    "cover4",    "cover5",    "cover6",
    "house1",    "house2",    "house3",    "house4",    "house5",    "house6",
    "dailogue1", "dailogue2", "dailogue3", "dailogue4", "dailogue5", "dailogue6",
    "ear1",      "ear2",      "ear3",      "ear4",      "ear5",      "ear6",
    "hairs1",    "hairs2",    "hairs3",    "hairs4",    "hairs5",    "hairs6",
};

// The last two rows hold the same names as in the room table, so an ear or hairs item unlocked
// through one table also reads as unlocked through the other.
const ItemKeys kDressUpItemKeys{
    "dress1", "dress2", "dress3", "dress4", "dress5", "dress6",
    "glasses1", "glasses2", "glasses3", "glasses4", "glasses5", "glasses6",
    "cap1",   "cap2",   "cap3",   "cap4",   "cap5",   "cap6",
    "shoes1", "shoes2", "shoes3", "shoes4", "shoes5", "shoes6",
    "ear1",   "ear2",   "ear3",   "ear4",   "ear5",   "ear6",
    "hairs1", "hairs2", "hairs3", "hairs4", "hairs5", "hairs6",
};

namespace {
constexpr Vec2 kBuyPlace{118, 70};
constexpr Vec2 kCancelPlace{248, 70};
constexpr Vec2 kPricePlace{198, 196};
constexpr float kBadgeDrop = 175;
constexpr float kCoinBadgeScale = 0.5f;
}  // namespace

// Both popups start hidden at depth 500, above the badges (20) and the counter (50 to 55). The
// parent takes each node over by move, so the members keep only the plain pointers that addChild
// and addItem return.
void Shop::buildPopups() {
    Layer* layer = owner_.layer;
    if (settings_.coinPopup) {
        auto popup = Sprite::create("c_coin_bg.png");
        popup->setPosition(centerPos);
        popup->setVisible(false);
        coinPopup_ = layer->addChild(std::move(popup), 500);
        auto buy = MenuItemImage::create("c_coin_buy.png", "c_coin_buy_p.png", [this](MenuItemImage* s) { buyCoin(s); });
        buy->setPosition(kBuyPlace);
        buy->setTouchSize(kFingerSize);
        auto cancel = MenuItemImage::create("c_coin_cancel.png", "c_coin_cancel.png",
                                            [this](MenuItemImage* s) { buyCoin(s); });
        cancel->setPosition(kCancelPlace);
        cancel->setTouchSize(kFingerSize);
        auto menu = Menu::create();
        buyButton_ = menu->addItem(std::move(buy));
        cancelButton_ = menu->addItem(std::move(cancel));
        coinPopup_->addChild(std::move(menu), 1);
        auto price = Label::create("0", settings_.labelFont, 32);
        price->setColor({255, 255, 255});
        price->setPosition(kPricePlace);
        price->setScale(1.3f);
        priceLabel_ = coinPopup_->addChild(std::move(price), 1);
    }
    if (settings_.storePopup) {
        auto popup = Sprite::create("c_store_bg.png");
        popup->setPosition(centerPos);
        popup->setVisible(false);
        storePopup_ = layer->addChild(std::move(popup), 500);
        for (int n = 1; n <= 3; ++n) {
            std::string base = "c_btn_store_" + std::to_string(n);
            auto b = MenuItemImage::create(base + ".png", base + "_p.png", [this](MenuItemImage* s) { playMiniStore(s); });
            b->setPosition(settings_.storePlaces[n - 1]);
            b->setTouchSize(kFingerSize);
            auto menu = Menu::create();
            storeButtons_[n - 1] = menu->addItem(std::move(b));
            storePopup_->addChild(std::move(menu), 1);
            debugLog("cc btn num: %d", n - 1);
        }
        // Only the first and third buttons have a branch in playMiniStore; the middle one is kept
        // out of sight and touch.
        storeButtons_[1]->setEnabled(false);
        storeButtons_[1]->setVisible(false);
    }
}

void Shop::buildWallet() {
    if (!settings_.wallet) return;
    balance_ = shownBalance_ = wallet::fromStored(store().getInt(keys::coin, 0));
    // Polling lets coins left under the pending key while the screen is open reach the balance
    // within about 0.2 s.
    owner_.layer->schedule([this] { coinCollect(0.2); }, 0.2);
}

void Shop::buildTray() {
    if (!settings_.itemTray || !settings_.itemKeys) return;
    // The unlock and badge tables have six rows, so a larger category count is cut to fit.
    int rows = std::min(settings_.categories, 6);
    for (int g = 0; g < rows; ++g) {
        for (int k = 0; k < 6; ++k) unlock_[g][k] = store().getInt((*settings_.itemKeys)[g * 6 + k], 0);
        for (int b = 0; b < 4; ++b) {
            // Without adverts a locked item is bought with coins only: its badge is a coin.
            const bool video = hostAbilities().adverts;
            auto badge = Sprite::create(video ? "c_video.png" : "c_coin.png");
            badge->setFlippedX(video);
            badge->setScale(video ? 0.4f : kCoinBadgeScale);
            badge->setVisible(false);
            // Badge b belongs to item b + 2: badge 0 hangs under slot 2, the first item that can
            // be locked.
            Vec2 slot = settings_.slotPlaces[b + 2];
            badge->setPosition({slot.x, slot.y - kBadgeDrop});
            badges_[g][b] = owner_.layer->addChild(std::move(badge), 20);
        }
    }
}

void Shop::buildCounter() {
    if (!settings_.wallet) return;
    Layer* layer = owner_.layer;
    auto plate = Sprite::create("c_coin_menu.png");
    plate->setPosition(settings_.counterPos);
    plate->setVisible(false);
    counterPlate_ = layer->addChild(std::move(plate), 50);
    auto label = Label::create(std::to_string(balance_), "f_DalelandsUncialCondensed.otf", 32);
    label->setColor({0, 0, 0});
    label->setPosition(settings_.counterPos + settings_.counterOffset);
    label->setVisible(false);
    counterLabel_ = layer->addChild(std::move(label), 55);
    auto coin = Sprite::create("c_coin.png");
    coin->setPosition(centerPos);
    coin->setVisible(false);
    flyingCoin_ = layer->addChild(std::move(coin), 51);
    auto burst = ParticleEmitter::create("p_coin.plist");
    burst->setPosition(centerPos);
    burst->stop();
    coinBurst_ = layer->addChild(std::move(burst), 50);
}

void Shop::showCounter() {
    counterPlate_->setVisible(true);
    counterLabel_->setVisible(true);
}

// Scales to zero instead of hiding, so a later showCounter, which only sets visibility, does not
// bring the counter back.
void Shop::hideCounterForGood() {
    counterPlate_->setScale(0);
    counterLabel_->setScale(0);
    flyingCoin_->setScale(0);
}

// Moves pending coins into the balance, then clears them so the next tick cannot credit them
// twice. The stored balance is overwritten from memory on each tick, so other code should add
// coins through the pending key while this runs.
void Shop::coinCollect(double) {
    // Pending coins below 0 are a damaged store, not a charge.
    int pending = std::max(0, store().getInt(keys::pendingCoins, 0));
    balance_ = wallet::add(balance_, pending);
    store().setInt(keys::coin, balance_);
    store().setInt(keys::pendingCoins, 0);
    // A purchase lowers only balance_, so the next tick finds the difference and sets the label to
    // the new figure.
    if (balance_ != shownBalance_) {
        shownBalance_ = balance_;
        if (counterLabel_) counterLabel_->setText(std::to_string(balance_));
    }
}

bool Shop::unlocked(int category, int j) const {
    if (j < 2) return true;
    // Values 1..9 are never written by the game; they count as locked like 0.
    return unlock_[category][j - 2] > 9;
}

void Shop::showBadges(int category) {
    // Walks all six rows so that changing category also hides the previous one's badges. Rows
    // beyond the screen's categories have no badges, hence the null test.
    for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 4; ++b)
            if (badges_[g][b]) badges_[g][b]->setVisible(g == category && !unlocked(g, b + 2));
}

void Shop::hideBadges(int category) {
    for (Sprite* b : badges_[category])
        if (b) b->setVisible(false);
}

void Shop::thumbnailTouched(int category, int j) {
    if (*owner_.busy || j < 0 || j > 5) return;
    audio().playEffect("m_click.mp3");
    selectedItem_ = j;
    currentCategory_ = category;
    // Blocks further touches, which keeps the remembered item valid until the offer ends. For an
    // unlocked item this method does not clear the flag again.
    setBusy(true);
    if (unlocked(category, j)) {
        owner_.useItem(category, j);
        return;
    }
    // Set before the offer is chosen, because the coin popup may also be reached later from the
    // store popup.
    if (priceLabel_) priceLabel_->setText(std::to_string(kItemPrices[j]));
    // Without adverts there is no video to watch: the store offer becomes the coin offer.
    const bool coinOffer = settings_.offer == ShopSettings::Offer::Coin ||
                           (settings_.offer == ShopSettings::Offer::Store && !hostAbilities().adverts);
    if (coinOffer && coinPopup_) {
        MyClass::buyCoins(coinPopup_);
        opened();
    } else if (settings_.offer == ShopSettings::Offer::Store && storePopup_ && coinPopup_) {
        MyClass::miniGameBtn(storePopup_, coinPopup_);
        opened();
    } else {
        setBusy(false);  // nothing to offer it with
    }
}

void Shop::buyCoin(MenuItemImage* sender) {
    audio().stopAllEffects();
    audio().playEffect("m_click.mp3");
    // Buy and cancel share this handler and are told apart by pointer.
    if (sender == buyButton_) {
        setBusy(false);
        int j = selectedItem_, g = currentCategory_;
        if (j < 2 || j > 5 || !settings_.itemKeys) return;
        int price = kItemPrices[j];
        // A balance equal to the price is enough and leaves 0.
        if (balance_ < price) {
            audio().playEffect("m_wrong.mp3");
            // With adverts the video is offered instead; without, the price stays up until cancel.
            if (storePopup_ && hostAbilities().adverts) MyClass::miniGameBtn(storePopup_, coinPopup_);
            // The offer is still open, so the flag released above is taken again and closed() is
            // not called.
            setBusy(true);
            return;
        }
        flyingCoin_->setPosition(settings_.slotPlaces[j]);
        balance_ -= price;
        MyClass::coins(flyingCoin_, counterLabel_, balance_);
        store().setInt(keys::coin, balance_);
        // The price doubles as the unlock value, so it must be above 9 for unlocked() to accept
        // it.
        unlock(g, j, price);
        coinPopup_->setVisible(false);
        audio().playEffect("m_coin.mp3");
        closed();
    } else if (sender == cancelButton_) {
        coinPopup_->setVisible(false);
        setBusy(false);
        closed();
    }
}

// Busy stays set from the video button until videoUnlock runs; the third button gives up the offer
// and releases it at once.
void Shop::playMiniStore(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    if (sender == storeButtons_[0]) {
        director().pushScene(flow().rewardVideo());
        if (settings_.offer == ShopSettings::Offer::Store) {
            storePopup_->setVisible(false);
            // The scene is paused under the video screen: this runs 0.3 s after it is back.
            owner_.layer->run(seq(delay(0.3), call([this] { videoUnlock(); })));
        }
    } else if (sender == storeButtons_[2]) {
        setBusy(false);
        storePopup_->setVisible(false);
        closed();
    }
}

// Stores item j of column g as unlocked with that value and takes its badge off.
void Shop::unlock(int g, int j, int value) {
    // Needs a key table and an item from 2 up, which both callers check. Category 1, item 3 gives
    // index 7, "cover2" in the room table.
    const char* key = (*settings_.itemKeys)[g * 6 + j - 2];
    store().setInt(key, value);
    unlock_[g][j - 2] = store().getInt(key, 0);
    if (badges_[g][j - 2]) badges_[g][j - 2]->setVisible(false);
}

// Finishes the video path for the item remembered at the touch. The balance is written back
// unchanged, as a video costs no coins.
void Shop::videoUnlock() {
    int j = selectedItem_, g = currentCategory_;
    store().setInt(keys::coin, balance_);
    // 50 is a marker, not a charge: being above 9, it reads as unlocked.
    if (j >= 2 && j <= 5 && settings_.itemKeys) unlock(g, j, 50);
    if (coinPopup_) coinPopup_->setVisible(false);
    setBusy(false);
    closed();
}
