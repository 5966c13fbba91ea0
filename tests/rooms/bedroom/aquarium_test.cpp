#include "tests/rooms/bedroom/bedroom_support.h"

namespace eng::test {
namespace {

// The aquarium alone, as the first scene.
struct AquariumFixture {
    explicit AquariumFixture(int coins = 0)
        : h([] { return std::make_unique<TestApp>([] { return Scene_Aquarium::createScene(); }); },
            HarnessOptions{.launch = false}) {
        h.store().setInt("coin", coins);
        h.runtime().launch();
    }
    AquariumView s() {
        EXPECT_NE(h.layerAs<Scene_Aquarium>(), nullptr) << "running: " << h.layerClass();
        return AquariumView(h);
    }
    Vec2 sponge() { return s()->sponge()->worldBox().center(); }
    Vec2 stain() { return {498, 360}; }
    void scrub(int n) {
        for (int k = 0; k < n; ++k) h.move(stain() + Vec2{k % 2 ? 6.f : -6.f, 0});
    }
    int count(const std::string& effect) {
        auto fx = h.effects();
        return int(std::count(fx.begin(), fx.end(), effect));
    }
    Harness h;
};

// The frame's parts at the build are checked with every scene's in tests/rooms/frame_builds_test.cpp.
TEST(Aquarium, BuildsWithTheSpongeReadyAtOnce) {
    AquariumFixture f;
    auto s = f.s();
    EXPECT_EQ(s->stain()->opacity(), 255);
    EXPECT_EQ(s->sponge()->runningActions(), 2);
    // No story card: the sponge can be taken at once.
    f.h.down(f.sponge());
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    f.h.move({300, 300});
    EXPECT_EQ(s->sponge()->position(), (Vec2{300, 300})) << "the sponge is in hand";
}

TEST(Aquarium, TheStainNeedsOneHundredThirteenRubsWithTheGlassSoundEveryThirtyFifth) {
    AquariumFixture f;
    auto s = f.s();
    f.h.down(f.sponge());
    f.scrub(34);
    EXPECT_EQ(f.count("m_glass.mp3"), 0);
    f.scrub(1);
    EXPECT_EQ(f.count("m_glass.mp3"), 1);
    EXPECT_EQ(s->stain()->opacity(), 255 - 2 * 35);
    // Lifting the finger keeps the opacity, cuts the sound and sends the sponge to its rest.
    f.h.up({300, 300});
    EXPECT_EQ(f.h.events("stop_effects").size(), 1u);
    // On its way to the rest it cannot be taken.
    int before = clicks(f.h);
    f.h.tap(f.sponge());
    EXPECT_EQ(clicks(f.h), before);
    f.h.seconds(0.3 - 2.0 / 60);
    EXPECT_NEAR(s->sponge()->position().y, 155, 1) << "home, and bobbing again";
    EXPECT_EQ(s->sponge()->position().x, 133);
    EXPECT_EQ(s->stainOpacity(), 185);
    f.h.down(f.sponge());
    f.scrub(77);
    EXPECT_EQ(f.count("m_glass.mp3"), 3);
    EXPECT_EQ(s->stainOpacity(), 31);
    f.h.clearEvents();
    f.scrub(1);
    EXPECT_EQ(s->stain()->opacity(), 0);
    EXPECT_EQ(s->stain()->position(), (Vec2{1448, 320}));
    EXPECT_TRUE(f.h.events("log").empty()) << "a stain rubbed away writes no log line";
    f.h.frames(1);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{498, 360}));
    // The clean glass lets go of the sponge: the finger no longer carries it.
    f.h.move({300, 300});
    EXPECT_NE(s->sponge()->position(), (Vec2{300, 300}));
}

TEST(Aquarium, TheNextButtonShowsTwoAndAHalfSecondsAfterTheGlassIsClean) {
    AquariumFixture f;
    auto s = f.s();
    f.h.down(f.sponge());
    f.scrub(kGlassRubs);
    f.h.up({300, 300});
    f.h.seconds(2.4);
    EXPECT_FALSE(s->nextButton()->visible());
    f.h.seconds(0.15);
    EXPECT_TRUE(s->nextButton()->visible());
    EXPECT_NEAR(s->sponge()->position().x, 1548, 0.01);
    // The sponge has gone for good.
    f.h.clearEvents();
    f.h.tap({1000, 320});
    f.h.tap({128, 180});
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    EXPECT_NEAR(s->sponge()->position().x, 1548, 0.01);
}

TEST(Aquarium, OnlyTheSpongeCleansTheGlass) {
    AquariumFixture f;
    auto s = f.s();
    f.h.down({800, 120});
    f.scrub(kGlassRubs + 5);
    f.h.up({800, 120});
    EXPECT_EQ(s->stainOpacity(), 255);
    EXPECT_EQ(s->sponge()->runningActions(), 2) << "the sponge keeps waiting";
}

TEST(Aquarium, TheNextButtonReturnsToTheBedroomWhichFinishesTheVisitASecondLater) {
    BedroomFixture f;
    auto room = f.s();
    f.h.seconds(kReady + 0.1);
    f.tap(room->aquarium());
    ASSERT_EQ(f.h.layerClass(), "Scene_Aquarium");
    EXPECT_EQ(f.h.engine().director.stackDepth(), 2u);
    AquariumView a(f.h);
    f.h.down(f.centre(a->sponge()));
    f.scrub(f.centre(a->stain()), kGlassRubs);
    f.h.seconds(2.6);
    f.h.clearEvents();
    f.tap(a->nextButton());
    f.h.frames(1);
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    EXPECT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
    EXPECT_EQ(f.h.engine().director.stackDepth(), 1u);
    EXPECT_EQ(f.h.events("scene").at(0).data["op"], "pop");
    EXPECT_EQ(f.count("m_sparking.mp3"), 0);
    f.h.seconds(1.0);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1) << "the visit is over a second after the return";
    // The bedroom goes on where it was left: the trash is still there to take.
    f.putAway(Kind::Trash, 0);
    EXPECT_TRUE(room->pieceDone(Kind::Trash, 0));
}

}  // namespace
}  // namespace eng::test
