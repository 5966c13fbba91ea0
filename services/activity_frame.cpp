/*
 * Runs what room and activity scenes have in common, steered by settings_. build() lays the panel,
 * popups, next button, wallet and tray, lets the scene add its content, then adds the counter and
 * sparkles and starts the story card or the voice line. Once a scene shows the next button, a
 * press on it either brings up the completion panel or returns to the hub. busy_ is shared with
 * the shop through a pointer and marks the times when play should not react.
 */
#include "services/activity_frame.h"

#include <cstdlib>

#include "services/effects.h"
#include "services/flow.h"
#include "services/messages.h"

namespace {

struct PanelButton {
    const char* normal;
    const char* pressed;
    Vec2 place;
    const char* command = nullptr;  // the host message it sends, if any
};
// Inside the panel, in the order home, rate, replay, next, more games.
constexpr std::array<PanelButton, 5> kPanelButtons{{
    {"c_home.png", "c_home_p.png", homeBtnPos},
    {"c_rate_us.png", "c_rate_us_p.png", rateBtnPos, "rateUs"},
    {"c_play_again.png", "c_play_again_p.png", replayBtnPos},
    {"c_next.png", "c_next_p.png", nextBtnPos},
    {"c_more_games.png", "c_more_games_p.png", moreGamesBtnPos, "moreGames"},
}};
// Indices into kPanelButtons and panelButtons_. levelComplete() tells the buttons apart by them,
// so the table and this list must keep the same order.
enum PanelIndex { kHome, kRate, kReplay, kNext, kMoreGames };

// Where the host has no back key, a home button in the top-left corner, right of the grown-ups'
// corner square, does what the back key does.
constexpr Vec2 kHomeButtonPlace{130, 592};
constexpr float kHomeButtonScale = 0.55f;
// An activity's "what to do" line starts once the fade into it is over.
constexpr double kPlayVoiceAfter = 1.0;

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

// The arrow rests kArrowLift above the place: for {100, 200} it bobs between y = 270 and y = 280.
// It moves while hidden too, so showing it takes only setVisible.
Sprite* ActivityScene::addArrow(Vec2 place) {
    Sprite* a = addSprite("c_arrow.png", place + kArrowLift, 6);
    a->setVisible(false);
    a->setScale(0.7f);
    a->run(forever(seq(moveBy({0, 10}, 0.3), moveBy({0, -10}, 0.3))));
    return a;
}

// The shop is given the member settings_, as the parameter has been moved from by then. This
// relies on settings_ being declared before shop_ in the class.
ActivityScene::ActivityScene(const char* name, FrameSettings settings)
    : Screen(name),
      settings_(std::move(settings)),
      shop_(settings_, {this, &busy_, [this](int g, int j) { useItem(g, j); }, [this] { popupOpened(); },
                        [this] { popupClosed(); }}) {}

bool ActivityScene::build() {
    if (settings_.creationMessage) privateMessage(settings_.creationMessage);

    setTouchHandlers({[this](Vec2 p) { return onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                      [this](Vec2 p) { onTouchEnded(p); }});
    setBackKeyHandler([this] { onBackKey(); });

    buildPanel();
    shop_.buildPopups();

    auto next = MenuItemImage::create("c_btn_next.png", "c_btn_next_p.png",
                                      [this](MenuItemImage* b) { MenuCloseCallback(b); });
    // The raw pointer is taken before the menu receives ownership below; it is used for as long as
    // the menu keeps the item.
    nextButton_ = next.get();
    nextButton_->setPosition(settings_.nextPos);
    nextButton_->setScale(settings_.nextScale);
    nextButton_->setTouchSize(kFingerSize);  // at half size the rooms' arrow is small for a finger
    nextButton_->setVisible(false);
    nextButton_->run(forever(seq(moveBy({10, 0}, 0.3), moveBy({-10, 0}, 0.3))));
    auto nextMenu = Menu::create();
    nextMenu->addItem(std::move(next));
    addChild(std::move(nextMenu), 55);

    shop_.buildWallet();
    shop_.buildTray();
    if (!hostAbilities().backKey) buildHomeButton();
    // An activity's next button waits at the top left too: it steps down clear of the home button
    // (it moves only sideways, so its box now is its box all along).
    if (homeButton_) {
        // y grows upward, so home.y is the lower edge of the home button's box. If that is 550 and
        // the next button's top is 570, the next button moves down 20 and the boxes just meet.
        const Rect home = homeButton_->touchBox(), next = nextButton_->touchBox();
        const bool sideBySide = next.x >= home.x + home.w || home.x >= next.x + next.w;
        if (!sideBySide && next.y + next.h > home.y) nextButton_->setPosition(nextButton_->position() - Vec2{0, next.y + next.h - home.y});
    }

    // While the content is built, doneSparkle_, finalSparkle_ and the shop's counter do not exist
    // yet; work that needs them belongs in buildFinished(). A false here ends the build, and
    // createLayer() then returns null.
    if (!buildContent()) return false;

    shop_.buildCounter();
    auto done = ParticleEmitter::create("p_done.plist");
    done->setPosition(settings_.doneSparklePos);
    done->stop();
    doneSparkle_ = addChild(std::move(done), 50);
    auto final = ParticleEmitter::create("p_final_screen.plist");
    final->setPosition(centerPos);
    final->stop();
    finalSparkle_ = addChild(std::move(final), 50);

    // A story card wins over playVoice. Without a card the frame does not call startPlay(), so
    // ready_ stays false unless the scene sets it itself.
    if (!settings_.storyImage.empty()) runStoryCard();
    else if (settings_.playVoice) run(seq(delay(kPlayVoiceAfter), call([this] { audio().playEffect(settings_.playVoice); })));
    buildFinished();
    return true;
}

void ActivityScene::buildPanel() {
    auto panel = Sprite::create("c_complete.png");
    panel->setPosition(centerPos);
    // Scale 0 keeps the finished panel out of sight, and panelShown() false, until the celebration
    // brings it up.
    panel->setScale(0);
    panel_ = addChild(std::move(panel), 500);
    auto menu = Menu::create();
    for (size_t i = 0; i < kPanelButtons.size(); ++i) {
        auto b = MenuItemImage::create(kPanelButtons[i].normal, kPanelButtons[i].pressed,
                                       [this](MenuItemImage* s) { levelComplete(s); });
        b->setPosition(kPanelButtons[i].place);
        b->setTouchSize(kFingerSize);
        // Rating and more games only where the host opens their pages.
        if (kPanelButtons[i].command && !hostActsOn(kPanelButtons[i].command)) {
            // The button is still added below, so the places in panelButtons_ go on matching
            // PanelIndex.
            b->setVisible(false);
            b->setEnabled(false);
        }
        panelButtons_[i] = menu->addItem(std::move(b));
    }
    panel_->addChild(std::move(menu), 500);
}

void ActivityScene::buildHomeButton() {
    auto b = MenuItemImage::create("c_home.png", "c_home_p.png", [this](MenuItemImage*) {
        // onBackKey() plays the click itself when backKeyClick is set; this covers the other case,
        // so a press clicks once either way. After leaving has begun it stays silent.
        if (!settings_.backKeyClick && !hasLeft()) audio().playEffect("m_click.mp3");
        onBackKey();
    });
    b->setPosition(kHomeButtonPlace);
    b->setScale(kHomeButtonScale);
    b->setTouchSize(kFingerSize);
    auto menu = Menu::create();
    homeButton_ = menu->addItem(std::move(b));
    // Under the scene's other buttons: where a touch area meets theirs, theirs wins.
    addChild(std::move(menu), 54);
}

void ActivityScene::runStoryCard() {
    auto card = Sprite::create(settings_.storyImage);
    card->setPosition({548, 1020});
    storyCard_ = addChild(std::move(card), 24);
    // With a storyHold of 4 the card lands and settles by 1.9 s, the voice starts, the card waits
    // 4.5 s, and startPlay() comes at 7.6 s, when the card has gone up again.
    storyCard_->run(seq(delay(1.0), moveTo(centerPos, 0.5), moveBy({0, 30}, 0.2), moveBy({0, -30}, 0.2),
                        call([this] { audio().playEffect(settings_.storyVoice); }),
                        delay(settings_.storyHold + 0.5), moveTo({548, 1416}, 0.5), delay(0.7),
                        call([this] { startPlay(); }), delay(1.0)));
}

void ActivityScene::showNextButton() { nextButton_->setVisible(true); }

void ActivityScene::openActivity(Vec2 tap, SceneFactory activity, const std::vector<std::string>& firstImages) {
    decodeAhead(firstImages);
    doneSparkle_->setPosition(tap);
    doneSparkle_->restart();
    busy_ = true;
    // The factory is copied into the action, which outlives this call, and runs only after the
    // wait. busy_ is not cleared here, so the hub takes no further tap meanwhile.
    run(seq(delay(1.0), unlessLeft([activity] { director().replaceScene(activity(), Transition::Fade, 0.8); })));
}

void ActivityScene::levelComplete(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    // The next scene is built as the argument, before cleanup() runs on this one.
    auto leave = [this](std::unique_ptr<Scene> scene) {
        cleanup();
        director().replaceScene(std::move(scene), Transition::Fade, 1.0);
    };
    if (sender == panelButtons_[kHome]) {
        leave(flow().home());
    } else if (sender == panelButtons_[kReplay]) {
        // With no replay factory the press only clicks and the panel stays.
        if (settings_.replay) leave(settings_.replay());
    } else if (sender == panelButtons_[kNext]) {
        leave(settings_.panelNext ? settings_.panelNext() : flow().selection());
    } else if (sender == panelButtons_[kRate]) {
        privateMessage(kPanelButtons[kRate].command);
    } else if (sender == panelButtons_[kMoreGames]) {
        privateMessage(kPanelButtons[kMoreGames].command);
    }
}

void ActivityScene::MenuCloseCallback(MenuItemImage* sender) {
    if (sender != nextButton_) return;
    audio().playEffect("m_click.mp3");
    // Hiding the button and setting busy_ come before either way on, so the button cannot be
    // pressed twice and play rests under the panel.
    nextButton_->setVisible(false);
    busy_ = true;
    if (settings_.nextHandler == FrameSettings::NextHandler::CelebrateInPlace) {
        MyClass::levelComplete(panel_, finalSparkle_);
        return;
    }
    // The value is stored before the hub is built, so that the new hub can already read it.
    if (settings_.hubKey) store().setInt(settings_.hubKey, settings_.hubValue);
    if (settings_.hub) director().replaceScene(settings_.hub(), Transition::Fade, 1.0);
}

void ActivityScene::backMenuCallback(MenuItemImage*) { audio().playEffect("m_click.mp3"); }

void ActivityScene::sparking(std::span<const char* const> voices) {
    if (voices.empty()) return;
    // The span is copied but not the names it points to, so the array must outlive the sparkle, as
    // the constant voice sets do. The voice is picked when the callback runs: in kTenWayVoices a
    // remainder of 8 gives m_random_1.mp3 again, so voices 1 and 8 come twice as often.
    doneSparkle_->run(praiseSparkle(doneSparkle_, [voices] { playPraise(voices[lrand48() % voices.size()]); }));
}

void ActivityScene::onBackKey() {
    // A repeated press ends here, before the click and the key reset. The callback handed to
    // goHome() gives play back by clearing busy_.
    if (!startLeaving()) return;
    busy_ = true;
    if (settings_.backKeyClick) audio().playEffect("m_click.mp3");
    if (settings_.backKeyReset) store().setInt(settings_.backKeyReset, 0);
    goHome([this] { busy_ = false; });
}

// ---------------------------------------------------------------- the next button under a popup

void ActivityScene::popupOpened() {
    // Only a button that was showing is marked. One not yet earned stays unmarked, so
    // popupClosed() does not reveal it early.
    if (!nextButton_->visible()) return;
    nextButton_->setVisible(false);
    nextHiddenByPopup_ = true;
}

void ActivityScene::popupClosed() {
    if (!nextHiddenByPopup_) return;
    nextHiddenByPopup_ = false;
    nextButton_->setVisible(true);
}
