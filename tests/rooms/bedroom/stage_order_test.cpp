// The toys wait for the stains: until the last stain is gone no toy can be picked up, wherever the
// cleanup stands, and then every toy can.
#include "bedroom_support.h"

namespace eng::test {
namespace {

// Tries every toy: a touch on it, then a drag into the drop zone.
void expectToysRefused(BedroomFixture& f, const char* when) {
    auto s = f.s();
    for (int i = 0; i < Scene_Bed_Cleanup::kPieces; ++i) {
        Sprite* toy = s->piece(Kind::Toy, i);
        Vec2 home = toy->position();
        f.h.clearEvents();
        f.h.down(f.centre(toy));
        f.h.move(f.dropPoint());
        EXPECT_EQ(toy->position(), home) << when << ": toy " << i << " followed the finger";
        f.h.up(f.dropPoint());
        f.h.seconds(kLanding);
        EXPECT_FALSE(s->pieceDone(Kind::Toy, i)) << when << ": toy " << i << " was put away";
        EXPECT_EQ(toy->position(), home) << when << ": toy " << i << " moved";
        EXPECT_EQ(f.count("m_toy.mp3"), 0) << when;
    }
}

TEST(BedroomStageOrder, ToysAreRefusedUntilTheLastStainIsGone) {
    BedroomFixture f;
    auto s = f.s();
    f.h.seconds(kReady + 0.1);
    expectToysRefused(f, "trash stage");
    f.putAll(Kind::Trash);
    for (int i = 0; i < Scene_Bed_Cleanup::kPieces; ++i) ASSERT_TRUE(s->pieceDone(Kind::Trash, i));
    expectToysRefused(f, "no stain rubbed");
    // Three stains gone, one left.
    f.h.down(f.centre(s->sponge()));
    for (int i = 0; i < 3; ++i) f.scrub(f.centre(s->stain(i)), kStainRubs);
    f.h.up(f.centre(s->stain(2)));
    f.h.seconds(0.5);
    ASSERT_TRUE(s->stainDone(2));
    ASSERT_FALSE(s->stainDone(3));
    expectToysRefused(f, "one stain left");

    f.h.down(f.centre(s->sponge()));
    f.scrub(f.centre(s->stain(3)), kStainRubs);
    f.h.up(f.centre(s->stain(3)));
    f.h.seconds(0.5);
    ASSERT_TRUE(s->stainDone(3));
    for (int i = 0; i < Scene_Bed_Cleanup::kPieces; ++i) {
        f.putAway(Kind::Toy, i);
        EXPECT_TRUE(s->pieceDone(Kind::Toy, i)) << "toy " << i << " after the stains";
    }
}

}  // namespace
}  // namespace eng::test
