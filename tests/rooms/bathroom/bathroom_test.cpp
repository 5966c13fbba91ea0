/*
 * Plays the bathroom scene at stored stages 0, 1 and 2 and checks what reacts to a touch at each.
 * Stage 0 has a fixed order: story card, germs, sponge, duster, then a picture that opens the
 * basin. Stage 1 starts clean and leads to the tub, while stage 2 writes the stage back to 0 and
 * shows the next button and the completion panel. The tests step the time themselves and often
 * look just before and just after a moment. Each test builds its own room, so no stage carries
 * over.
 */
#include "tests/rooms/bathroom/bathroom_support.h"

namespace eng::test {
namespace {

using Bathroom = Room<Scene_Bathroom, BathroomView>;

// The story card has left and the germs can be tapped 14.6 s after the build.
constexpr double kReady = 14.6;

// Keeps the logged order but leaves out "run" events, so an empty result means that no change of
// scene has been asked for since the events were last cleared.
std::vector<Event> sceneChanges(Harness& h) {
    std::vector<Event> out;
    for (auto& e : h.events("scene"))
        if (e.data["op"] != "run") out.push_back(e);
    return out;
}

TEST(Bathroom, StageZeroTellsTheStoryAndGermsWaitForIt) {
    Bathroom f;
    auto s = f.s();
    ASSERT_FALSE(f.h.hostMessages().empty());
    EXPECT_NE(f.h.hostMessages().front().find("cacheSlot2"), std::string::npos);
    ASSERT_NE(s->storyCard(), nullptr);
    EXPECT_EQ(s->storyCard()->imageName(), "sb_story.png");
    EXPECT_FALSE(s->nextButton()->visible());
    EXPECT_EQ(s->completionPanel()->scale(), 0);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(s->arrow(i)->visible());
    f.h.seconds(0.95);
    EXPECT_EQ(f.count("m_select.mp3"), 0);
    f.h.seconds(0.1);
    EXPECT_EQ(f.count("m_select.mp3"), 1);
    f.h.seconds(1.0);
    EXPECT_EQ(f.count("m_bathroom.mp3"), 1);

    // 2.05 s have passed so far, so this stops at 14.5 s, 0.1 s before the germs take touches. The
    // 0.2 s below then crosses that moment.
    f.h.seconds(kReady - 2.05 - 0.1);
    f.tap(s->germ(0));
    EXPECT_EQ(f.count("m_germ.mp3"), 0);
    // The hub pictures do nothing at all, not even a click, before the room is clean.
    f.tap(s->picture(0));
    f.tap(s->picture(1));
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    f.h.seconds(0.2);
    EXPECT_EQ(s->storyCard()->position(), (Vec2{548, 1416}));
    f.tap(s->germ(0));
    EXPECT_EQ(f.count("m_germ.mp3"), 1);
}

TEST(Bathroom, TheCleanRoomPointsAtTheBasinPictureWhichOpensTheBasin) {
    Bathroom f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    f.killGerms();
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{348, 220})) << "the place of stain 3 for germ 3";
    f.h.seconds(kFirstToolIn);
    // Stain 2 is drawn at 0.7; the sponge still takes it off from the middle of its place.
    EXPECT_FLOAT_EQ(s->stain(1)->scale(), 0.7f);
    f.h.clearEvents();
    f.tap(s->picture(0));
    EXPECT_EQ(f.count("m_click.mp3"), 0) << "the room is not clean yet";
    // The sponge has to finish all four stains before the duster comes; both arrows show while the
    // duster is in the room.
    f.useUp(s->sponge(), {s->stain(0), s->stain(1), s->stain(2), s->stain(3)});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(BathroomView::removed(s->stain(i))) << i;
    f.h.seconds(kNextToolIn);
    EXPECT_TRUE(s->arrow(0)->visible());
    EXPECT_TRUE(s->arrow(1)->visible());
    f.useUp(s->duster(), {s->smudge(0), s->smudge(1)}, kDusterReach);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(BathroomView::removed(s->smudge(i))) << i;
    // The arrow moves over picture 1 once the duster has left: 1.5 s wait and a 1 s exit.
    f.h.seconds(2.4);
    EXPECT_FALSE(s->arrow(0)->visible());
    // 2.4 s was just short of the 2.5 s the arrow needs; with this step 2.55 s have passed.
    f.h.seconds(0.15);
    EXPECT_TRUE(s->arrow(0)->visible());
    EXPECT_EQ(s->arrow(0)->position().x, 148);
    EXPECT_FALSE(s->arrow(1)->visible());

    f.h.clearEvents();
    // Either picture opens the basin at stage 0; take the tub's.
    Vec2 at = Bathroom::centre(s->picture(1));
    f.h.tap(at);
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    EXPECT_EQ(s->doneSparkle()->position(), at);
    f.tap(s->picture(0));
    EXPECT_EQ(f.count("m_click.mp3"), 1) << "busy: the change is already on its way";
    // The change comes about 1 s after the tap: nothing is logged at 0.9 s, one replace by 1.05 s.
    f.h.seconds(0.9);
    EXPECT_TRUE(sceneChanges(f.h).empty());
    f.h.seconds(0.15);
    auto changes = sceneChanges(f.h);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].data["op"], "replace");
    EXPECT_EQ(changes[0].data["transition"], "fade");
    EXPECT_DOUBLE_EQ(changes[0].data["duration"].get<double>(), 0.8);
    // One second outlasts the 0.8 s fade, so the basin is the running layer by then.
    f.h.seconds(1);
    EXPECT_EQ(f.h.layerClass(), "Scene_basin");
}

TEST(Bathroom, StageOneOpensCleanWithNoStoryAndEitherPictureOpensTheTub) {
    Bathroom f({{"bathroom", 1}});
    auto s = f.s();
    EXPECT_EQ(s->storyCard(), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s->stain(i)->visible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s->germ(i)->visible());
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(s->smudge(i)->visible());
    EXPECT_TRUE(s->arrow(1)->visible());
    EXPECT_EQ(s->arrow(1)->position().x, 678);
    EXPECT_FALSE(s->arrow(0)->visible());
    // Longer than the 14.6 s story, so a tool that was merely late would have come in by now.
    f.h.seconds(20);
    EXPECT_GT(s->sponge()->position().x, 1096) << "the tools never come";
    EXPECT_GT(s->duster()->position().x, 1096);
    f.h.clearEvents();
    f.h.tap(s->germ(0)->position());
    EXPECT_EQ(f.count("m_germ.mp3"), 0);
    f.tap(s->picture(0));
    EXPECT_EQ(f.count("m_click.mp3"), 1) << "clean at once";
    f.h.seconds(1.1);
    f.h.seconds(1);
    EXPECT_EQ(f.h.layerClass(), "Scene_tub");
}

TEST(Bathroom, StageTwoResetsTheStageShowsTheNextButtonAndCelebrates) {
    Bathroom f({{"bathroom", 2}});
    auto s = f.s();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(f.h.store().getInt("bathroom", -1), 0) << "reset before any touch";
    EXPECT_EQ(s->storyCard(), nullptr);
    EXPECT_TRUE(s->nextButton()->visible());
    EXPECT_EQ(s->nextButton()->position(), (Vec2{948, 520}));
    EXPECT_EQ(s->picture(1)->imageName(), "sbath_btn_2_1.png");
    f.h.seconds(1.1);
    f.h.clearEvents();
    // The room is clean: neither pictures nor the hidden germs react, though play is ready.
    f.tap(s->picture(0));
    f.tap(s->picture(1));
    for (int i = 0; i < 3; ++i) f.h.tap(s->germ(i)->position());
    EXPECT_TRUE(f.h.effects().empty());
    // A picture that took the tap would change the scene after about 1 s, so 3 s is enough to show
    // that none did.
    f.h.seconds(3);
    EXPECT_TRUE(sceneChanges(f.h).empty());
    EXPECT_GT(s->sponge()->position().x, 1096);

    f.tap(s->nextButton());
    EXPECT_FALSE(s->nextButton()->visible());
    EXPECT_EQ(f.count("m_click.mp3"), 1);
    auto host = f.h.hostMessages();
    EXPECT_TRUE(std::any_of(host.begin(), host.end(),
                            [](const std::string& m) { return m.find("showSlot3") != std::string::npos; }));
    // The panel is still at scale 0 after 3.2 s and at full size by 4.1 s.
    f.h.seconds(3.2);
    EXPECT_EQ(s->completionPanel()->scale(), 0);
    f.h.seconds(0.9);
    EXPECT_FLOAT_EQ(s->completionPanel()->scale(), 1.0f);
    EXPECT_EQ(f.count("m_scene_done.mp3"), 1);
    // Replay: the room from the start, story and all.
    f.tap(s->panelButton(2));
    f.h.seconds(1.1);
    ASSERT_EQ(f.h.layerClass(), "Scene_Bathroom");
    // The room is fetched again through f.s() because the replay has put a new scene in place of
    // the one s was made for. The stage was reset to 0, which is why the story is back.
    EXPECT_NE(f.s()->storyCard(), nullptr);
    EXPECT_FALSE(f.s()->nextButton()->visible());
}

}  // namespace
}  // namespace eng::test
