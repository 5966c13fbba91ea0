// No picture is cut by the screen's edge: every picture shown while a screen or room waits for the
// child lies wholly on the screen or wholly off it (waiting to come in), but for backgrounds that
// cover the whole screen.
#include <gtest/gtest.h>

#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/tub.h"
#include "rooms/bedroom/aquarium.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/fridge.h"
#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/sink.h"
#include "screens/age.h"
#include "screens/daily_bonus.h"
#include "screens/home.h"
#include "screens/selection.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

TEST(Pictures, NoneIsCutByTheScreensEdge) {
    struct Case {
        const char* layer;
        std::unique_ptr<Scene> (*make)();
        double at;  // seconds after the build: the story card, where there is one, has left
    };
    const Case cases[] = {
        {"Scene_Home", Scene_Home::createScene, 3.5},
        {"Scene_DailyBonus", Scene_DailyBonus::createScene, 1},
        {"Scene_Age", Scene_Age::createScene, 2},
        {"Scene_Selection", Scene_Selection::createScene, 3},
        {"Scene_Kitchen", Scene_Kitchen::createScene, 14},
        {"Scene_Fridge", Scene_Fridge::createScene, 2},
        {"Scene_sink", Scene_sink::createScene, 3},
        {"Scene_Bathroom", Scene_Bathroom::createScene, 14},
        {"Scene_basin", Scene_basin::createScene, 3},
        {"Scene_tub", Scene_tub::createScene, 3},
        {"Scene_Bed_Cleanup", Scene_Bed_Cleanup::createScene, 12},
        {"Scene_Aquarium", Scene_Aquarium::createScene, 3},
        {"Scene_DressUp", Scene_DressUp::createScene, 12},
    };
    const Rect screen{0, 0, 1096, 640};
    constexpr float kSlack = 2;  // a shadow's pixel over the edge is not a cut
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        auto make = c.make;
        Harness h([make] { return std::make_unique<TestApp>([make] { return make(); }); });
        ASSERT_EQ(h.layerClass(), c.layer);
        h.seconds(c.at);
        for (Node* n : nodesInDrawingOrder(h.scene())) {
            auto* sprite = dynamic_cast<Sprite*>(n);
            if (!sprite || !sprite->texture() || !n->visibleInTree() || n->opacity() == 0) continue;
            Rect b = n->worldBox();
            if (b.empty()) continue;
            // A trimmed picture is clear outside its stored part: only that part counts.
            const Texture& t = *sprite->texture();
            if (t.trimmed() && t.width > 0 && t.height > 0) {
                const float sx = b.w / float(t.width), sy = b.h / float(t.height);
                b = {b.x + t.trimX * sx, b.y + (t.height - t.trimY - t.trimH) * sy, t.trimW * sx, t.trimH * sy};
            }
            const bool covers = b.x <= 0 && b.y <= 0 && b.x + b.w >= screen.w && b.y + b.h >= screen.h;
            const bool inside = b.x >= -kSlack && b.y >= -kSlack && b.x + b.w <= screen.w + kSlack &&
                                b.y + b.h <= screen.h + kSlack;
            const bool outside = b.x >= screen.w || b.y >= screen.h || b.x + b.w <= 0 || b.y + b.h <= 0;
            EXPECT_TRUE(covers || inside || outside) << n->imageName() << " is cut: " << b.x << ", " << b.y << " "
                                                     << b.w << " x " << b.h;
        }
    }
}

}  // namespace
}  // namespace eng::test
