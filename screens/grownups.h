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

inline constexpr int kWrongBeforePause = 2;
inline constexpr double kQuestionPause = 5;  // seconds without keys after two wrong answers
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
    bool init();
    void buildQuestion();
    void buildSettings();
    void buildConfirm();
    // A row of six pill buttons under a title; the chosen one is marked.
    void buildRow(Node* page, const char* title, float y, const std::array<const char*, 6>& names,
                  std::array<MenuItemImage*, 6>& out);
    void show(Page page);
    void ask();
    void check();
    void typed(int digit);
    void markChoices();
    void startAfresh();
    void close();

    Node* question_ = nullptr;
    Node* settings_ = nullptr;
    Node* confirm_ = nullptr;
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
    MenuItemImage* yes_ = nullptr;
    MenuItemImage* no_ = nullptr;

    GrownupsQuestion asked_;
    std::string entry_;
    int wrong_ = 0;
    bool pausing_ = false;
    bool leaving_ = false;
};
