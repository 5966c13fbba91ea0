/*
 * Plays the bedroom through simulated touches and a stepped clock, then reads the result from node
 * positions, images, opacity, effect names, host messages and stored keys. Every test launches its
 * own scene through a BedroomFixture and looks nodes up by image through the view from f.s(). The
 * cleanup runs in a fixed order of trash, stains, toys and clothes, and the waits follow that
 * order because each tool or container needs time to slide in. The aquarium visit stands apart
 * from that order and brings the item tray, whose carpet and bed designs lead to the next button.
 * Effects are counted since the last clearEvents, so a test clears them before the step it
 * measures.
 */
#include "tests/rooms/bedroom/bedroom_support.h"

namespace eng::test {
namespace {

// True when the right edge of the box is left of x 0, so no part of the node shows. The comparison
// is strict: a box ending exactly at 0 does not count as off.
bool offLeft(Node* n) { return n->worldBox().x + n->worldBox().w < 0; }

// The frame's parts at the build are checked with every scene's in tests/rooms/frame_builds_test.cpp.
TEST(Bedroom, BuildsTheMessyRoomWithItsStoryAndEverythingElseWaiting) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(1.5);
    EXPECT_EQ(s->storyCard()->position(), centerPos);
    f.h.seconds(0.5);
    EXPECT_EQ(f.count("m_bedroom.mp3"), 1);
    EXPECT_EQ(s->bed()->imageName(), "sbc_bed_6.png");
    EXPECT_EQ(s->carpet()->imageName(), "sbc_carpet_6.png");
    EXPECT_EQ(s->aquarium()->imageName(), "sbc_aquarium_2.png");
    EXPECT_FALSE(s->aquariumArrow()->visible());
    EXPECT_TRUE(offLeft(s->sponge()));
    for (int part = 0; part < 2; ++part) {
        EXPECT_TRUE(offLeft(s->toyBasket(part)));
        EXPECT_TRUE(offLeft(s->laundryBasket(part)));
        EXPECT_EQ(s->dustbin(part)->position(), (Vec2{128, 120}));
    }
    for (int c = 0; c < 2; ++c) {
        EXPECT_TRUE(offLeft(s->categoryButton(c)));
        for (int j = 0; j < 6; ++j) EXPECT_FALSE(s->thumbnail(c, j)->visible());
    }
    // Full opacity is the base of the rubbing sums further down, where each rub takes 5 from 255.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->stain(i)->opacity(), 255);
}

TEST(Bedroom, TrashWaitsForTheStoryCardToLeave) {
    BedroomFixture f;
    auto s = f.s();
    // The finger goes down 8.5 s after the build, 0.1 s before the trash is free, so the whole
    // drag must be ignored. A touch that starts too early is not picked up halfway.
    f.h.seconds(kReady - 0.1);
    f.h.drag(f.centre(s->piece(Kind::Trash, 0)), f.dropPoint(), 10);
    // Just x is compared, because a waiting piece bobs up and down and its y depends on the
    // moment.
    EXPECT_EQ(s->piece(Kind::Trash, 0)->position().x, 408) << "not taken";
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    // This passes the 8.6 s mark. The same drag then succeeds, which shows that the refused one
    // left nothing blocked.
    f.h.seconds(0.2);
    f.putAway(Kind::Trash, 0);
    EXPECT_TRUE(s->pieceDone(Kind::Trash, 0));
}

TEST(Bedroom, TrashDropsWhenTheFingerReachesTheZoneAndFliesIntoTheDustbin) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    Sprite* piece = s->piece(Kind::Trash, 2);
    // The finger stays down from here to the up below, so the moves in between belong to one drag.
    f.h.down(f.centre(piece));
    EXPECT_EQ(piece->runningActions(), 0) << "taken: its bob and rock end";
    // A finger just inside the zone's top edge drops it, while the piece is drawn 20 points higher.
    Rect zone = s->dropZone()->worldBox();
    // With y pointing up, zone.y + zone.h is the top edge; the point lies 1 below it and 5 in from
    // the left side.
    Vec2 edge{zone.x + 5, zone.y + zone.h - 1};
    // The finger is still 39 points above the zone, so the piece follows it: finger at edge.y +
    // 40, piece 20 higher at edge.y + 60.
    f.h.move({edge.x, edge.y + 40});
    EXPECT_EQ(piece->position(), (Vec2{edge.x, edge.y + 60}));
    f.h.move(edge);
    // A piece still carried would now be at edge.y - 30 + 20 = edge.y - 10. Not being there proves
    // that entering the zone ended the drag, although the finger has not been lifted.
    f.h.move({edge.x, edge.y - 30});
    EXPECT_NE(piece->position(), (Vec2{edge.x, edge.y - 10})) << "dropped: the finger no longer carries it";
    f.h.up(edge);
    // While it drops nothing else is taken.
    int before = clicks(f.h);
    f.tap(s->piece(Kind::Trash, 0));
    EXPECT_EQ(clicks(f.h), before);
    f.h.clearEvents();
    // The landing is checked in two parts: the trash sound has played 0.4 s after the drop, and
    // 0.3 s later the piece is at rest. Together they make the 0.7 s of kLanding.
    f.h.seconds(0.4);
    EXPECT_EQ(f.count("m_trash.mp3"), 1);
    f.h.seconds(0.3);
    EXPECT_EQ(piece->position(), (Vec2{123, 85}));
    EXPECT_TRUE(s->pieceDone(Kind::Trash, 2));
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    // A put-away piece cannot be taken again, but the others can.
    f.h.clearEvents();
    f.h.tap(f.centre(piece));
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    f.h.down(f.centre(s->piece(Kind::Trash, 0)));
    EXPECT_EQ(f.count("m_click.mp3"), 1);
}

TEST(Bedroom, ATrashPieceOrToyLetGoOutsideTheZoneGlidesBackAndBlocksUntilHome) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    Sprite* piece = s->piece(Kind::Trash, 1);
    // The drag ends at a point outside the drop zone, which starts the glide home.
    f.h.drag(f.centre(piece), {600, 400}, 5);
    f.h.tap(f.centre(s->piece(Kind::Trash, 0)));
    // The single click is that of the piece dragged first; the tap on the other piece added none.
    EXPECT_EQ(f.count("m_click.mp3"), 1) << "nothing else is taken while it glides back";
    f.h.seconds(0.5);
    EXPECT_EQ(piece->position().x, 548);
    EXPECT_EQ(piece->runningActions(), 2) << "bob and rock again";
    f.putAway(Kind::Trash, 0);
    EXPECT_TRUE(s->pieceDone(Kind::Trash, 0));
}

TEST(Bedroom, TheLastTrashPieceSendsTheDustbinOutAndBringsTheSpongeIn) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    // Uses putAway and not putAll, since putAll would also wait out the change of stage that is
    // checked halfway here.
    for (int i = 0; i < 4; ++i) f.putAway(Kind::Trash, i);
    EXPECT_EQ(s->dustbin(0)->position(), (Vec2{128, 120}));
    f.h.seconds(1.35);
    EXPECT_EQ(s->dustbin(0)->position(), (Vec2{-252, 120}));
    // The pieces leave with the dustbin, here from x 123 to -302. pieceDone accepts both places,
    // so a piece still counts as put away after its container has gone.
    EXPECT_EQ(s->piece(Kind::Trash, 3)->position(), (Vec2{-302, 85}));
    // 1.35 + 1.3 = 2.65 s since the last landing, just past the 2.6 s of kNextStage.
    f.h.seconds(1.3);
    EXPECT_NEAR(s->sponge()->position().x, 128, 0.01);
    f.h.clearEvents();
    f.h.down(f.centre(s->sponge()));
    EXPECT_EQ(f.count("m_click.mp3"), 1) << "the sponge can be taken";
}

TEST(Bedroom, StainsFadeUnderTheSpongeAndVanishOnTheFortySixthRub) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    f.putAll(Kind::Trash);
    f.h.clearEvents();
    // The stain's centre is read once and kept. The stain itself moves away when it is done, while
    // the later rubs must still go to its old place.
    Vec2 stain = f.centre(s->stain(0));
    f.h.down(f.centre(s->sponge()));
    f.scrub(stain, 25);
    // 25 rubs at 5 each take 125 from 255 and leave 130.
    EXPECT_EQ(s->stainOpacity(0), 255 - 5 * 25);
    EXPECT_EQ(s->stain(0)->opacity(), 130);
    // 25 rubs give two brush sounds. The rubs on the second stain below bring the total to 30 and
    // the third sound, so the count is neither per stain nor restarted by lifting the finger.
    EXPECT_EQ(f.count("m_brush.mp3"), 2);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{698, 450}));
    // Lifting the finger keeps the opacity reached, cuts the sound and sends the sponge home.
    f.h.up(stain);
    EXPECT_EQ(f.h.events("stop_effects").size(), 1u);
    // The glide home is over within 0.3 s. The y check allows 1 point for the bob, while x is
    // exact.
    f.h.seconds(0.3);
    EXPECT_NEAR(s->sponge()->position().y, 155, 1) << "home, and bobbing again";
    EXPECT_EQ(s->sponge()->position().x, 133);
    // The brush paces over all stains together: 25 + 5 rubs make the third sound.
    f.h.down(f.centre(s->sponge()));
    f.scrub(f.centre(s->stain(1)), 5);
    EXPECT_EQ(f.count("m_brush.mp3"), 3);
    // 25 + 20 = 45 rubs leave 255 - 225 = 30, so the stain is still there and the next rub
    // decides.
    f.scrub(stain, 20);
    EXPECT_FALSE(s->stainDone(0));
    EXPECT_EQ(s->stainOpacity(0), 30);
    f.h.clearEvents();
    // By subtraction alone this rub would leave 25. The 46th rub ends the stain instead: opacity
    // goes to 0 and the sprite moves to (1448, 320), the place stainDone looks for.
    f.scrub(stain, 1);
    EXPECT_TRUE(s->stainDone(0));
    EXPECT_EQ(s->stain(0)->opacity(), 0);
    EXPECT_EQ(s->stain(0)->position(), (Vec2{1448, 320}));
    EXPECT_TRUE(f.h.events("log").empty()) << "a stain rubbed away writes no log line";
    f.h.frames(1);
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    // Gone: further moves over its place rub nothing.
    f.scrub(stain, 5);
    EXPECT_EQ(s->stainOpacity(0), 0);
    // The scrub of five ends on k = 4, an even step, so the last move is 4 points left of the
    // stain. The sponge sits right at the finger, unlike a carried piece, which is drawn 20
    // higher.
    EXPECT_EQ(s->sponge()->position(), (stain + Vec2{-4, 0})) << "three stains left: the sponge is still in hand";
}

TEST(Bedroom, TheLastStainSendsTheSpongeAwayAndTheToysAreFreeAtOnce) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    f.putAll(Kind::Trash);
    f.rubAllStains();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s->stainDone(i)) << i;
    // Before the basket arrives a toy can be dropped; it does not idle in the basket afterwards.
    f.putAway(Kind::Toy, 1);
    EXPECT_TRUE(s->pieceDone(Kind::Toy, 1));
    f.h.down(f.centre(s->piece(Kind::Toy, 2)));
    // The landing's 0.7 s and these 2.1 s make 2.8 s, plus the frames of the drag, which is short
    // of the basket's 3.8 s. The further 1.0 s below brings it in.
    f.h.seconds(2.1);
    EXPECT_TRUE(offLeft(s->toyBasket(0))) << "still on its way";
    EXPECT_NEAR(s->sponge()->position().x, 1548, 0.01);
    EXPECT_EQ(s->piece(Kind::Toy, 1)->runningActions(), 0);
    EXPECT_EQ(s->piece(Kind::Toy, 2)->runningActions(), 0) << "the toy in the hand does not start to bob";
    EXPECT_EQ(s->piece(Kind::Toy, 0)->runningActions(), 2) << "a waiting toy bobs and rocks";
    // Let go at its own place, outside the drop zone, the toy goes home and takes up its idle
    // motion again.
    f.h.up(f.centre(s->piece(Kind::Toy, 2)));
    f.h.seconds(1.0);
    EXPECT_EQ(s->toyBasket(0)->position(), (Vec2{128, 120}));
    EXPECT_EQ(s->piece(Kind::Toy, 2)->runningActions(), 2) << "home again, it idles";
}

TEST(Bedroom, AClothStaysWhereTheFingerLeftItAndTheNextDragCarriesItOn) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    f.putAll(Kind::Trash);
    f.rubAllStains();
    // Just past the 3.8 s after the last stain, so the toy basket is in place.
    f.h.seconds(3.9);
    // Clothes wait for the toys (checked once a piece put away would have landed).
    f.h.drag(f.centre(s->piece(Kind::Cloth, 0)), f.dropPoint(), 10);
    f.h.seconds(kLanding);
    EXPECT_FALSE(s->pieceDone(Kind::Cloth, 0));
    f.putAll(Kind::Toy);
    // putAll waits for the next stage, so the toy basket has left by now and the laundry basket
    // stands where it was.
    EXPECT_TRUE(offLeft(s->toyBasket(1)));
    EXPECT_EQ(s->laundryBasket(0)->position(), (Vec2{128, 120}));

    Sprite* cloth = s->piece(Kind::Cloth, 3);
    f.h.drag(f.centre(cloth), {700, 450}, 5);
    // Trash and toys glide home within half a second; a full second here shows that a cloth does
    // not. It rests at y 470, 20 above the point where the finger let go.
    f.h.seconds(1);
    EXPECT_EQ(cloth->position(), (Vec2{700, 470}));
    // Taps elsewhere start nothing; the aquarium stays shut.
    f.h.clearEvents();
    f.tap(s->aquarium());
    f.tap(s->piece(Kind::Cloth, 1));
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    EXPECT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
    // A drag begun anywhere moves the held cloth on into the basket.
    f.h.drag({900, 300}, f.dropPoint(), 5);
    f.h.seconds(kLanding);
    EXPECT_TRUE(s->pieceDone(Kind::Cloth, 3));
    EXPECT_NEAR(cloth->scale(), 0.4f, 0.001f);
    EXPECT_EQ(f.count("m_cloth.mp3"), 1);

    // Cloth 3 is already in the basket, so the other three end the stage.
    for (int i = 0; i < 3; ++i) f.putAway(Kind::Cloth, i);
    f.h.seconds(1.35);
    EXPECT_TRUE(s->aquariumArrow()->visible());
    // Clothes are hidden at the end of their stage, which is why pieceDone also takes an invisible
    // piece as done.
    EXPECT_FALSE(s->piece(Kind::Cloth, 0)->visible());
    f.h.seconds(1.3);
    EXPECT_TRUE(offLeft(s->laundryBasket(0)));
}

TEST(Bedroom, TheAquariumOpensDuringTheStoryAndItsReturnBringsTheItemTray) {
    BedroomFixture f;
    auto s = f.s();
    // At 2 s the story card is at the centre and the trash is not yet free, but the aquarium
    // already answers a tap.
    f.h.seconds(2);
    f.tap(s->aquarium());
    EXPECT_EQ(f.h.layerClass(), "Scene_Aquarium");
    EXPECT_EQ(f.h.engine().director.stackDepth(), 2u) << "pushed over the bedroom";
    // The bedroom is paused beneath: its story card does not move on.
    f.h.seconds(3);
    f.cleanAquarium();
    EXPECT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
    EXPECT_EQ(s->aquarium()->imageName(), "sbc_aquarium_1.png");
    EXPECT_EQ(s->storyCard()->position(), centerPos) << "the card was still while the aquarium covered it";
    f.h.clearEvents();
    f.h.seconds(1.0);
    EXPECT_EQ(s->doneSparkle()->position(), (Vec2{628, 320}));
    EXPECT_EQ(f.count("m_sparking.mp3"), 1);
    // 1.0 + 1.35 = 2.35 s after the return the tray buttons are in place; visitAquarium waits 2.4
    // s for the same reason.
    f.h.seconds(1.35);
    EXPECT_EQ(s->categoryButton(0)->position(), (Vec2{78, 420}));
    EXPECT_EQ(s->categoryButton(1)->position(), (Vec2{78, 220}));
    // A second tap on the aquarium does nothing; the cleanup goes on beside the tray.
    f.h.clearEvents();
    f.tap(s->aquarium());
    EXPECT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    // The bedroom's own clock stood still during the visit, so the rest of the story must still
    // run. A full kReady from here covers it.
    f.h.seconds(kReady);
    f.putAll(Kind::Trash);
    f.rubAllStains();
    f.h.seconds(3.9);
    f.putAll(Kind::Toy);
    f.putAll(Kind::Cloth);
    EXPECT_TRUE(s->aquariumArrow()->visible());
    // visible() is true even here, so it alone does not show that the arrow can be seen. The empty
    // world box is what tells the two cases apart.
    EXPECT_TRUE(s->aquariumArrow()->worldBox().empty()) << "visited early, the arrow stays unseen";
}

TEST(Bedroom, TheArrowPointsAtTheAquariumAfterTheCleanup) {
    BedroomFixture f;
    auto s = f.s();
    f.cleanup();
    EXPECT_TRUE(s->aquariumArrow()->visible());
    EXPECT_FLOAT_EQ(s->aquariumArrow()->scale(), 0.6f);
    // The cleanup by itself does not bring the tray; the button is still off to the left until the
    // aquarium has been visited.
    EXPECT_FALSE(s->categoryButton(0)->worldBox().x >= 0);
    f.visitAquarium();
    EXPECT_TRUE(s->aquariumArrow()->worldBox().empty());
    EXPECT_EQ(s->categoryButton(0)->position(), (Vec2{78, 420})) << "the visit is over: the tray is in";
}

TEST(Bedroom, ACategoryButtonOpensItsColumnOnlyAfterTheAquarium) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    // Moving the button by hand makes sure the tap lands on it. The refusal then comes from the
    // missing aquarium visit and not from a miss.
    s->categoryButton(0)->setPosition({78, 420});  // in place early: still refused
    f.tap(s->categoryButton(0));
    EXPECT_FALSE(s->categoryOpen(0));
    f.visitAquarium();
    f.tap(s->categoryButton(1));
    EXPECT_TRUE(s->categoryOpen(1));
    EXPECT_TRUE(s->sideBar()->visible());
    for (int j = 0; j < 6; ++j) {
        EXPECT_TRUE(s->thumbnail(1, j)->visible());
        EXPECT_EQ(s->thumbnail(1, j)->position(), (Vec2{968, 570.f - 100 * j}));
    }
    // Badge b belongs to thumbnail b + 2 and sits 25 points below its centre: for b = 0 that is
    // 345 against 370. The first two designs have no badge.
    for (int b = 0; b < 4; ++b) {
        EXPECT_TRUE(s->shop().videoBadge(1, b)->visible()) << b;
        EXPECT_EQ(s->shop().videoBadge(1, b)->position(), (Vec2{968, 345.f - 100 * b}));
    }
    f.h.clearEvents();
    f.tap(s->categoryButton(1));
    EXPECT_EQ(f.count("m_click.mp3"), 0) << "an open column is not opened again";
    f.tap(s->categoryButton(0));
    EXPECT_TRUE(s->categoryOpen(0));
    EXPECT_FALSE(s->categoryOpen(1));
    for (int j = 0; j < 6; ++j) EXPECT_FALSE(s->thumbnail(1, j)->visible());
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(s->shop().videoBadge(1, b)->visible());
}

// The designs follow the tray's unlock rule (see the activity frame's tests) with the room's keys:
// a carpet and a bed cover their own keys open are applied, a cover whose key is of the carpets'
// row is offered.
struct DesignCase {
    // Both count from 0. Category 0 is the carpets and 1 the bed covers; design j shows image
    // number j + 1.
    int category, j;
    std::map<std::string, int> stored;
    bool applied;  // else offered through the store popup
};
// From index 2 on, design j is tied to key number j - 1 of its own row: carpet 2 to bg1, cover 3
// to cover2. In the last case cover 2 needs cover1, so a stored bg1 does not open it.
const DesignCase kDesignCases[] = {
    {0, 2, {{"bg1", 50}}, true},
    {1, 3, {{"cover2", 60}}, true},
    {1, 2, {{"bg1", 50}}, false},
};

TEST(Bedroom, FreeDesignsAndThoseTheirKeysUnlockAreAppliedTheOthersOffered) {
    for (const auto& k : kDesignCases) {
        SCOPED_TRACE(testing::Message() << "category " << k.category << " design " << k.j + 1);
        // The stored values are written before the scene is launched, so each case starts with its
        // keys already in place.
        BedroomFixture f(k.stored);
        auto s = f.s();
        f.readyToDecorate();
        f.tap(s->categoryButton(k.category));
        // The badge index is two less than the design index, because the first two designs carry
        // none. A badge shows exactly while its design is locked.
        if (k.j >= 2) {
            EXPECT_EQ(s->shop().videoBadge(k.category, k.j - 2)->visible(), !k.applied);
        }
        f.h.clearEvents();
        f.tap(s->thumbnail(k.category, k.j));
        f.h.frames(1);
        // Both start as design 6: applying it changes the flag, not the image.
        Sprite* target = k.category == 0 ? s->carpet() : s->bed();
        std::string design = std::string(k.category == 0 ? "sbc_carpet_" : "sbc_bed_") + std::to_string(k.j + 1) + ".png";
        if (k.j != 5) {
            EXPECT_EQ(target->imageName() == design, k.applied);
        }
        // Gives the popup time to reach the centre in the locked case; in the applied case it
        // shows that no popup follows.
        f.h.seconds(1.1);
        EXPECT_EQ(s->shop().storePopup()->visible(), !k.applied);
        if (k.applied) {
            EXPECT_EQ(f.count("m_sparking.mp3"), 1);
            EXPECT_FALSE(s->categoryOpen(k.category)) << "the column closes after a choice";
            EXPECT_FALSE(s->sideBar()->visible());
            EXPECT_EQ(s->doneSparkle()->position(), k.category == 0 ? (Vec2{248, 90}) : (Vec2{868, 170}));
        } else {
            EXPECT_EQ(s->shop().storePopup()->position(), centerPos);
            EXPECT_EQ(f.count("m_sparking.mp3"), 0);
        }
    }
}

TEST(Bedroom, TheStorePopupClosesOrUnlocksByVideoAndKeepsTheRoomStillMeanwhile) {
    BedroomFixture f({{"coin", 500}});
    auto s = f.s();
    f.readyToDecorate();
    f.tap(s->categoryButton(1));
    f.tap(s->thumbnail(1, 5));
    f.h.seconds(1.1);
    ASSERT_TRUE(s->shop().storePopup()->visible());
    EXPECT_EQ(s->shop().priceLabel()->text(), "100");
    // Nothing of the room reacts while it is up.
    f.h.clearEvents();
    // The trash and stains are done, so this toy could be taken if the popup were not up. The two
    // taps after it hit the places of the first thumbnail and the carpet button.
    f.h.drag(f.centre(s->piece(Kind::Toy, 0)), f.dropPoint(), 5);
    f.h.tap({968, 570});
    f.h.tap({78, 420});
    EXPECT_EQ(f.count("m_click.mp3"), 0);
    EXPECT_EQ(s->piece(Kind::Toy, 0)->position().x, 398) << "the toy is not taken";
    EXPECT_FALSE(s->categoryOpen(0));
    // Close: everything is clear again, nothing is stored.
    f.tap(s->shop().storeButton(3));
    EXPECT_FALSE(s->shop().storePopup()->visible());
    EXPECT_EQ(f.h.store().getInt("cover4", 0), 0);
    // Video: the sixth cover is unlocked with 50 once the bedroom is back, its badge goes.
    f.tap(s->thumbnail(1, 5));
    f.h.seconds(1.1);
    f.tap(s->shop().storeButton(1));
    EXPECT_EQ(f.h.layerClass(), "Reward_Video");
    // The video has gone after 0.6 s, but the reward is not stored yet; it arrives within the next
    // 0.4 s. Tests that just need the unlock therefore wait 1.0 s after the press.
    f.h.seconds(0.6);
    EXPECT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
    EXPECT_EQ(f.h.store().getInt("cover4", 0), 0);
    f.h.seconds(0.4);
    EXPECT_EQ(f.h.store().getInt("cover4", 0), 50);
    EXPECT_FALSE(s->shop().videoBadge(1, 3)->visible());
    EXPECT_EQ(f.h.store().getInt("coin", 0), 500) << "the video costs nothing";
    EXPECT_EQ(s->shop().counterLabel()->text(), "500");
    EXPECT_EQ(s->bed()->imageName(), "sbc_bed_6.png") << "unlocking does not apply it";
    f.tap(s->thumbnail(1, 5));
    f.h.frames(2);
    EXPECT_EQ(s->bed()->imageName(), "sbc_bed_6.png");
    // The room starts with the sixth cover, so the image cannot show that it was applied. The
    // sparkle sound can, and a count of 1 also shows that the unlock itself played none.
    EXPECT_EQ(f.count("m_sparking.mp3"), 1) << "the sixth cover is applied";
}

TEST(Bedroom, TheNextButtonNeedsACarpetAndABedCoverAndEndsInTheCompletionPanel) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    // No cleanup is done in this test: the next button depends on the two choices and not on the
    // stages.
    f.visitAquarium();
    f.choose(0, 0);
    f.choose(0, 1);
    EXPECT_FALSE(s->nextButton()->visible()) << "two carpets are not enough";
    f.choose(1, 1);
    EXPECT_TRUE(s->nextButton()->visible());
    EXPECT_NEAR(s->nextButton()->position().y, 520, 0.01);
    EXPECT_EQ(s->carpet()->imageName(), "sbc_carpet_2.png");
    EXPECT_EQ(s->bed()->imageName(), "sbc_bed_2.png");
    // Designs can still be changed.
    f.choose(0, 0);
    EXPECT_EQ(s->carpet()->imageName(), "sbc_carpet_1.png");
    EXPECT_TRUE(s->nextButton()->visible());

    f.tap(s->nextButton());
    EXPECT_FALSE(s->nextButton()->visible());
    EXPECT_EQ(f.hostCount("showSlot3"), 1);
    // The panel is still at scale 0 after 3.2 s and fully open after the further 1.0 s below.
    f.h.seconds(3.2);
    EXPECT_FLOAT_EQ(s->completionPanel()->scale(), 0);
    // The room is still from the press on.
    f.h.drag(f.centre(s->piece(Kind::Trash, 0)), f.dropPoint(), 5);
    f.h.tap({78, 420});
    // The trash was never put away, so a room that still listened would have let this drag take
    // it.
    EXPECT_EQ(s->piece(Kind::Trash, 0)->position().x, 408) << "the trash is not taken";
    EXPECT_FALSE(s->categoryOpen(0));
    f.h.seconds(1.0);
    EXPECT_FLOAT_EQ(s->completionPanel()->scale(), 1.0f);
    f.tap(s->panelButton(1));  // rate
    EXPECT_EQ(f.hostCount("rateUs"), 1);
    f.tap(s->panelButton(4));  // more games
    EXPECT_EQ(f.hostCount("moreGames"), 1);
    EXPECT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
    f.tap(s->panelButton(3));  // next
    f.h.seconds(1.1);
    EXPECT_EQ(f.h.layerClass(), "Scene_Selection");
}

TEST(Bedroom, ReplayStartsAFreshMessyRoomThatKeepsUnlocksAndCoins) {
    BedroomFixture f({{"coin", 40}});
    auto s = f.s();
    f.readyToDecorate();
    f.tap(s->categoryButton(0));
    f.tap(s->thumbnail(0, 3));
    // The fourth carpet, index 3, is locked by bg2. The popup opens, the video pays 50 into that
    // key, and the choose below then applies the carpet.
    f.h.seconds(1.1);
    f.tap(s->shop().storeButton(1));
    f.h.seconds(1.0);
    ASSERT_EQ(f.h.store().getInt("bg2", 0), 50);
    f.choose(0, 3);
    f.choose(1, 0);
    f.tap(s->nextButton());
    f.h.seconds(4.1);
    f.tap(s->panelButton(2));  // replay
    f.h.seconds(1.1);
    ASSERT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
    // The replay builds a new scene, so cleanup, aquarium and carpet are back at their start. What
    // remains is what lies in the store: the unlock and the coins.
    auto fresh = f.s();
    EXPECT_EQ(fresh->dustbin(0)->position(), (Vec2{128, 120}));
    EXPECT_EQ(fresh->aquarium()->imageName(), "sbc_aquarium_2.png");
    EXPECT_TRUE(offLeft(fresh->categoryButton(0)));
    EXPECT_EQ(fresh->piece(Kind::Trash, 0)->position().x, 408);
    EXPECT_EQ(fresh->carpet()->imageName(), "sbc_carpet_6.png");
    EXPECT_EQ(f.h.store().getInt("bg2", 0), 50) << "what was bought stays bought";
    EXPECT_EQ(fresh->shop().counterLabel()->text(), "40");
}

// Corrections of the room's rules: each guards something the child could otherwise break.

TEST(Bedroom, AStorePopupOpenedJustBeforeAStageChangeKeepsTheRoomStill) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    f.visitAquarium();
    // putAway is used without the wait of putAll, which leaves the 2.6 s before the sponge arrives
    // open for the taps below.
    for (int i = 0; i < 4; ++i) f.putAway(Kind::Trash, i);
    // Between the last landing and the sponge's arrival the child opens a locked design.
    f.tap(s->categoryButton(0));
    f.tap(s->thumbnail(0, 2));
    f.h.seconds(kNextStage);
    ASSERT_TRUE(s->shop().storePopup()->visible());
    // The change of stage ran on beneath the popup: the dustbin is gone and the sponge is due. Its
    // arrival must not switch the room's touches back on.
    EXPECT_EQ(s->dustbin(0)->position(), (Vec2{-252, 120}));
    f.h.clearEvents();
    f.h.down(f.centre(s->sponge()));
    EXPECT_EQ(f.count("m_click.mp3"), 0) << "the sponge is not taken";
    // Ends the refused touch, so that the tap on the close button is a new one.
    f.h.up(f.centre(s->sponge()));
    f.tap(s->shop().storeButton(3));
    f.h.down(f.centre(s->sponge()));
    // One click comes from the close button and one from taking the sponge.
    EXPECT_EQ(f.count("m_click.mp3"), 2) << "closed, the popup lets the sponge be taken";
}

TEST(Bedroom, AnOpenColumnStillWorksAfterTheCleanupMovesTheCurrentIndex) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    f.visitAquarium();
    f.tap(s->categoryButton(1));
    // Picking trash piece 3 makes it the current index; the bed-cover column stays open and usable.
    f.putAway(Kind::Trash, 3);
    ASSERT_TRUE(s->categoryOpen(1));
    f.tap(s->thumbnail(1, 2));
    f.h.seconds(1.1);
    ASSERT_TRUE(s->shop().storePopup()->visible());
    f.tap(s->shop().storeButton(1));
    f.h.seconds(1.0);
    // The unlock goes to the bed cover's key and to no other.
    EXPECT_EQ(f.h.store().getInt("cover1", 0), 50);
    // These keys share the number 1 with cover1 but belong to other rows. An unlock that followed
    // the wrong row would show up in one of them.
    for (const char* other : {"bg1", "dailogue1", "ear1", "hairs1", "house1"}) EXPECT_EQ(f.h.store().getInt(other, 0), 0) << other;
}

// Closing the popup, or coming back from the video, shows the next button again at once.
TEST(Bedroom, TheNextButtonHidesWhileTheStorePopupIsUpAndReturnsWhenItCloses) {
    // Both ways out of the popup must bring the button back: 3 closes it, 1 goes through the
    // video.
    for (int storeButton : {3, 1}) {
        SCOPED_TRACE(storeButton == 3 ? "closed" : "rewarded video");
        BedroomFixture f;
        auto s = f.s();
        f.h.seconds(kReady + 0.1);
        f.visitAquarium();
        f.choose(0, 0);
        f.choose(1, 0);
        ASSERT_TRUE(s->nextButton()->visible());
        f.tap(s->categoryButton(0));
        f.tap(s->thumbnail(0, 4));
        f.h.seconds(1.1);
        ASSERT_TRUE(s->shop().storePopup()->visible());
        EXPECT_FALSE(s->nextButton()->visible());
        // Goes straight to the harness, because f.tap fails the test on a node whose box is empty.
        f.h.tap(s->nextButton()->worldBox().center());
        EXPECT_EQ(f.hostCount("showSlot3"), 0) << "no celebration under the popup";
        f.tap(s->shop().storeButton(storeButton));
        f.h.seconds(1.0);  // the video screen has come and gone
        ASSERT_EQ(f.h.layerClass(), "Scene_Bed_Cleanup");
        EXPECT_FALSE(s->shop().storePopup()->visible());
        EXPECT_TRUE(s->nextButton()->visible());
        f.tap(s->nextButton());
        EXPECT_EQ(f.hostCount("showSlot3"), 1) << "the celebration starts from the returned button";
    }
}

}  // namespace
}  // namespace eng::test
