/*
 * Runs the title screen: init builds the hidden exit dialog, the sound toggle and the main
 * buttons, then applies the stored volumes and starts the music if it is on. After that, control
 * comes in through button callbacks, the back key and update, which keeps the speaker face in step
 * with the sound settings. A press on play spins the button, waits until the pack for the next
 * screen is available, and then playRule replaces the scene. The dialog is opened by the back key
 * alone and is shown or hidden as one unit through showDialog.
 */
#include "screens/home.h"

#include "services/constants.h"
#include "services/corner.h"
#include "services/day_counter.h"
#include "services/effects.h"
#include "services/flow.h"
#include "services/messages.h"

namespace {

// A row serves twice: buildExitDialog places the icon and asks the host about its command, and
// backMenuCallback sends that same command on a press.
struct ExitIcon {
    const char* image;
    Vec2 place;
    const char* command;
};
// The order and the count must match exitIcons_, because both are walked with one index:
// exitIcons_[2] is the third row and sends "icon3".
constexpr std::array<ExitIcon, 4> kExitIcons{{
    {"sh_moreGames4.png", moreIconPos1, "icon1"},
    {"sh_moreGames1.png", moreIconPos2, "icon2"},
    {"sh_moreGames2.png", moreIconPos3, "icon3"},
    {"sh_moreGames3.png", moreIconPos4, "icon4"},
}};

constexpr Vec2 kBoardPos{228, 550};
constexpr Vec2 kRatePos{248, 90};
constexpr Vec2 kMoreGamesPos{388, 90};
constexpr int kDimmerOpacity = 200;
constexpr const char* kMusic = "m_bg.mp3";

// One cycle lasts 3 s: 0.5 s stretching, 1 s at rest, 0.5 s back to normal size, 1 s at rest. Each
// call builds a fresh action, so every button runs its own.
ActionPtr wobble() {
    return forever(seq(scaleTo(1.3f, 1.0f, 0.5), delay(1.0), scaleTo(1.0f, 0.5), delay(1.0)));
}

}  // namespace

std::unique_ptr<Scene> Scene_Home::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_Home> Scene_Home::create() {
    auto layer = std::make_unique<Scene_Home>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Scene_Home::init() {
    setBackKeyHandler([this] { onBackKey(); });
    buildExitDialog();

    auto bg = Sprite::create("sh_bg.jpg");
    bg->setPosition(centerPos);
    addChild(std::move(bg), 0);
    auto board = Sprite::create("sh_board.png");
    board->setPosition(kBoardPos);
    board->run(forever(seq(scaleTo(1.0f, 0.5), scaleTo(0.9f, 0.5))));
    addChild(std::move(board), 0);

    // Has to come before the music check below, which uses mute_; the pointer is null until the
    // toggle is built.
    buildSoundToggle();
    // Both volumes are set before playMusic, so the track starts at the stored level rather than
    // being corrected afterwards.
    audio().setEffectsVolume(store().getFloat(keys::soundsVolume, keys::defaultSoundsVolume));
    audio().setMusicVolume(store().getFloat(keys::musicVolume, keys::defaultMusicVolume));
    // Only the state decides here, so a volume of 0 still starts the track. The matching speaker
    // face is left to update, which also hides sound_ when the music is off.
    if (getMusicState() != 0) {
        mute_->setVisible(false);
        audio().playMusic(kMusic, true);
    } else {
        mute_->setVisible(true);
    }

    buildMainMenu();
    addChild(makeCornerHold(), 600);  // above the exit dialog too
    readCounters();
    return true;
}

void Scene_Home::readCounters() {
    dayCounter_ = store().getInt(keys::dayCounter, 0);
    bonusCount_ = store().getInt(keys::bonusCount, 0);
}

// Everything starts hidden. The depths stack the dimmer (512) under the panel (513) under the
// buttons (515), all above the main menu at 50.
void Scene_Home::buildExitDialog() {
    auto menu = Menu::create();
    auto answer = [this](const char* normal, const char* pressed, Vec2 place) {
        auto b = MenuItemImage::create(normal, pressed, [this](MenuItemImage* s) { backMenuCallback(s); });
        b->setPosition(place);
        b->setTouchSize(kFingerSize);
        return b;
    };
    exitYes_ = menu->addItem(answer("e_btn_yes.png", "e_btn_yes_p.png", exitYesPos));
    exitNo_ = menu->addItem(answer("e_btn_no.png", "e_btn_no_p.png", exitNoPos));
    // A promoted game the host cannot open is not offered, nor the dialog's "More games" row when
    // none is left.
    bool anyIcon = false;
    for (size_t i = 0; i < kExitIcons.size(); ++i) {
        exitIcons_[i] = menu->addItem(answer(kExitIcons[i].image, kExitIcons[i].image, kExitIcons[i].place));
        Animations::scaleUpDown2(exitIcons_[i]);
        // Hidden and disabled go together, so an icon that is not offered neither shows nor takes
        // a press. Its slot in exitIcons_ is still filled, which keeps the indexes aligned with
        // the table.
        const bool offered = hostActsOn(kExitIcons[i].command);
        exitIcons_[i]->setVisible(offered);
        exitIcons_[i]->setEnabled(offered);
        anyIcon |= offered;
    }
    menu->setVisible(false);
    exitMenu_ = addChild(std::move(menu), 515);

    auto overlay = Sprite::create("e_overlay.png");
    overlay->setPosition(centerPos);
    overlay->setVisible(false);
    overlay_ = addChild(std::move(overlay), 513);
    // One offered icon is enough for the row's picture. It is a child of the panel, so showDialog
    // needs no separate handling for it.
    if (anyIcon) {
        auto games = Sprite::create("e_overlay_games.png");
        games->setPosition(centerPos);
        overlay_->addChild(std::move(games), 1);
    }

    auto dimmer = Sprite::create("e_overlay_black.png");
    dimmer->setPosition(centerPos);
    dimmer->setOpacity(kDimmerOpacity);
    dimmer->setVisible(false);
    dimmer_ = addChild(std::move(dimmer), 512);
}

// Two buttons share one spot and one callback, and visibility tells which face is current. Both
// start the same wobble together, so swapping faces causes no jump.
void Scene_Home::buildSoundToggle() {
    auto menu = Menu::create();
    auto toggle = [this](const char* normal, const char* pressed) {
        auto b = MenuItemImage::create(normal, pressed, [this](MenuItemImage* s) { menuSoundCallback(s); });
        b->setPosition(soundBtnPos);
        b->setTouchSize(kFingerSize);
        b->run(wobble());
        return b;
    };
    sound_ = menu->addItem(toggle("sh_sound.png", "sh_sound_p.png"));
    mute_ = menu->addItem(toggle("sh_mute.png", "sh_mute_p.png"));  // drawn over the sound face
    addChild(std::move(menu), 25);
}

void Scene_Home::buildMainMenu() {
    auto menu = Menu::create();
    auto button = [this](const char* normal, const char* pressed, Vec2 place) {
        auto b = MenuItemImage::create(normal, pressed, [this](MenuItemImage* s) { eventHandler(s); });
        b->setPosition(place);
        b->setTouchSize(kFingerSize);
        return b;
    };
    moreGames_ = menu->addItem(button("sh_moreGames.png", "sh_moreGames_p.png", kMoreGamesPos));
    moreGames_->run(wobble());
    rate_ = menu->addItem(button("sh_rate.png", "sh_rate_p.png", kRatePos));
    rate_->run(wobble());
    // Shown only where the host opens their pages.
    for (auto [button, command] : {std::pair{moreGames_, "moreGames"}, std::pair{rate_, "rateUs"}}) {
        button->setVisible(hostActsOn(command));
        button->setEnabled(hostActsOn(command));
    }
    play_ = menu->addItem(button("sh_btn_play.png", "sh_btn_play_p.png", playBtnPos));
    // Play starts at size 0, waits 2.5 s and is full size at 3 s. The endless pulse (1 s a cycle)
    // and rocking (1.5 s a cycle) begin only then, as a pulse started earlier would compete with
    // the growth for the scale.
    play_->setScale(0);
    play_->run(seq(delay(2.5), scaleTo(1.0f, 0.5), call([this] {
                       play_->run(forever(seq(scaleTo(1.0f, 0.5), scaleTo(0.9f, 0.5))));
                       play_->run(forever(seq(rotateTo(10, 0.5), rotateTo(0, 0.5), rotateTo(-10, 0.5))));
                   })));
    addChild(std::move(menu), 50);
}

void Scene_Home::update(double) {
    const bool silent = audio().musicVolume() <= 0;
    // With the music on at volume 0, off is true and the mute face shows; with it on at 0.4, the
    // sound face shows. The faces are touched only when they differ from this, and afterwards
    // exactly one is visible.
    const bool off = getMusicState() == 0 || silent;
    if (mute_->visible() != off) mute_->setVisible(off);
    if (sound_->visible() == off) sound_->setVisible(!off);
}

void Scene_Home::menuSoundCallback(MenuItemImage*) {
    audio().playEffect("m_click.mp3");
    // At volume 0 the music stays off: the grown-ups chose it, and the corner is where it changes.
    if (audio().musicVolume() <= 0) return;
    // The visible face, not the sender, decides the direction. mute_ is tested first because init
    // does not hide sound_ when the music is off, so both may be visible until the first update.
    if (mute_->visible()) {
        setMusicState(1);
        mute_->setVisible(false);
        sound_->setVisible(true);
        audio().playMusic(kMusic, true);  // looping, as at the start
    } else if (sound_->visible()) {
        setMusicState(0);
        mute_->setVisible(true);
        sound_->setVisible(false);
        audio().stopMusic();
    }
}

void Scene_Home::eventHandler(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    if (sender == play_) {
        if (playing_) return;
        // Nothing here clears this again: a second press during the spin or the wait would
        // otherwise queue another scene change.
        playing_ = true;
        audio().playEffect("m_play.mp3");
        // The next screen's images may still be on their way (the browser): the home screen stays until they are in.
        play_->run(seq(rotateBy(360, 0.2), waitUntil([this] { return packAvailable(bonusNext() ? kBonusPack : kAgePack); }),
                       call([this] { playRule(); })));
    } else if (sender == rate_) {
        privateMessage("rateUs");
    } else if (sender == moreGames_) {
        privateMessage("moreGames");
    }
}

// The wait after a play press calls this repeatedly and playRule calls it once more, so counting
// must stay harmless when repeated on the same day.
bool Scene_Home::bonusNext() {
    // A game left open across midnight (or back on this screen after it) sees the new day here.
    DayCounter().count(store());
    // Must follow the count, or the comparison below would use values from before it. A negative
    // due day means no bonus; if the due day is 3, a counter of 3 opens it, while 2 or 4 does not.
    readCounters();
    int due = bonusDueDay(bonusCount_);
    return due >= 0 && dayCounter_ == due;
}

// The choice is worked out again on leaving rather than carried over from the wait, so it rests on
// freshly read counters.
void Scene_Home::playRule() {
    cleanup();
    if (bonusNext()) {
        director().replaceScene(flow().dailyBonus(), Transition::Fade, 1.0);
    } else {
        director().replaceScene(flow().age(), Transition::PageTurn, 1.0);
    }
}

// Toggles the dialog, at most once a second: a press at 0 s opens it, one at 0.6 s is ignored and
// one at 1.2 s closes it. Closing it with the "no" button does not shorten that pause.
void Scene_Home::onBackKey() {
    if (keyBusy_) return;
    keyBusy_ = true;
    audio().playEffect("m_click.mp3");
    if (!dialogShown_) {
        privateMessage("showSlot1");
        showDialog(true);
    } else {
        showDialog(false);
    }
    run(seq(delay(1.0), call([this] { keyBusy_ = false; })));
}

// dialogShown_ is what the back key reads to choose between opening and closing, so visibility
// should change only through here.
void Scene_Home::showDialog(bool shown) {
    dialogShown_ = shown;
    exitMenu_->setVisible(shown);
    overlay_->setVisible(shown);
    dimmer_->setVisible(shown);
}

// "No" closes the dialog, while a game icon sends its command and leaves the dialog open.
void Scene_Home::backMenuCallback(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    debugLog("back press");
    if (sender == exitYes_) {
        // The runtime ends the process with status 0 once the game has ended; nothing may be lost.
        store().flush();
        director().end();
    } else if (sender == exitNo_) {
        showDialog(false);
    } else {
        for (size_t i = 0; i < exitIcons_.size(); ++i)
            if (sender == exitIcons_[i]) privateMessage(kExitIcons[i].command);
    }
}
