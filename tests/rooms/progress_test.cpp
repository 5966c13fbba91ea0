// A room's stored progress outside the stages the room knows (a store edited by hand, or written by
// another version) would leave the room a dead end: it counts as the room's starting stage.
#include <gtest/gtest.h>

#include "rooms/bathroom/bathroom.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/sink.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

struct ProgressCase {
    const char* key;
    int value;
    std::unique_ptr<Scene> (*room)();
    std::function<void(Harness&)> startsAtTheBeginning;
};

std::ostream& operator<<(std::ostream& o, const ProgressCase& c) { return o << c.key << " = " << c.value; }

// The story card and the fridge's arrow; a tap on the fridge opens it.
void kitchenStart(Harness& h) {
    EXPECT_FALSE(h.find("sk_story.png").empty());
    h.seconds(13.2);
    h.tapImage("sk_btn_1.png");
    h.seconds(2);
    EXPECT_EQ(h.layerClass(), "Scene_Fridge");
}

// The story card and the germs of a dirty room.
void bathroomStart(Harness& h) {
    EXPECT_FALSE(h.find("sb_story.png").empty());
    EXPECT_NE(h.top("st_germs_1.png"), nullptr);
    EXPECT_NE(h.top("st_dirt_1.png"), nullptr);
}

// The first dish, with no dish on the rack yet.
void sinkStart(Harness& h) {
    EXPECT_NE(h.top("ssink_brtn_1.png"), nullptr);
    for (Node* rack : h.find("ssink_utensil_1.png")) EXPECT_FALSE(rack->visible());
}

class RoomProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(RoomProgress, AnUnknownValueCountsAsTheStartingStage) {
    const ProgressCase& c = GetParam();
    Harness h([&c] { return std::make_unique<TestApp>(c.room); }, HarnessOptions{.launch = false});
    h.store().setInt(c.key, c.value);
    h.runtime().launch();
    h.frames(1);
    c.startsAtTheBeginning(h);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomProgress,
    testing::Values(ProgressCase{"kitchen", 3, &Scene_Kitchen::createScene, kitchenStart},
                    ProgressCase{"kitchen", -1, &Scene_Kitchen::createScene, kitchenStart},
                    ProgressCase{"bathroom", 5, &Scene_Bathroom::createScene, bathroomStart},
                    ProgressCase{"bathroom", -7, &Scene_Bathroom::createScene, bathroomStart},
                    ProgressCase{"utensil", 2, &Scene_sink::createScene, sinkStart},
                    ProgressCase{"utensil", 2147483647, &Scene_sink::createScene, sinkStart},
                    ProgressCase{"utensil", -1, &Scene_sink::createScene, sinkStart}));

}  // namespace
}  // namespace eng::test
