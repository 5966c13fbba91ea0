// The stages come in order: nothing before the story card has gone, the toys only after the last
// stain, the clothes only after the last toy. A piece refused is checked after the time in which a
// piece put away would have landed and been marked done.
#include <cmath>
#include <functional>
#include <vector>

#include "bedroom_support.h"

namespace eng::test {
namespace {

// A waiting piece may bob up and down by this much.
constexpr float kBob = 11;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

const char* kindName(Kind kind) { return kind == Kind::Trash ? "trash" : kind == Kind::Toy ? "toy" : "cloth"; }

// Tries every piece of the kind: a touch on it, then a drag into the drop zone, then the landing time.
void expectRefused(BedroomFixture& f, Kind kind, const char* when) {
    auto s = f.s();
    for (int i = 0; i < Scene_Bed_Cleanup::kPieces; ++i) {
        if (s->pieceDone(kind, i)) continue;
        Sprite* piece = s->piece(kind, i);
        Vec2 home = piece->position();
        f.h.clearEvents();
        f.h.down(f.centre(piece));
        f.h.move(f.dropPoint());
        EXPECT_LE(distance(piece->position(), home), kBob) << when << ": " << kindName(kind) << " " << i << " followed the finger";
        f.h.up(f.dropPoint());
        f.h.seconds(kLanding);
        EXPECT_FALSE(s->pieceDone(kind, i)) << when << ": " << kindName(kind) << " " << i << " was put away";
        EXPECT_LE(distance(piece->position(), home), kBob) << when << ": " << kindName(kind) << " " << i << " moved";
        for (const char* put : {"m_toy.mp3", "m_cloth.mp3"}) EXPECT_EQ(f.count(put), 0) << when << " " << put;
    }
}

TEST(BedroomStageOrder, EachKindIsRefusedUntilItsStage) {
    BedroomFixture f;
    auto s = f.s();
    auto rubStains = [&](int from, int to) {
        f.h.down(f.centre(s->sponge()));
        for (int i = from; i < to; ++i) f.scrub(f.centre(s->stain(i)), kStainRubs);
        f.h.up(f.centre(s->stain(to - 1)));
        f.h.seconds(0.5);
    };
    struct Stage {
        const char* when;
        std::function<void()> reach;
        std::vector<Kind> refused;
    };
    const Stage stages[] = {
        {"story card", [&] { f.h.seconds(1); }, {Kind::Trash, Kind::Toy, Kind::Cloth}},
        {"trash stage", [&] { f.h.seconds(kReady + 0.1); }, {Kind::Toy, Kind::Cloth}},
        {"no stain rubbed", [&] { f.putAll(Kind::Trash); }, {Kind::Toy, Kind::Cloth}},
        {"one stain left", [&] { rubStains(0, 3); }, {Kind::Toy, Kind::Cloth}},
        {"one toy left",
         [&] {
             rubStains(3, 4);
             for (int i = 0; i < 3; ++i) f.putAway(Kind::Toy, i);
         },
         {Kind::Cloth}},
    };
    for (const Stage& st : stages) {
        st.reach();
        for (Kind kind : st.refused) expectRefused(f, kind, st.when);
    }
    // Each stage opens the next.
    ASSERT_TRUE(s->stainDone(3));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s->pieceDone(Kind::Toy, i)) << "toy " << i << " after the stains";
    f.putAway(Kind::Toy, 3);
    ASSERT_TRUE(s->pieceDone(Kind::Toy, 3));
    f.h.seconds(kNextStage);
    for (int i = 0; i < Scene_Bed_Cleanup::kPieces; ++i) {
        f.putAway(Kind::Cloth, i);
        EXPECT_TRUE(s->pieceDone(Kind::Cloth, i)) << "cloth " << i << " after the toys";
    }
}

}  // namespace
}  // namespace eng::test
