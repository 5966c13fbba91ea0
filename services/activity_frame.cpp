#include "services/activity_frame.h"

#include <cstdlib>

#include "services/effects.h"
#include "services/flow.h"
#include "services/messages.h"
#include "services/wallet.h"

const ItemKeys kRoomItemKeys{
    "bg1",       "bg2",       "bg3",       "bg4",       "bg5",       "bg6",
    "cover1",    "cover2",    "cover3",    "cover4",    "cover5",    "cover6",
    "house1",    "house2",    "house3",    "house4",    "house5",    "house6",
    "dailogue1", "dailogue2", "dailogue3", "dailogue4", "dailogue5", "dailogue6",
    "ear1",      "ear2",      "ear3",      "ear4",      "ear5",      "ear6",
    "hairs1",    "hairs2",    "hairs3",    "hairs4",    "hairs5",    "hairs6",
};

const ItemKeys kDressUpItemKeys{
    "dress1", "dress2", "dress3", "dress4", "dress5", "dress6",
    "glasses1", "glasses2", "glasses3", "glasses4", "glasses5", "glasses6",
    "cap1",   "cap2",   "cap3",   "cap4",   "cap5",   "cap6",
    "shoes1", "shoes2", "shoes3", "shoes4", "shoes5", "shoes6",
    "ear1",   "ear2",   "ear3",   "ear4",   "ear5",   "ear6",
    "hairs1", "hairs2", "hairs3", "hairs4", "hairs5", "hairs6",
};

namespace {

// Praise voices after a finished step: r = lrand48() % size picks the entry.
constexpr std::array<const char*, 10> kTenWayVoices{
    "m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3", "m_random_4.mp3", "m_random_5.mp3",
    "m_random_6.mp3", "m_random_7.mp3", "m_random_8.mp3", "m_random_1.mp3", "m_random_8.mp3"};
constexpr std::array<const char*, 9> kNineWayVoices{
    "m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3", "m_random_4.mp3", "m_random_5.mp3",
    "m_random_6.mp3", "m_random_7.mp3", "m_random_8.mp3", "m_random_8.mp3"};

struct PanelButton {
    const char* normal;
    const char* pressed;
    Vec2 place;
};
// Inside the panel, in the order home, rate, replay, next, more games.
constexpr std::array<PanelButton, 5> kPanelButtons{{
    {"c_home.png", "c_home_p.png", homeBtnPos},
    {"c_rate_us.png", "c_rate_us_p.png", rateBtnPos},
    {"c_play_again.png", "c_play_again_p.png", replayBtnPos},
    {"c_next.png", "c_next_p.png", nextBtnPos},
    {"c_more_games.png", "c_more_games_p.png", moreGamesBtnPos},
}};
enum PanelIndex { kHome, kRate, kReplay, kNext, kMoreGames };

constexpr Vec2 kBuyPlace{118, 70};
constexpr Vec2 kCancelPlace{248, 70};
constexpr Vec2 kPricePlace{198, 196};
constexpr float kBadgeDrop = 175;

}  // namespace

std::string numberedImage(const std::string& prefix, int number) {
    return prefix + std::to_string(number) + ".png";
}

Sprite* ActivityScene::addSprite(const std::string& image, Vec2 place, int z, bool visible) {
    auto s = Sprite::create(image);
    s->setPosition(place);
    s->setVisible(visible);
    return addChild(std::move(s), z);
}

ActivityScene::ActivityScene(const char* name, FrameSettings settings) : Screen(name), settings_(std::move(settings)) {}

bool ActivityScene::build() {
    if (settings_.creationMessage) privateMessage(settings_.creationMessage);

    setTouchHandlers({[this](Vec2 p) { return onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                      [this](Vec2 p) { onTouchEnded(p); }});
    setBackKeyHandler([this] { onBackKey(); });

    buildPanel();
    if (settings_.coinPopup) buildCoinPopup();
    if (settings_.storePopup) buildStorePopup();

    auto next = MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                                      [this](MenuItemImage* b) { MenuCloseCallback(b); });
    nextButton_ = next.get();
    nextButton_->setPosition(settings_.nextPos);
    nextButton_->setScale(settings_.nextScale);
    nextButton_->setVisible(false);
    nextButton_->run(forever(seq(moveBy({10, 0}, 0.3), moveBy({-10, 0}, 0.3))));
    auto nextMenu = Menu::create();
    nextMenu->addItem(std::move(next));
    addChild(std::move(nextMenu), 55);

    if (settings_.wallet) {
        balance_ = shownBalance_ = wallet::fromStored(store().getInt(keys::coin, 0));
        schedule([this] { coinCollect(0.2); }, 0.2);
    }

    if (settings_.itemTray && settings_.itemKeys) {
        int rows = std::min(settings_.categories, 6);
        for (int g = 0; g < rows; ++g) {
            for (int k = 0; k < 6; ++k) unlock_[g][k] = store().getInt((*settings_.itemKeys)[g * 6 + k], 0);
            for (int b = 0; b < 4; ++b) {
                auto badge = Sprite::create("c_video.png");
                badge->setFlippedX(true);
                badge->setScale(0.4f);
                badge->setVisible(false);
                Vec2 slot = settings_.slotPlaces[b + 2];
                badge->setPosition({slot.x, slot.y - kBadgeDrop});
                badges_[g][b] = addChild(std::move(badge), 20);
            }
        }
    }

    if (!buildContent()) return false;

    if (settings_.wallet) buildCounter();
    auto done = ParticleEmitter::create("p_done.plist");
    done->setPosition(settings_.doneSparklePos);
    done->stop();
    doneSparkle_ = addChild(std::move(done), 50);
    auto final = ParticleEmitter::create("p_final_screen.plist");
    final->setPosition(centerPos);
    final->stop();
    finalSparkle_ = addChild(std::move(final), 50);

    if (!settings_.storyImage.empty()) runStoryCard();
    buildFinished();
    return true;
}

void ActivityScene::buildPanel() {
    auto panel = Sprite::create("c_complete.png");
    panel->setPosition(centerPos);
    panel->setScale(0);
    panel_ = addChild(std::move(panel), 500);
    auto menu = Menu::create();
    for (size_t i = 0; i < kPanelButtons.size(); ++i) {
        auto b = MenuItemImage::create(kPanelButtons[i].normal, kPanelButtons[i].pressed,
                                       [this](MenuItemImage* s) { levelComplete(s); });
        b->setPosition(kPanelButtons[i].place);
        panelButtons_[i] = menu->addItem(std::move(b));
    }
    panel_->addChild(std::move(menu), 500);
}

void ActivityScene::buildCoinPopup() {
    auto popup = Sprite::create("c_coin_bg.png");
    popup->setPosition(centerPos);
    popup->setVisible(false);
    coinPopup_ = addChild(std::move(popup), 500);
    auto buy = MenuItemImage::create("c_coin_buy.png", "c_coin_buy_p.png", [this](MenuItemImage* s) { buyCoin(s); });
    buy->setPosition(kBuyPlace);
    auto cancel = MenuItemImage::create("c_coin_cancel.png", "c_coin_cancel.png",
                                        [this](MenuItemImage* s) { buyCoin(s); });
    cancel->setPosition(kCancelPlace);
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

void ActivityScene::buildStorePopup() {
    auto popup = Sprite::create("c_store_bg.png");
    popup->setPosition(centerPos);
    popup->setVisible(false);
    storePopup_ = addChild(std::move(popup), 500);
    for (int n = 1; n <= 3; ++n) {
        std::string base = "c_btn_store_" + std::to_string(n);
        auto b = MenuItemImage::create(base + ".png", base + "_p.png", [this](MenuItemImage* s) { playMiniStore(s); });
        b->setPosition(settings_.storePlaces[n - 1]);
        auto menu = Menu::create();
        storeButtons_[n - 1] = menu->addItem(std::move(b));
        storePopup_->addChild(std::move(menu), 1);
        debugLog("cc btn num: %d", n - 1);
    }
    storeButtons_[1]->setEnabled(false);
    storeButtons_[1]->setVisible(false);
}

void ActivityScene::buildCounter() {
    auto plate = Sprite::create("c_coin_menu.png");
    plate->setPosition(settings_.counterPos);
    plate->setVisible(false);
    counterPlate_ = addChild(std::move(plate), 50);
    auto label = Label::create(std::to_string(balance_), "f_DalelandsUncialCondensed.otf", 32);
    label->setColor({0, 0, 0});
    label->setPosition(settings_.counterPos + settings_.counterOffset);
    label->setVisible(false);
    counterLabel_ = addChild(std::move(label), 55);
    auto coin = Sprite::create("c_coin.png");
    coin->setPosition(centerPos);
    coin->setVisible(false);
    flyingCoin_ = addChild(std::move(coin), 51);
    auto burst = ParticleEmitter::create("p_coin.plist");
    burst->setPosition(centerPos);
    burst->stop();
    coinBurst_ = addChild(std::move(burst), 50);
}

void ActivityScene::runStoryCard() {
    auto card = Sprite::create(settings_.storyImage);
    card->setPosition({548, 1020});
    storyCard_ = addChild(std::move(card), 24);
    storyCard_->run(seq(delay(1.0), moveTo(centerPos, 0.5), moveBy({0, 30}, 0.2), moveBy({0, -30}, 0.2),
                        call([this] { audio().playEffect(settings_.storyVoice); }),
                        delay(settings_.storyHold + 0.5), moveTo({548, 1416}, 0.5), delay(0.7),
                        call([this] { startPlay(); }), delay(1.0)));
}

void ActivityScene::showNextButton() { nextButton_->setVisible(true); }

void ActivityScene::levelComplete(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    auto leave = [this](std::unique_ptr<Scene> scene) {
        cleanup();
        director().replaceScene(std::move(scene), Transition::Fade, 1.0);
    };
    if (sender == panelButtons_[kHome]) {
        leave(flow().home());
    } else if (sender == panelButtons_[kReplay]) {
        if (settings_.replay) leave(settings_.replay());
    } else if (sender == panelButtons_[kNext]) {
        leave(settings_.panelNext ? settings_.panelNext() : flow().selection());
    } else if (sender == panelButtons_[kRate]) {
        privateMessage("rateUs");
    } else if (sender == panelButtons_[kMoreGames]) {
        privateMessage("moreGames");
    }
}

void ActivityScene::MenuCloseCallback(MenuItemImage* sender) {
    if (sender != nextButton_) return;
    audio().playEffect("m_click.mp3");
    nextButton_->setVisible(false);
    busy_ = true;
    if (settings_.nextHandler == FrameSettings::NextHandler::CelebrateInPlace) {
        MyClass::levelComplete(panel_, finalSparkle_);
        return;
    }
    if (settings_.hubKey) store().setInt(settings_.hubKey, settings_.hubValue);
    if (settings_.hub) director().replaceScene(settings_.hub(), Transition::Fade, 1.0);
}

void ActivityScene::backMenuCallback(MenuItemImage*) { audio().playEffect("m_click.mp3"); }

void ActivityScene::sparking() {
    int k = currentIndex_;
    if (k < 0 || k > 5) return;
    doneSparkle_->run(seq(call([this, k] {
                              doneSparkle_->restart();
                              audio().playEffect("m_sparking.mp3");
                              long r = lrand48();
                              if (k == 0) audio().playEffect(kTenWayVoices[r % kTenWayVoices.size()]);
                              else audio().playEffect(kNineWayVoices[r % kNineWayVoices.size()]);
                          }),
                          delay(1.0), call([this] { doneSparkle_->stop(); })));
}

void ActivityScene::onBackKey() {
    if (!startLeaving()) return;
    busy_ = true;
    if (settings_.backKeyClick) audio().playEffect("m_click.mp3");
    if (settings_.backKeyReset) store().setInt(settings_.backKeyReset, 0);
    director().replaceScene(flow().home(), Transition::Fade, 1.0);
    run(seq(delay(1.0), call([this] {
                busy_ = false;
                privateMessage("showSlot1");
            })));
}

// ---------------------------------------------------------------- wallet and unlocks

void ActivityScene::coinCollect(double) {
    // Pending coins below 0 are a damaged store, not a charge.
    int pending = std::max(0, store().getInt(keys::pendingCoins, 0));
    store().setInt(keys::coin, wallet::add(balance_, pending));
    balance_ = wallet::fromStored(store().getInt(keys::coin, 0));
    store().setInt(keys::pendingCoins, 0);
    if (balance_ != shownBalance_) {
        shownBalance_ = balance_;
        if (counterLabel_) counterLabel_->setText(std::to_string(balance_));
    }
}

bool ActivityScene::unlocked(int category, int j) const {
    if (j < 2) return true;
    // Values 1..9 are never written by the game; they count as locked like 0.
    return unlock_[category][j - 2] > 9;
}

void ActivityScene::showBadges(int category) {
    for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 4; ++b)
            if (badges_[g][b]) badges_[g][b]->setVisible(g == category && !unlocked(g, b + 2));
}

void ActivityScene::thumbnailTouched(int j) {
    if (busy_ || j < 0 || j > 5) return;
    audio().playEffect("m_click.mp3");
    selectedItem_ = j;
    busy_ = true;
    int g = currentCategory_;
    if (unlocked(g, j)) {
        useItem(g, j);
        return;
    }
    if (priceLabel_) priceLabel_->setText(std::to_string(kItemPrices[j]));
    if (settings_.offer == FrameSettings::Offer::Coin && coinPopup_) {
        MyClass::buyCoins(coinPopup_);
        popupOpened();
    } else if (settings_.offer == FrameSettings::Offer::Store && storePopup_ && coinPopup_) {
        MyClass::miniGameBtn(storePopup_, coinPopup_);
        popupOpened();
    } else {
        busy_ = false;  // nothing to offer it with
    }
}

void ActivityScene::buyCoin(MenuItemImage* sender) {
    audio().stopAllEffects();
    audio().playEffect("m_click.mp3");
    if (sender == buyButton_) {
        busy_ = false;
        int j = selectedItem_, g = currentCategory_;
        if (j < 2 || j > 5 || !settings_.itemKeys) return;
        int price = kItemPrices[j];
        if (balance_ < price) {
            audio().playEffect("m_wrong.mp3");
            if (storePopup_) MyClass::miniGameBtn(storePopup_, coinPopup_);
            busy_ = true;
            return;
        }
        const char* key = (*settings_.itemKeys)[g * 6 + j - 2];
        flyingCoin_->setPosition(settings_.slotPlaces[j]);
        balance_ -= price;
        MyClass::coins(flyingCoin_, counterLabel_, balance_);
        store().setInt(keys::coin, balance_);
        store().setInt(key, price);
        balance_ = wallet::fromStored(store().getInt(keys::coin, 0));
        unlock_[g][j - 2] = store().getInt(key, 0);
        coinPopup_->setVisible(false);
        if (badges_[g][j - 2]) badges_[g][j - 2]->setVisible(false);
        audio().playEffect("m_coin.mp3");
        popupClosed();
    } else if (sender == cancelButton_) {
        coinPopup_->setVisible(false);
        busy_ = false;
        popupClosed();
    }
}

void ActivityScene::playMiniStore(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    if (sender == storeButtons_[0]) {
        director().pushScene(flow().rewardVideo());
        if (settings_.offer == FrameSettings::Offer::Store) {
            storePopup_->setVisible(false);
            run(seq(delay(0.3), call([this] { videoUnlock(); })));
        }
    } else if (sender == storeButtons_[2]) {
        busy_ = false;
        storePopup_->setVisible(false);
        popupClosed();
    }
}

void ActivityScene::popupOpened() {
    if (!nextButton_->visible()) return;
    nextButton_->setVisible(false);
    nextHiddenByPopup_ = true;
}

void ActivityScene::popupClosed() {
    if (!nextHiddenByPopup_) return;
    nextHiddenByPopup_ = false;
    nextButton_->setVisible(true);
}

void ActivityScene::videoUnlock() {
    int j = selectedItem_, g = currentCategory_;
    store().setInt(keys::coin, balance_);
    if (j >= 2 && j <= 5 && settings_.itemKeys) {
        const char* key = (*settings_.itemKeys)[g * 6 + j - 2];
        store().setInt(key, 50);
        unlock_[g][j - 2] = store().getInt(key, 0);
        if (badges_[g][j - 2]) badges_[g][j - 2]->setVisible(false);
    }
    balance_ = wallet::fromStored(store().getInt(keys::coin, 0));
    if (coinPopup_) coinPopup_->setVisible(false);
    busy_ = false;
    popupClosed();
}
