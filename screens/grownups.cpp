/*
 * Puts a multiplication question in front of the settings and shows one of three pages at a time:
 * question, settings or confirmation. Typed digits reach passed() or wrongAnswer(), and passed()
 * acts on purpose_: enter the settings, change the play limit or start afresh. A wrong answer
 * starts a wait that update() counts down and the store keeps, so leaving does not end it.
 * settingsCallback() serves the other two pages and sends the limit change and the fresh start
 * back through askFor(). Once leaving_ is set, keys, settings and the countdown stand still.
 */
#include "screens/grownups.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "services/constants.h"
#include "services/flow.h"
#include "services/messages.h"
#include "services/play_limit.h"

namespace {

constexpr const char* kFont = "f_MarkerFelt.ttf";
constexpr Color3 kInk{70, 48, 40};
constexpr Color3 kKind{200, 70, 60};

// Factors of the questions: small enough to say, too large for a young child to know. Only their
// two-digit products are asked, so every answer is typed as two digits.
constexpr int kLowest = 3, kHighest = 9;
// With factors from 3 to 9 this rules out only 3 times 3. The answers run from 12 to 81.
constexpr int kSmallestAnswer = 10;

// One factor pair per answer, every answer the factors can make, in ascending order.
const std::vector<std::vector<std::pair<int, int>>>& answers() {
    // Built once, on the first call, and never changed, so the returned reference stays valid.
    static const auto table = [] {
        std::vector<std::vector<std::pair<int, int>>> t;
        std::vector<int> products;
        for (int a = kLowest; a <= kHighest; ++a)
            for (int b = kLowest; b <= kHighest; ++b)
                if (a * b >= kSmallestAnswer) products.push_back(a * b);
        std::sort(products.begin(), products.end());
        // unique() removes only neighbouring duplicates, hence the sort before it: 12 comes in as
        // 3 times 4 and as 4 times 3. 25 different answers remain.
        products.erase(std::unique(products.begin(), products.end()), products.end());
        for (int p : products) {
            std::vector<std::pair<int, int>> pairs;
            // Finds each ordered pair within the factor range: 24 gives 3x8, 4x6, 6x4 and 8x3,
            // while 16 gives only 4x4, since 2 is too low. Every product came from such a pair, so
            // no list is empty and pickQuestion() can divide by its size.
            for (int a = kLowest; a <= kHighest; ++a)
                if (p % a == 0 && p / a >= kLowest && p / a <= kHighest) pairs.emplace_back(a, p / a);
            t.push_back(std::move(pairs));
        }
        return t;
    }();
    return table;
}

const char* numberWord(int n) {
    static constexpr std::array<const char*, 10> kWords{"zero", "one", "two",   "three", "four",
                                                         "five", "six", "seven", "eight", "nine"};
    // A number outside 0 to 9 gives an empty text instead of a read past the table.
    return n >= 0 && n < 10 ? kWords[n] : "";
}

constexpr double kWaitKeptStep = 10;  // seconds: how finely the stored wait follows the real one

constexpr Vec2 kPanelPos = centerPos;
constexpr Vec2 kClosePos{985, 568};
constexpr Vec2 kTitlePos{548, 570};
// The keypad: 1 2 3 / 4 5 6 / 7 8 9 / erase 0 ok, right of the question.
constexpr std::array<float, 3> kKeyX{680, 795, 910};
constexpr std::array<float, 4> kKeyY{455, 345, 235, 125};
constexpr Vec2 kPurposePos{345, 505};
constexpr Vec2 kQuestionPos{345, 440};
constexpr Vec2 kEntryPos{345, 300};
constexpr Vec2 kMessagePos{345, 175};
// The settings: three rows of six choices, then starting afresh.
constexpr float kRowTitleX = 235;
constexpr float kChoiceX = 405, kChoiceStep = 106;
constexpr float kMusicY = 460, kSoundsY = 350, kLimitY = 240;
constexpr Vec2 kAfreshPos{370, 110}, kResetTodayPos{726, 110};
constexpr Vec2 kYesPos{370, 210}, kNoPos{726, 210};

std::unique_ptr<Label> label(const std::string& text, float size, Vec2 place, Color3 color = kInk) {
    auto l = Label::create(text, kFont, size);
    l->setPosition(place);
    l->setColor(color);
    return l;
}

// An image button with its text in the middle.
std::unique_ptr<MenuItemImage> textButton(const char* image, const char* pressed, const std::string& text,
                                          float size, MenuItemImage::Callback cb, Color3 color = kInk) {
    auto b = MenuItemImage::create(image, pressed, std::move(cb));
    Size s = b->contentSize();
    // A child of the button in the button's own coordinates, so the text follows when the caller
    // places the button afterwards.
    b->addChild(label(text, size, {s.w / 2, s.h / 2 + 2}, color), 1);
    return b;
}

// "4:32" for a wait of 272 s.
std::string clockText(double seconds) {
    // Rounded up so that 0:00 is not shown while time is left: 0.2 s reads 0:01 and 64.3 s reads
    // 1:05. A negative wait counts as zero.
    int s = int(std::ceil(std::max(0.0, seconds)));
    std::string sec = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (sec.size() < 2 ? "0" : "") + sec;
}

// Clamping keeps a stored volume outside 0 to 1 within the row of buttons. Rounding to the nearest
// step makes a value from stepVolume() come back as the same step despite float error.
int volumeStep(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * (kVolumeSteps - 1))); }
float stepVolume(int step) { return float(step) / (kVolumeSteps - 1); }

}  // namespace

std::string GrownupsQuestion::words() const {
    return std::string("What is ") + numberWord(a) + " times " + numberWord(b) + "?";
}

int questionAnswerCount() { return int(answers().size()); }

double questionWait(int wrongInARow) {
    if (wrongInARow <= 0) return 0;
    // The first wrong answer takes the first wait, the second the next, and any count beyond the
    // table stays at its last entry.
    return kQuestionWaits[size_t(std::min<int>(wrongInARow, int(kQuestionWaits.size()))) - 1];
}

// Choosing the answer first and its pair second gives an answer with one pair the same chance as
// one with four. An answerPick of 27 gives 27 % 25 = 2, the third answer, 16, which can only be
// asked as 4 times 4. The remainder is taken before abs(), because abs() of the lowest long would
// overflow.
GrownupsQuestion pickQuestion(long answerPick, long pairPick) {
    const auto& t = answers();
    const auto& pairs = t[size_t(std::abs(answerPick % long(t.size())))];
    auto [a, b] = pairs[size_t(std::abs(pairPick % long(pairs.size())))];
    return {a, b};
}

std::unique_ptr<Scene> Scene_Grownups::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_Grownups> Scene_Grownups::create() {
    auto layer = std::make_unique<Scene_Grownups>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Scene_Grownups::init() {
    setBackKeyHandler([this] { close(); });
    // The screen below stays in sight, dimmed, and gets no touches while the corner is open.
    auto dimmer = Sprite::create("e_overlay_black.png");
    dimmer->setPosition(centerPos);
    dimmer->setOpacity(170);
    addChild(std::move(dimmer), 0);
    auto panel = Sprite::create("g_panel.png");
    panel->setPosition(kPanelPos);
    addChild(std::move(panel), 1);
    addChild(label("For grown-ups", 40, kTitlePos), 2);

    auto menu = Menu::create();
    close_ = menu->addItem(MenuItemImage::create("g_close.png", "g_close_p.png", [this](MenuItemImage*) {
        audio().playEffect("m_click.mp3");
        close();
    }));
    close_->setPosition(kClosePos);
    addChild(std::move(menu), 10);

    // Three page nodes at the same depth; show() makes one of them visible. They must be filled
    // before the wait or the question below writes to their labels.
    question_ = addChild(std::make_unique<Node>(), 5);
    settings_ = addChild(std::make_unique<Node>(), 5);
    confirm_ = addChild(std::make_unique<Node>(), 5);
    buildQuestion();
    buildSettings();
    buildConfirm();
    // A wait left from before (the corner was left, or the game ended, while the keys rested) goes on.
    Store& s = store();
    // The count of wrong answers survives leaving the corner, so coming back does not start the
    // waits from the beginning. A negative stored count becomes 0.
    wrong_ = std::max(0, s.getInt(keys::grownupsWrong, 0));
    float left = s.getFloat(keys::grownupsWait, 0);
    // The upper bound keeps a stored value from resting the keys longer than the last entry of
    // kQuestionWaits.
    waitLeft_ = left > 0 ? std::min(double(left), kQuestionWaits.back()) : 0;  // NaN and below 0: none
    show(Page::Question);
    if (waitLeft_ > 0) startWait();
    else ask();
    return true;
}

void Scene_Grownups::buildQuestion() {
    // Stays empty on entering; askFor() fills it when a question confirms a change.
    purposeText_ = question_->addChild(label("", 26, kPurposePos), 1);
    questionText_ = question_->addChild(label("", 36, kQuestionPos), 1);
    auto entry = Sprite::create("g_entry.png");
    entry->setPosition(kEntryPos);
    question_->addChild(std::move(entry), 0);
    entryText_ = question_->addChild(label("", 64, kEntryPos), 1);
    message_ = question_->addChild(label("", 28, kMessagePos, kKind), 1);

    auto keys = Menu::create();
    auto key = [this](int digit) {
        return textButton("g_key.png", "g_key_p.png", std::to_string(digit), 56,
                          [this](MenuItemImage* s) { keyCallback(s); });
    };
    for (int d = 1; d <= 9; ++d) {
        auto k = key(d);
        // Digit 6 has (6 - 1) % 3 = 2 and (6 - 1) / 3 = 1, so it lands in the third column of the
        // second row, at (910, 345).
        k->setPosition({kKeyX[(d - 1) % 3], kKeyY[(d - 1) / 3]});
        digits_[d] = keys->addItem(std::move(k));
    }
    auto zero = key(0);
    zero->setPosition({kKeyX[1], kKeyY[3]});
    digits_[0] = keys->addItem(std::move(zero));
    auto erase = MenuItemImage::create("g_key_erase.png", "g_key_erase_p.png", [this](MenuItemImage* s) { keyCallback(s); });
    erase->setPosition({kKeyX[0], kKeyY[3]});
    erase_ = keys->addItem(std::move(erase));
    auto ok = MenuItemImage::create("g_key_ok.png", "g_key_ok_p.png", [this](MenuItemImage* s) { keyCallback(s); });
    ok->setPosition({kKeyX[2], kKeyY[3]});
    // All keys share keyCallback(), which tells them apart by these stored pointers, so a new key
    // needs a member of its own to be recognised.
    ok_ = keys->addItem(std::move(ok));
    question_->addChild(std::move(keys), 2);
}

void Scene_Grownups::buildRow(Node* page, const char* title, float y, const std::array<const char*, 6>& names,
                              std::array<MenuItemImage*, 6>& out) {
    page->addChild(label(title, 32, {kRowTitleX, y}), 1);
    auto menu = Menu::create();
    for (size_t i = 0; i < names.size(); ++i) {
        auto b = textButton("g_choice.png", "g_choice_p.png", names[i], 32,
                            [this](MenuItemImage* s) { settingsCallback(s); });
        b->setPosition({kChoiceX + kChoiceStep * float(i), y});
        // The index kept here is the choice itself: settingsCallback() turns button i into volume
        // step i or into kPlayLimits[i].
        out[i] = menu->addItem(std::move(b));
    }
    page->addChild(std::move(menu), 2);
}

void Scene_Grownups::buildSettings() {
    static constexpr std::array<const char*, 6> kLevels{"off", "1", "2", "3", "4", "5"};
    // These captions must follow the order of kPlayLimits, because button i stores kPlayLimits[i]
    // whatever its caption says.
    static constexpr std::array<const char*, 6> kLimits{"off", "10", "20", "30", "45", "60"};
    buildRow(settings_, "Music", kMusicY, kLevels, music_);
    buildRow(settings_, "Sounds", kSoundsY, kLevels, sounds_);
    buildRow(settings_, "Play a day", kLimitY, kLimits, limits_);
    // Two and a half steps from the first choice, 405 + 265 = 670, is the middle of the row of
    // six.
    settings_->addChild(label("minutes", 22, {kChoiceX + kChoiceStep * 2.5f, kLimitY - 50}), 1);
    // One mark per row, drawn beneath the buttons. They get their places from markChoices() when
    // the settings page is shown.
    for (Sprite*& m : marks_) {
        auto mark = Sprite::create("g_choice_on.png");
        m = settings_->addChild(std::move(mark), 1);
    }
    auto menu = Menu::create();
    afresh_ = menu->addItem(textButton("g_wide.png", "g_wide_p.png", "Start afresh...", 32,
                                       [this](MenuItemImage* s) { settingsCallback(s); }));
    afresh_->setPosition(kAfreshPos);
    resetToday_ = menu->addItem(textButton("g_wide.png", "g_wide_p.png", "Reset today's time", 30,
                                           [this](MenuItemImage* s) { settingsCallback(s); }));
    resetToday_->setPosition(kResetTodayPos);
    settings_->addChild(std::move(menu), 2);
}

void Scene_Grownups::buildConfirm() {
    confirm_->addChild(label("Start afresh?", 48, {548, 450}), 1);
    confirm_->addChild(label("Coins, items, rooms and the daily bonus go back to the start.", 26, {548, 380}), 1);
    confirm_->addChild(label("The sound and play-time settings stay.", 26, {548, 340}), 1);
    auto menu = Menu::create();
    yes_ = menu->addItem(textButton("g_wide.png", "g_wide_p.png", "Yes, start afresh", 30,
                                    [this](MenuItemImage* s) { settingsCallback(s); }));
    yes_->setPosition(kYesPos);
    no_ = menu->addItem(textButton("g_wide.png", "g_wide_p.png", "No", 32,
                                   [this](MenuItemImage* s) { settingsCallback(s); }));
    no_->setPosition(kNoPos);
    confirm_->addChild(std::move(menu), 2);
}

void Scene_Grownups::show(Page page) {
    question_->setVisible(page == Page::Question);
    settings_->setVisible(page == Page::Settings);
    confirm_->setVisible(page == Page::Confirm);
    // Read afresh at each showing, so after a confirming question the marks show the limit now in
    // force, whether the change went through or was given up.
    if (page == Page::Settings) markChoices();
}

void Scene_Grownups::ask() {
    asked_ = pickQuestion(lrand48(), lrand48());
    // Digits typed for the old question must not count towards the new one.
    entry_.clear();
    questionText_->setText(asked_.words());
    entryText_->setText("");
    debugLog("grown-ups question asked");
}

void Scene_Grownups::askFor(Purpose purpose) {
    // For Purpose::Limit the caller sets pendingLimit_ beforehand; the text here and passed() both
    // read it. A pending limit of 0 means no limit and has its own wording.
    purpose_ = purpose;
    std::string why;
    if (purpose == Purpose::Afresh) why = "To start afresh, answer:";
    else if (purpose == Purpose::Limit && pendingLimit_ == 0) why = "To turn the play time limit off, answer:";
    else if (purpose == Purpose::Limit) why = "To make it " + std::to_string(pendingLimit_) + " minutes a day, answer:";
    purposeText_->setText(why);
    message_->setText("");
    show(Page::Question);
    if (pausing_) return;  // the wait goes on; its end asks
    if (waitLeft_ > 0) startWait();
    else ask();
}

void Scene_Grownups::keyCallback(MenuItemImage* sender) {
    // Keys pressed during the wait are ignored altogether, without even a click, and do not
    // lengthen it.
    if (pausing_ || leaving_) return;
    audio().playEffect("m_click.mp3");
    if (sender == ok_) {
        check();
    } else if (sender == erase_) {
        entry_.clear();
        entryText_->setText("");
    } else {
        for (int d = 0; d < 10; ++d)
            if (sender == digits_[d]) typed(d);
    }
}

void Scene_Grownups::typed(int digit) {
    // Every answer has two digits: a third is a wrong answer, as OK after one is.
    if (entry_.size() >= 2) return wrongAnswer();
    entry_ += char('0' + digit);
    entryText_->setText(entry_);
    message_->setText("");
}

void Scene_Grownups::check() {
    // OK on an empty entry costs nothing.
    if (entry_.empty()) return;
    // A single digit is wrong without being compared. The entry holds only digits from typed(), so
    // stoi() cannot fail on it.
    if (entry_.size() == 2 && std::stoi(entry_) == asked_.answer()) return passed();
    wrongAnswer();
}

void Scene_Grownups::passed() {
    debugLog("grown-ups question passed");
    // One right answer ends the row of wrong ones, in memory and in the store, so the next mistake
    // starts again from the shortest count.
    wrong_ = 0;
    store().setInt(keys::grownupsWrong, 0);
    entry_.clear();
    entryText_->setText("");
    switch (purpose_) {
        case Purpose::Enter:
            show(Page::Settings);
            // A host with settings of its own (the browser page's) shows them while the corner is open.
            pMessage("grownupsOpened");
            return;
        // Shows no page, because startAfresh() leaves this scene.
        case Purpose::Afresh:
            startAfresh();
            return;
        case Purpose::Limit:
            store().setInt(keys::playLimitMinutes, pendingLimit_);
            // The running play limit, if there is one, saves its own state after the new number is
            // stored.
            if (PlayLimit* l = PlayLimit::current()) l->save();
            debugLog("grown-ups: play time limit changed");
            // The confirmation is over, so the corner returns to its ordinary purpose before the
            // settings reappear.
            purpose_ = Purpose::Enter;
            show(Page::Settings);
            return;
    }
}

void Scene_Grownups::wrongAnswer() {
    debugLog("grown-ups question not passed");
    entry_.clear();
    entryText_->setText("");
    // Counted before the wait is looked up, since questionWait(0) would give no wait at all.
    ++wrong_;
    waitLeft_ = questionWait(wrong_);
    store().setInt(keys::grownupsWrong, wrong_);
    // Stored at once, so leaving right after a mistake does not escape the wait. Rounding goes up
    // to whole steps: 25 s is kept as 30.
    store().setFloat(keys::grownupsWait, float(std::ceil(waitLeft_ / kWaitKeptStep) * kWaitKeptStep));
    startWait();
}

void Scene_Grownups::startWait() {
    pausing_ = true;
    // The missed question disappears for the whole wait; a fresh one comes from ask() at the end.
    questionText_->setText("");
    showWait();
}

void Scene_Grownups::showWait() {
    message_->setText("Another question in " + clockText(waitLeft_));
}

void Scene_Grownups::update(double dt) {
    // The keys rest only while the question is on screen.
    if (!pausing_ || leaving_ || !question_->visible()) return;
    // Remembered so that the text is rebuilt only when the whole second changes, not on each
    // frame.
    double shown = std::ceil(waitLeft_);
    waitLeft_ -= dt;
    if (waitLeft_ > 0) {
        if (std::ceil(waitLeft_) != shown) showWait();
        // Kept rounded up to whole steps, so that ending the game never shortens the wait, and
        // written once a step.
        float kept = float(std::ceil(waitLeft_ / kWaitKeptStep) * kWaitKeptStep);
        // While the wait runs from 30 s down to just above 20 s the kept value stays 30, and at 20
        // s it becomes 20, so the store is written about once in ten seconds.
        if (kept != store().getFloat(keys::grownupsWait, 0)) store().setFloat(keys::grownupsWait, kept);
        return;
    }
    // The wait is cleared here and in the store before asking, so a restart from now on asks at
    // once. wrong_ stays, and another mistake moves on to the next wait.
    waitLeft_ = 0;
    pausing_ = false;
    store().setFloat(keys::grownupsWait, 0);
    message_->setText("Here is another one.");
    ask();
}

void Scene_Grownups::markChoices() {
    // The marks follow the store and not the last press, so they show what is really saved.
    int music = volumeStep(store().getFloat(keys::musicVolume, keys::defaultMusicVolume));
    int sounds = volumeStep(store().getFloat(keys::soundsVolume, keys::defaultSoundsVolume));
    int minutes = enforcedLimitMinutes(store());
    // A limit that matches none of the choices leaves the mark on the first button, \"off\".
    int limit = 0;
    for (size_t i = 0; i < kPlayLimits.size(); ++i)
        if (kPlayLimits[i] == minutes) limit = int(i);
    // The order here, music, sounds, limit, ties each mark to its row.
    const std::array<MenuItemImage*, 3> chosen{music_[music], sounds_[sounds], limits_[limit]};
    for (size_t i = 0; i < marks_.size(); ++i) marks_[i]->setPosition(chosen[i]->position());
}

void Scene_Grownups::settingsCallback(MenuItemImage* sender) {
    if (leaving_) return;
    // One loop walks all three rows, so limits_ and kPlayLimits need at least kVolumeSteps
    // entries, just as the volume rows do.
    for (int i = 0; i < kVolumeSteps; ++i) {
        if (sender == music_[i]) {
            audio().playEffect("m_click.mp3");
            // The store keeps the choice for later, and the call to audio() makes it heard now.
            store().setFloat(keys::musicVolume, stepVolume(i));
            audio().setMusicVolume(stepVolume(i));
        } else if (sender == sounds_[i]) {
            // Heard at once: the click plays at the new volume.
            store().setFloat(keys::soundsVolume, stepVolume(i));
            audio().setEffectsVolume(stepVolume(i));
            audio().playEffect("m_click.mp3");
        } else if (sender == limits_[i]) {
            audio().playEffect("m_click.mp3");
            // A change of the limit is confirmed by a second question.
            if (kPlayLimits[i] != enforcedLimitMinutes(store())) {
                // Only remembered here; the store changes in passed() after a right answer.
                // Returning early also leaves the mark on the old limit. Pressing the limit
                // already in force asks nothing.
                pendingLimit_ = kPlayLimits[i];
                askFor(Purpose::Limit);
                return;
            }
        }
    }
    if (sender == resetToday_) {
        audio().playEffect("m_click.mp3");
        if (PlayLimit* l = PlayLimit::current()) l->resetToday();
        return;
    }
    if (sender == afresh_) {
        audio().playEffect("m_click.mp3");
        show(Page::Confirm);
        return;
    }
    if (sender == no_) {
        audio().playEffect("m_click.mp3");
        show(Page::Settings);
        return;
    }
    if (sender == yes_) {
        audio().playEffect("m_click.mp3");
        // Yes clears nothing by itself: it leads to one more question, and passed() then calls
        // startAfresh().
        askFor(Purpose::Afresh);
        return;
    }
    // Reached after a volume press or a press on the limit already in force, the cases that stay
    // on the settings page with nothing further to ask.
    markChoices();
}

void Scene_Grownups::startAfresh() {
    // Progress goes; the corner's own settings and today's play count stay.
    Store& s = store();
    // One entry to carry over the clearing: its key, which of the two value types it is stored as,
    // the value, and whether it was there at all.
    struct Kept {
        const char* key;
        bool isFloat;
        float f = 0;
        int i = 0;
        bool had = false;
    };
    std::array<Kept, 8> kept{{{keys::musicVolume, true},
                              {keys::soundsVolume, true},
                              {keys::playLimitMinutes, false},
                              {keys::playedSeconds, false},
                              {keys::playedDate, false},
                              {keys::playedDayStart, false},
                              {keys::playedClock, false},
                              {keys::playedClockId, false}}};
    for (Kept& k : kept) {
        // A key that was absent stays absent afterwards, so its default goes on applying instead
        // of a written 0.
        k.had = s.has(k.key);
        if (k.isFloat) k.f = s.getFloat(k.key);
        else k.i = s.getInt(k.key);
    }
    // Clears everything, so all the kept values must be read before this and a new setting that
    // should survive has to join the list above.
    s.clear();
    for (const Kept& k : kept) {
        if (!k.had) continue;
        if (k.isFloat) s.setFloat(k.key, k.f);
        else s.setInt(k.key, k.i);
    }
    // Flushed only when the kept values are back in place.
    s.flush();
    debugLog("grown-ups: started afresh");
    // Set before the fade begins, so no key, setting or countdown acts on the emptied store in the
    // meantime.
    leaving_ = true;
    pMessage("grownupsClosed");
    // Over the rest screen the day's play time is still used up: the game goes on resting.
    PlayLimit* limit = PlayLimit::current();
    // (Home, when the rest screen's pack is not in yet: the play limit sends it on to rest once it is.)
    const bool rest = limit && limit->reached() && packAvailable(kRestPack);
    // Unlike close(), this does not go back to the screen below, which was built before the
    // progress was cleared.
    director().replaceScene(rest ? flow().rest() : flow().home(), Transition::Fade, 1.0);
}

void Scene_Grownups::close() {
    if (leaving_) return;
    // A confirming question goes back to the settings; the settings' answer stays given.
    if (purpose_ != Purpose::Enter && question_->visible()) {
        // Gives up the change without storing it. A wait under way is not lost: pausing_ stays
        // set, and update() stands still until a question is on screen again.
        purpose_ = Purpose::Enter;
        show(Page::Settings);
        return;
    }
    // Makes a second close request during the exit do nothing, so only one scene is popped.
    leaving_ = true;
    pMessage("grownupsClosed");
    director().popScene();
}
