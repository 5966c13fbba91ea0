/*
 * Shows the seven-day board from the stored balance and day index and pays out one bonus. init()
 * ticks the days already collected, and the collect button's callback updates the stored counters,
 * pays the reward of day_, ticks it and moves on to the age screen. The back key goes to the home
 * screen instead. kDays supplies the reward, the tick's place and the coin's starting point
 * together, and collected_ allows one payment per showing.
 */
#include "screens/daily_bonus.h"

#include <string>

#include "services/constants.h"
#include "services/effects.h"
#include "services/flow.h"
#include "services/wallet.h"

namespace {

struct BonusDay {
    Vec2 place;
    int reward;  // coins
};
constexpr std::array<BonusDay, 7> kDays{{
    {{178, 400}, 100}, {{348, 400}, 250}, {{518, 400}, 300}, {{688, 400}, 350},
    {{178, 200}, 400}, {{348, 200}, 450}, {{518, 200}, 500},
}};
// Moves the day's picture relative to its tick: the first day has its tick at (178, 400) and its
// picture at (163, 365).
constexpr Vec2 kDayImageShift{-15, -35};
// The counter on screen above the chest, clear of the board's title; the collected coins fly to it.
constexpr Vec2 kPlatePos{938, 590};
constexpr Vec2 kLabelPos{963, 590};
constexpr Vec2 kCollectPos{978, 100};

}  // namespace

std::unique_ptr<Scene> Scene_DailyBonus::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_DailyBonus> Scene_DailyBonus::create() {
    auto layer = std::make_unique<Scene_DailyBonus>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Scene_DailyBonus::init() {
    setTouchHandlers({[](Vec2) { return true; }, [](Vec2) {}, [](Vec2) {}});
    setBackKeyHandler([this] { onBackKey(); });

    // The label and the later payment both work from this copy, so it is read before the label is
    // built.
    balance_ = wallet::fromStored(store().getInt(keys::coin, 0));

    auto plate = Sprite::create("c_coin_menu.png");
    plate->setPosition(kPlatePos);
    plate_ = addChild(std::move(plate), 20);
    auto coin = Sprite::create("c_coin.png");
    coin->setPosition(centerPos);
    // Hidden until a bonus is collected, when it is placed on that day.
    coin->setVisible(false);
    coin_ = addChild(std::move(coin), 50);
    auto label = Label::create(std::to_string(balance_), "f_DalelandsUncialCondensed.otf", 32);
    label->setPosition(kLabelPos);
    label->setColor({0, 0, 0});
    label_ = addChild(std::move(label), 55);
    auto burst = ParticleEmitter::create("p_coin.plist");
    burst->setPosition(coinBurstPos);
    burst->stop();
    burst_ = addChild(std::move(burst), 20);

    auto collect = MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                                         [this](MenuItemImage* b) { menuCloseCallback(b); });
    collect->setPosition(kCollectPos);
    collect->setTouchSize(kFingerSize);
    collect->run(forever(seq(moveBy({10, 0}, 0.3), moveBy({-10, 0}, 0.3))));
    auto menu = Menu::create();
    collect_ = menu->addItem(std::move(collect));
    addChild(std::move(menu), 21);

    auto bg = Sprite::create("sdb_bg.jpg");
    bg->setPosition(centerPos);
    addChild(std::move(bg), 0);
    for (int d = 0; d < 7; ++d) {
        auto day = Sprite::create("sdb_day_" + std::to_string(d + 1) + ".png");
        day->setPosition(kDays[d].place + kDayImageShift);
        days_[d] = addChild(std::move(day), d);
        auto tick = Sprite::create("sdb_tick.png");
        tick->setPosition(kDays[d].place);
        tick->setVisible(false);
        ticks_[d] = addChild(std::move(tick), d);
    }

    day_ = store().getInt(keys::bonusDay, 0);
    // day_ counts the days already collected: a stored 3 ticks indices 0, 1 and 2 and leaves index
    // 3 to be paid now. The second bound stops a larger stored value at the board's end, and a
    // negative one ticks nothing.
    for (int d = 0; d < day_ && d < 7; ++d) ticks_[d]->setVisible(true);
    return true;
}

void Scene_DailyBonus::menuCloseCallback(MenuItemImage* sender) {
    // collected_ blocks a second press during the second or more before the screen changes, which
    // would otherwise pay again.
    if (sender != collect_ || collected_) return;
    store().setInt(keys::dayCounter, 0);
    store().setInt(keys::bonusCount, store().getInt(keys::bonusCount, 0) + 1);
    collected_ = true;
    audio().playEffect("m_click.mp3");
    // The home screen opens the board only while fewer than seven bonuses are collected, so the
    // day is 0..6; a store edited by hand pays nothing rather than reading past the board.
    if (day_ >= 0 && day_ < 7) {
        // The store moves on to the next day while day_ keeps the old index, which the place, the
        // reward and the tick below still need.
        store().setInt(keys::bonusDay, day_ + 1);
        coin_->setPosition(kDays[day_].place);
        // The same new balance goes to the counter's animation and into the store, so the two
        // agree.
        balance_ = wallet::add(balance_, kDays[day_].reward);
        // files: m_coin.mp3 (the coins' sound)
        MyClass::coins(coin_, label_, balance_, kPlatePos);
        store().setInt(keys::coin, balance_);
        ticks_[day_]->setVisible(true);
    }
    // Runs even when the day was out of range and nothing was paid. The second's delay leaves time
    // for the coins, and the age screen's pack must be in before it opens.
    run(seq(delay(1.0), untilPackIn(kAgePack),
            unlessLeft([] { director().replaceScene(flow().age(), Transition::Fade, 1.0); })));
}

void Scene_DailyBonus::onBackKey() {
    if (!startLeaving()) return;
    // Silences the old effects first; after the click it would cut the click off too. Nothing is
    // written to the store here, so an uncollected bonus keeps its day.
    audio().stopAllEffects();
    audio().playEffect("m_click.mp3");
    director().replaceScene(flow().home(), Transition::Fade, 1.0);
}
