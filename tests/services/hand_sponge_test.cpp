// The hand sponge shared by the fridge, the bedroom and the aquarium: once its last stain has gone
// it waits 1.5 s and leaves, and the scene's next step comes. A tap on it during that wait must not
// take it back in hand (that would stop its exit, and the scene could never be finished).
#include <gtest/gtest.h>

#include <functional>

#include "tests/rooms/bedroom/bedroom_support.h"
#include "tests/rooms/kitchen/kitchen_support.h"

namespace eng::test {
namespace {

// What a scene's row hands the check: its harness, its sponge, and whether its next step has come.
using Check = std::function<void(Harness&, Node* sponge, const std::function<bool()>& nextStepCame)>;

struct Row {
    const char* scene;
    // Plays the scene until its last stain has just gone (the finger lifted), then runs the check.
    std::function<void(const Check&)> play;
};

const Row kRows[] = {
    {"fridge",
     [](const Check& check) {
         KitchenFixture f(fridgeScene());
         f.h.frames(1);
         f.killGerms();
         f.throwAllTrash();
         f.rubAllStains();
         ASSERT_TRUE(f.fridge()->stainsDone());
         // The food bar comes in from above and settles in the middle.
         check(f.h, f.fridge()->sponge(), [&] { return f.fridge()->bar()->position() == centerPos; });
     }},
    {"bedroom",
     [](const Check& check) {
         BedroomFixture f;
         f.h.seconds(kReady + 0.1);
         f.putAll(Kind::Trash);
         f.rubAllStains();
         for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.s()->stainDone(i)) << i;
         // The toy basket comes in.
         check(f.h, f.s()->sponge(), [&] { return f.s()->toyBasket(0)->position() == Vec2{128, 120}; });
     }},
    {"aquarium",
     [](const Check& check) {
         Harness h([] { return std::make_unique<TestApp>([] { return Scene_Aquarium::createScene(); }); });
         AquariumView a(h);
         h.down(a->sponge()->worldBox().center());
         for (int k = 0; k < kGlassRubs; ++k) h.move(a->stain()->worldBox().center() + Vec2{k % 2 ? 6.f : -6.f, 0});
         h.up({500, 100});
         ASSERT_EQ(a->stainOpacity(), 0);
         check(h, a->sponge(), [&] { return a->nextButton()->visible(); });
     }},
};

TEST(HandSponge, ATapDuringItsWaitAfterTheLastStainNeitherTakesItNorStopsItsExit) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.scene);
        row.play([](Harness& h, Node* sponge, const std::function<bool()>& nextStepCame) {
            h.seconds(0.5);
            ASSERT_FALSE(sponge->worldBox().empty());
            const int before = clicks(h);
            Vec2 on = sponge->worldBox().center();
            h.down(on);
            EXPECT_EQ(clicks(h), before) << "the sponge was taken in hand";
            h.move(on + Vec2{-150, -100});
            h.up(on + Vec2{-150, -100});
            // 1.5 s of waiting and 1 s of flight from the last stain, and a little for the next step.
            h.seconds(2.2);
            EXPECT_NEAR(sponge->position().x, cleanup::kFinishPlace.x, 0.01);
            EXPECT_NEAR(sponge->position().y, cleanup::kFinishPlace.y, 0.01);
            h.seconds(2.5);
            EXPECT_TRUE(nextStepCame());
        });
    }
}

}  // namespace
}  // namespace eng::test
