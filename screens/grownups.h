// The grown-ups' corner, pushed over any screen: first a question a young child cannot answer (a
// multiplication written out in words, answered on a keypad), then the music and sound volumes,
// the daily play-time limit and starting afresh. The back key or the close button leaves it.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/game_api.h"
#include "services/screen.h"

// A question: a times b, its words and its answer.
struct GrownupsQuestion {
    int a = 0, b = 0;
    int answer() const { return a * b; }
    std::string words() const;  // "What is seven times eight?"
};
// The question for two random numbers: the first picks the answer among all the answers the
// question can have, equally often, so no answer is right for more than one question in twenty;
// the second picks which of its factor pairs is asked, in which order.
GrownupsQuestion pickQuestion(long answerPick, long pairPick);
// How many different answers pickQuestion gives.
int questionAnswerCount();

// The keys rest after every wrong answer, longer after each further one in a row (the last wait
// for every one after): a guessing child gets a handful of tries an hour, a grown-up who slips
// waits 5 s. The count and the time left are stored, so leaving the corner or the game changes
// nothing; the wait runs while the question is on screen, and a right answer clears the count.
inline constexpr std::array<double, 5> kQuestionWaits{5, 15, 60, 300, 900};
// The wait after the n-th wrong answer in a row (n from 1); 0 for none.
double questionWait(int wrongInARow);
// Volume steps of the corner: stored values 0, 0.2 ... 1.
inline constexpr int kVolumeSteps = 6;

class Scene_Grownups : public Screen {
public:
    static std::unique_ptr<Scene> createScene();
    static std::unique_ptr<Scene_Grownups> create();
    Scene_Grownups() : Screen("Scene_Grownups") {}

    void keyCallback(MenuItemImage* sender);
    void settingsCallback(MenuItemImage* sender);

private:
    enum class Page { Question, Settings, Confirm };
    // What a right answer to the question does: open the settings, or confirm one of the two
    // settings a child could do harm with.
    enum class Purpose { Enter, Afresh, Limit };
    bool init();
    void buildQuestion();
    void buildSettings();
    void buildConfirm();
    // A row of six pill buttons under a title; the chosen one is marked.
    void buildRow(Node* page, const char* title, float y, const std::array<const char*, 6>& names,
                  std::array<MenuItemImage*, 6>& out);
    void show(Page page);
    void ask();
    void askFor(Purpose purpose);
    void check();
    void wrongAnswer();
    void startWait();
    void update(double dt) override;
    void showWait();
    void passed();
    void typed(int digit);
    void markChoices();
    void startAfresh();
    void close();

    Node* question_ = nullptr;
    Node* settings_ = nullptr;
    Node* confirm_ = nullptr;
    Label* purposeText_ = nullptr;
    Label* questionText_ = nullptr;
    Label* entryText_ = nullptr;
    Label* message_ = nullptr;
    std::array<MenuItemImage*, 10> digits_{};
    MenuItemImage* erase_ = nullptr;
    MenuItemImage* ok_ = nullptr;
    MenuItemImage* close_ = nullptr;
    std::array<MenuItemImage*, 6> music_{};
    std::array<MenuItemImage*, 6> sounds_{};
    std::array<MenuItemImage*, 6> limits_{};
    std::array<Sprite*, 3> marks_{};
    MenuItemImage* afresh_ = nullptr;
    MenuItemImage* resetToday_ = nullptr;
    MenuItemImage* yes_ = nullptr;
    MenuItemImage* no_ = nullptr;

    GrownupsQuestion asked_;
    std::string entry_;
    Purpose purpose_ = Purpose::Enter;
    int pendingLimit_ = 0;  // the limit a right answer sets (Purpose::Limit)
    int wrong_ = 0;         // wrong answers in a row (stored)
    double waitLeft_ = 0;   // seconds the keys still rest (stored in whole seconds)
    bool pausing_ = false;
    bool leaving_ = false;
};
