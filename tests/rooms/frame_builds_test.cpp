// What the shared frame of each activity scene shows right after the build: the creation message,
// the story card, the coin counter (shown in place, or without a size), the popups, one hidden next
// button, and pending coins folded into the wallet within a fifth of a second. Each room's own
// build test checks the room's own parts.
#include <gtest/gtest.h>

#include <algorithm>

#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/tub.h"
#include "rooms/bedroom/aquarium.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/fridge.h"
#include "rooms/kitchen/sink.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {
namespace {

struct AnyFrame : FrameView<AnyFrame> {
    using FrameView::FrameView;
};

TEST(ActivityScenes, BuildTheFrameTheirSettingsAskFor) {
    enum class Counter { Shown, Sizeless };
    struct Case {
        const char* layer;
        std::unique_ptr<Scene> (*make)();
        std::map<std::string, int> stored;  // the wallet's "coin" and pending "COINS", and what else the scene needs
        const char* creationMessage;        // the first host message, or null for none
        bool story;
        Counter counter;
        bool popups;  // the coin and store popups, both hidden
        int coins;    // the balance 0.25 s after the build
    };
    const Case cases[] = {
        {"Scene_basin", Scene_basin::createScene, {{"coin", 30}, {"COINS", 70}}, nullptr, false, Counter::Shown,
         false, 100},
        {"Scene_tub", Scene_tub::createScene, {{"COINS", 40}}, nullptr, false, Counter::Sizeless, true, 40},
        {"Scene_DressUp", Scene_DressUp::createScene, {{"COINS", 100}}, "cacheSlot3", true, Counter::Sizeless, true,
         100},
        {"Scene_Bed_Cleanup", Scene_Bed_Cleanup::createScene, {{"coin", 70}, {"COINS", 30}}, "cacheSlot3", true,
         Counter::Shown, true, 100},
        {"Scene_Aquarium", Scene_Aquarium::createScene, {{"coin", 120}}, "cacheSlot3", false, Counter::Shown, false,
         120},
        {"Scene_sink", Scene_sink::createScene, {{"kitchen", 1}, {"coin", 5}, {"COINS", 15}}, "cacheSlot3", false,
         Counter::Shown, false, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        auto make = c.make;
        Harness h([make] { return std::make_unique<TestApp>([make] { return make(); }); },
                  HarnessOptions{.launch = false});
        for (auto& [key, value] : c.stored) h.store().setInt(key, value);
        h.runtime().launch();
        ASSERT_EQ(h.layerClass(), c.layer);
        AnyFrame v(h);

        if (c.creationMessage) {
            ASSERT_FALSE(h.hostMessages().empty());
            EXPECT_EQ(h.hostMessages()[0], std::string(R"({"calling_method_name":")") + c.creationMessage +
                                               R"(","calling_method_params":{}})");
        } else {
            EXPECT_TRUE(h.hostMessages().empty()) << "no creation message";
        }
        EXPECT_EQ(v.anyStoryCard() != nullptr, c.story);
        EXPECT_EQ(h.find("c_btn_next.png").size(), 1u) << "one next button";
        EXPECT_FALSE(v.nextButton()->visible());

        EXPECT_EQ(v.shop().hasCoinPopup(), c.popups);
        EXPECT_EQ(v.shop().hasStorePopup(), c.popups);
        if (c.popups) {
            EXPECT_FALSE(v.shop().coinPopup()->visible());
            EXPECT_FALSE(v.shop().storePopup()->visible());
        }

        int coin = c.stored.contains("coin") ? c.stored.at("coin") : 0;
        if (c.counter == Counter::Shown) {
            EXPECT_TRUE(v.shop().counterPlate()->visible());
            EXPECT_TRUE(v.shop().counterLabel()->visible());
            EXPECT_EQ(v.shop().counterPlate()->position(), (Vec2{548, 580}));
            EXPECT_EQ(v.shop().counterLabel()->position(), (Vec2{573, 578}));
            EXPECT_EQ(v.shop().counterLabel()->text(), std::to_string(coin)) << "the balance as stored";
        }
        h.seconds(0.25);
        EXPECT_EQ(h.store().getInt("coin", -1), c.coins);
        EXPECT_EQ(h.store().getInt("COINS", -1), 0);
        EXPECT_EQ(v.shop().counterLabel()->text(), std::to_string(c.coins));
        if (c.counter == Counter::Sizeless) {
            // The wallet still collects pending coins, but the counter has no size in this scene.
            EXPECT_TRUE(v.shop().counterLabel()->worldBox().empty());
            EXPECT_TRUE(v.shop().counterPlate()->worldBox().empty());
        }
    }
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// An activity without a story card says what to do once the fade into it is over, once.
TEST(ActivityScenes, WithoutAStoryCardSayWhatToDo) {
    struct Case {
        const char* layer;
        std::unique_ptr<Scene> (*make)();
        const char* voice;
    };
    const Case cases[] = {
        {"Scene_Fridge", Scene_Fridge::createScene, "m_do_fridge.mp3"},
        {"Scene_sink", Scene_sink::createScene, "m_do_sink.mp3"},
        {"Scene_basin", Scene_basin::createScene, "m_do_basin.mp3"},
        {"Scene_tub", Scene_tub::createScene, "m_do_tub.mp3"},
        {"Scene_Aquarium", Scene_Aquarium::createScene, "m_do_aquarium.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        auto make = c.make;
        Harness h([make] { return std::make_unique<TestApp>([make] { return make(); }); });
        ASSERT_EQ(h.layerClass(), c.layer);
        h.seconds(0.9);
        EXPECT_TRUE(h.effects().empty());
        h.seconds(0.2);
        EXPECT_EQ(h.effects(), std::vector<std::string>{c.voice});
        h.seconds(5);
        const auto fx = h.effects();
        EXPECT_EQ(std::count(fx.begin(), fx.end(), std::string(c.voice)), 1);
    }
}

}  // namespace
}  // namespace eng::test
