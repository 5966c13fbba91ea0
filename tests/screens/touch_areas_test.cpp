// On the smallest phone the picture's 640 points are about 390 CSS pixels high: every control a
// child presses takes touches over at least a fingertip (kFingerSize, 60 CSS pixels there), and no
// two controls shown together reach into each other.
#include <gtest/gtest.h>

#include "rooms/bedroom/aquarium.h"
#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/fridge.h"
#include "screens/age.h"
#include "screens/daily_bonus.h"
#include "screens/home.h"
#include "services/constants.h"
#include "services/messages.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(TouchAreas, EveryButtonIsAFingertipWideAndMeetsNoOther) {
    struct Case {
        const char* what;
        std::unique_ptr<Scene> (*make)();
        double at;
        bool back;  // with the back key pressed first (home: the exit dialog)
    };
    const Case cases[] = {
        {"home", Scene_Home::createScene, 3.5, false},
        {"the exit dialog", Scene_Home::createScene, 3.5, true},
        {"the daily bonus", Scene_DailyBonus::createScene, 1, false},
        {"the fridge", Scene_Fridge::createScene, 2, false},
        {"the dress-up room", Scene_DressUp::createScene, 19, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto make = c.make;
        Harness h([make] { return std::make_unique<TestApp>([make] { return make(); }); },
                  HarnessOptions{.launch = false});
        // A touch screen without a back key: the rooms show their home button too.
        ASSERT_TRUE(readHostAbilities(R"({"backKey": false})", h.engine().host));
        h.runtime().launch();
        h.seconds(c.at);
        if (c.back) {
            h.back();
            h.frames(2);
        }
        std::vector<MenuItemImage*> shown;
        for (Node* n : nodesInDrawingOrder(h.scene())) {
            auto* b = dynamic_cast<MenuItemImage*>(n);
            if (!b || !b->visibleInTree() || !b->enabled() || b->worldBox().empty()) continue;
            // A dialog covers what is under it: only the buttons above the top-most dialog count.
            shown.push_back(b);
        }
        if (c.back) std::erase_if(shown, [](MenuItemImage* b) { return b->z() < 515 && b->parent()->z() < 515; });
        ASSERT_FALSE(shown.empty()) << nodesInDrawingOrder(h.scene()).size();
        for (MenuItemImage* b : shown) {
            const Rect t = b->touchBox();
            EXPECT_GE(t.w, kFingerSize.w - 0.01f) << b->imageName();
            EXPECT_GE(t.h, kFingerSize.h - 0.01f) << b->imageName();
        }
        // Growing a touch area may not make it reach a neighbour: where two areas meet, their
        // pictures already do (the layout's own: the exit dialog's yes and no, the wobbling buttons).
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_TRUE(!overlap(shown[i]->touchBox(), shown[j]->touchBox()) ||
                            overlap(shown[i]->worldBox(), shown[j]->worldBox()))
                    << shown[i]->imageName() << " and " << shown[j]->imageName();
    }
}

// The age keys are pictures the screen tests by their boxes: a fingertip wide, apart.
TEST(TouchAreas, AnAgeKeyTakesATouchAFingertipWideAroundIt) {
    Harness h([] { return std::make_unique<TestApp>([] { return Scene_Age::createScene(); }); });
    h.seconds(1);
    Node* three = h.nth("sa_3.png", 0);
    const Vec2 c = three->worldBox().center();
    h.clearEvents();
    h.tap(c + Vec2{kFingerSize.w / 2 - 2, kFingerSize.h / 2 - 2});  // off the picture, in its touch area
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"m_click.mp3", "m_n_3.mp3"}));
    h.seconds(0.5);
    h.clearEvents();
    h.tap(c + Vec2{kFingerSize.w / 2 + 1, 0});  // between the 3 and the 4: neither
    h.tap(c + Vec2{0, kFingerSize.h / 2 + 1});  // above the 3: nothing is there
    EXPECT_TRUE(h.effects().empty());
}

}  // namespace
}  // namespace eng::test
