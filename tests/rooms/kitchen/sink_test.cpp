/*
 * Plays the sink scene stroke by stroke and checks the rules of washing one dish: the sponge takes
 * the stain off, the lemon drips onto the froth, the soap fills it and the shower rinses it. The
 * fixture launches the scene with chosen stored values, and the moves it inherits must run in that
 * order, each followed by its wait, since a tool comes in only after the step before it is done.
 * The last two tests follow the stored values through a finished dish, back into the sink or on to
 * the hub.
 */
#include <gtest/gtest.h>

#include "tests/rooms/kitchen/kitchen_support.h"

namespace eng::test {
namespace {

// Starts on the sink at kitchen stage 1, the stage at which the hub opens it. A test that passes
// its own map replaces the default entirely, so it must name the stage again.
struct Sink : KitchenFixture {
    explicit Sink(const std::map<std::string, int>& stored = {{"kitchen", 1}})
        : KitchenFixture(sinkScene(), stored) {
        h.frames(1);
    }
    SinkView s() const { return sink(); }
    // True when any part of the tool's box overlaps the 1096 by 640 screen. The comparisons are
    // strict, so a box that only touches an edge, such as one starting at x = 1096, counts as off
    // screen.
    bool onScreen(Scene_sink::SinkTool t) const {
        Rect b = s()->tool(t)->worldBox();
        return b.x < 1096 && b.x + b.w > 0 && b.y < 640 && b.y + b.h > 0;
    }
    // Through the sponge and the lemon: the soap is in.
    void toSoap() {
        washStain();
        waitForLemon();
        squeezeLemon();
    }
};

TEST(SinkScene, EachToolWaitsOffScreenUntilItsStep) {
    Sink f;
    using T = Scene_sink;
    EXPECT_TRUE(f.onScreen(T::kSponge));
    EXPECT_FALSE(f.onScreen(T::kLemon));
    EXPECT_FALSE(f.onScreen(T::kSoap));
    EXPECT_FALSE(f.onScreen(T::kShower));
    EXPECT_EQ(f.s()->dish()->imageName(), "ssink_brtn_1.png");
    EXPECT_FALSE(f.s()->rack(0)->visible());
    f.washStain();
    f.waitForLemon();
    EXPECT_TRUE(f.onScreen(T::kLemon));
    EXPECT_FALSE(f.onScreen(T::kSponge));
    EXPECT_FALSE(f.onScreen(T::kSoap));
    f.squeezeLemon();
    EXPECT_TRUE(f.onScreen(T::kSoap));
    EXPECT_FALSE(f.onScreen(T::kShower));
    // One squeeze lets two drops fall, and both have sounded by the end of the 5 seconds that
    // squeezeLemon waits.
    EXPECT_EQ(f.count("m_drop.mp3"), 2);
    f.soapDish();
    f.waitForShower();
    EXPECT_TRUE(f.onScreen(T::kShower));
    EXPECT_FALSE(f.onScreen(T::kSoap));
}

// 113 sponge strokes take the stain off, 111 soap strokes fill the froth, 113 shower strokes rinse it.
TEST(SinkScene, StrokeCountsOfTheThreeRubbingTools) {
    Sink f;
    auto s = f.s();
    f.washStain(112);
    // Each stroke takes 2 off the opacity: 255 - 2 * 112 = 31.
    EXPECT_EQ(s->stainOpacity(), 31);
    f.h.seconds(0.4);  // the sponge is back at rest
    f.washStain(1);
    // The last stroke clears what is left instead of subtracting 2, which would give 29.
    EXPECT_EQ(s->stainOpacity(), 0);
    // The stain is also moved away, past the right edge at 1096.
    EXPECT_EQ(s->stain()->position(), (Vec2{1448, 320}));
    f.h.seconds(2.6);
    EXPECT_EQ(s->tool(Scene_sink::kSponge)->position(), (Vec2{1548, 320})) << "its step done, the sponge has left";
    f.waitForLemon();
    f.squeezeLemon();

    f.soapDish(110);
    // Filling goes up by 2 a stroke: 2 * 110 = 220. The next stroke jumps to 255, not 222, and
    // hides the lemon drops.
    EXPECT_EQ(s->fillValue(), 220);
    EXPECT_EQ(s->froth()->opacity(), 220);
    EXPECT_TRUE(s->drop(0)->visible());
    f.soapDish(1);  // the soap is still in hand, so this touch takes it along again
    EXPECT_EQ(s->fillValue(), 255);
    EXPECT_FALSE(s->drop(0)->visible());
    f.waitForShower();

    f.rinseDish(112);
    // Rinsing starts from the full 255 and mirrors the sponge: 112 strokes leave 31, and the 113th
    // clears the froth and moves it off screen.
    EXPECT_EQ(s->rinseValue(), 31);
    f.rinseDish(1);
    EXPECT_EQ(s->rinseValue(), 0);
    EXPECT_EQ(s->froth()->position(), (Vec2{1448, 320}));
}

// The stroke counter is not reset between tools, so a tool's first sound depends on how many
// strokes came before it. The default moves give 113 sponge and 111 soap strokes, 224 before the
// shower.
TEST(SinkScene, TheWorkSoundCountsStrokesOfAllToolsTogether) {
    Sink f;
    auto s = f.s();
    f.washStain();
    EXPECT_EQ(f.count("m_brush.mp3"), 11);  // strokes 10, 20, .. 110
    f.waitForLemon();
    f.squeezeLemon();
    // The soap's 7th stroke is stroke 120 of the scene.
    f.h.down(f.centre(s->tool(Scene_sink::kSoap)));
    f.scrub(f.centre(s->froth()), 6);
    EXPECT_EQ(f.count("m_brush.mp3"), 11);
    f.scrub(f.centre(s->froth()), 1);
    EXPECT_EQ(f.count("m_brush.mp3"), 12);
    f.scrub(f.centre(s->froth()), 104);
    f.h.up(f.centre(s->froth()));
    // 6 + 1 + 104 = 111 soap strokes end at stroke 224, with sounds at 120, 130, .. 220: eleven
    // more.
    EXPECT_EQ(f.count("m_brush.mp3"), 22);
    f.waitForShower();
    // Stroke 225 onwards: the shower sound at 230, 240, .. 330.
    f.h.down(f.centre(s->tool(Scene_sink::kShower)));
    f.scrub(f.centre(s->froth()), 5);
    EXPECT_EQ(f.count("m_shower.mp3"), 0);
    f.scrub(f.centre(s->froth()), 1);
    EXPECT_EQ(f.count("m_shower.mp3"), 1);
    f.scrub(f.centre(s->froth()), 107);
    EXPECT_EQ(f.count("m_shower.mp3"), 11);
    EXPECT_EQ(f.count("m_brush.mp3"), 22);
}

TEST(SinkScene, ReleasedSpongeSpinsHomeAndKeepsTheStainAsItWas) {
    Sink f;
    auto s = f.s();
    f.washStain(20);
    EXPECT_EQ(s->stainOpacity(), 215);
    // On its way home it cannot be taken.
    int before = clicks(f.h);
    f.tap(s->tool(Scene_sink::kSponge));
    // Taking a tool clicks, so an unchanged count means the touch was refused.
    EXPECT_EQ(clicks(f.h), before);
    f.h.frames(8);
    // Eight frames later the sponge is still turning on its way. The further 0.3 seconds bring it
    // to rest, and only then can washStain take it again.
    EXPECT_NE(s->tool(Scene_sink::kSponge)->rotation(), 0.0f);
    f.h.seconds(0.3);
    EXPECT_EQ(s->tool(Scene_sink::kSponge)->position().x, 963);
    EXPECT_EQ(s->stainOpacity(), 215);
    f.washStain(10);
    // Rubbing goes on from the kept value: 215 - 2 * 10 = 195.
    EXPECT_EQ(s->stainOpacity(), 195);
}

TEST(SinkScene, TheSoapStaysWhereTheFingerLeftIt) {
    Sink f;
    auto s = f.s();
    f.toSoap();
    Sprite* soap = s->tool(Scene_sink::kSoap);
    f.h.down(f.centre(soap));
    f.h.move({300, 500});
    f.h.up({300, 500});
    f.h.seconds(1);
    EXPECT_EQ(soap->position(), (Vec2{300, 500}));
    // The soap was carried, but the finger never crossed the froth, so nothing was filled.
    EXPECT_EQ(s->fillValue(), 0);
    // A touch anywhere and a move bring it back under the finger.
    f.h.down({100, 100});
    f.h.move({120, 110});
    EXPECT_EQ(soap->position(), (Vec2{120, 110}));
    f.h.up({120, 110});
}

TEST(SinkScene, TheLemonSqueezesOnlyOverTheFroth) {
    Sink f;
    auto s = f.s();
    f.washStain();
    f.waitForLemon();
    Sprite* lemon = s->tool(Scene_sink::kLemon);
    Rect froth = s->froth()->worldBox();
    // Drawn over the froth but with the finger beside it: nothing.
    f.h.down(f.centre(lemon));
    // Five points left of the froth's box: the finger's place decides, not the overlap of the two
    // images.
    f.h.move({froth.x - 5, froth.center().y});
    f.h.up({froth.x - 5, froth.center().y});
    f.h.seconds(1);
    EXPECT_EQ(f.count("m_drop.mp3"), 0);
    f.h.down({900, 500});
    f.h.move(froth.center());
    f.h.up(froth.center());
    // From the release on, the first drop has sounded by 0.85 seconds and the second by 1.85. The
    // soap is still parked at 1368 then, is moving by 3.85 and can be taken by 5.05.
    f.h.seconds(0.85);
    EXPECT_EQ(f.count("m_drop.mp3"), 1);
    EXPECT_TRUE(s->drop(0)->visible());
    f.h.seconds(1.0);
    EXPECT_EQ(f.count("m_drop.mp3"), 2);
    EXPECT_EQ(s->tool(Scene_sink::kSoap)->position().x, 1368) << "the soap waits for the lemon to finish";
    f.h.seconds(2.0);
    EXPECT_LT(s->tool(Scene_sink::kSoap)->position().x, 1368) << "the lemon has finished: the soap comes in";
    f.h.seconds(1.2);
    int before = clicks(f.h);
    f.h.down(f.centre(s->tool(Scene_sink::kSoap)));
    EXPECT_EQ(clicks(f.h), before + 1) << "and can be taken";
}

TEST(SinkScene, TheFirstDishGoesOnTheRackAndTheSceneRunsAgain) {
    Sink f;
    f.playSink();
    ASSERT_EQ(f.h.layerClass(), "Scene_sink");
    // One dish is done, while the kitchen stage stays at 1, so the sink is built again with the
    // second dish and the first one on the rack.
    EXPECT_EQ(f.h.store().getInt("utensil", -1), 1);
    EXPECT_EQ(f.h.store().getInt("kitchen", -1), 1);
    auto s = f.s();
    EXPECT_EQ(s->dish()->imageName(), "ssink_brtn_2.png");
    EXPECT_TRUE(s->rack(0)->visible());
    EXPECT_FALSE(s->rack(1)->visible());
}

TEST(SinkScene, TheSecondDishEndsTheKitchenAndReturnsToTheHub) {
    Sink f({{"kitchen", 1}, {"utensil", 1}});
    auto s = f.s();
    EXPECT_EQ(s->dish()->imageName(), "ssink_brtn_2.png");
    EXPECT_TRUE(s->rack(0)->visible());
    f.washStain();
    f.waitForLemon();
    f.squeezeLemon();
    f.soapDish();
    f.waitForShower();
    f.rinseDish();
    // The steps of playSink are spelled out to look in halfway: 2.8 + 2.3 seconds make up its
    // final wait of 5.1. By now the dish has gone to the rack, before the scene changes.
    f.h.seconds(2.8);
    EXPECT_TRUE(s->rack(1)->visible());
    EXPECT_FALSE(s->dish()->visible());
    f.h.seconds(2.3);
    ASSERT_EQ(f.h.layerClass(), "Scene_Kitchen");
    // The dish count starts over, ready for another visit.
    EXPECT_EQ(f.h.store().getInt("utensil", -1), 0);
    // The hub read 2, shows its next button and has turned the stage back into 0.
    EXPECT_TRUE(f.hub()->nextButton()->visible());
    EXPECT_EQ(f.h.store().getInt("kitchen", -1), 0);
    // The 2 is overwritten as soon as the hub reads it, so only the log of store writes can show
    // that the sink stored it.
    bool wroteTwo = false;
    for (const Event& e : f.h.events("store")) wroteTwo |= e.data["key"] == "kitchen" && e.data["value"] == 2;
    EXPECT_TRUE(wroteTwo);
}

}  // namespace
}  // namespace eng::test
