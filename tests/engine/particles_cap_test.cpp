// An emitter at its particle cap goes on releasing particles at its own pace, one at a time as
// places free up, instead of saving up and releasing them in clumps.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "support.h"

namespace eng::test {
namespace {

// Particles fly straight up at a fixed speed, so a particle's height tells its age in frames.
std::string emitter(int maxParticles, double life, double lifeVar) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>)" + std::to_string(maxParticles) + R"(</integer>
<key>duration</key><real>-1</real>
<key>particleLifespan</key><real>)" + std::to_string(life) + R"(</real>
<key>particleLifespanVariance</key><real>)" + std::to_string(lifeVar) + R"(</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>0</real>
<key>speed</key><real>60</real><key>speedVariance</key><real>0</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>0</real>
<key>startParticleSize</key><real>2</real><key>finishParticleSize</key><real>2</real>
<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>textureFileName</key><string>dot.png</string>
</dict></plist>)";
}

class Heights : public Renderer {
public:
    void drawQuad(const Quad& q) override {
        ys.push_back((q.corners[0].y + q.corners[1].y + q.corners[2].y + q.corners[3].y) / 4);
    }
    void drawText(const TextRun&) override {}
    void fill(Color4f) override {}
    std::vector<float> ys;
};

struct CapCase {
    int maxParticles;
    double life, lifeVar;
};
void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.maxParticles << " particles, life " << c.life << " +- " << c.lifeVar;
}

class ParticleCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(ParticleCapTest, ReleasesOneAtATimeAtItsRate) {
    const CapCase c = GetParam();
    FakeAssets assets;
    assets.png("dot.png", 4, 4);
    assets.text("cap.plist", emitter(c.maxParticles, c.life, c.lifeVar));
    Harness h([] { return std::make_unique<TestApp>([] { return sceneOf(); }); }, HarnessOptions{assets.dir()});
    auto* e = h.layer()->addChild(ParticleEmitter::create("cap.plist"));
    ASSERT_TRUE(e->loaded());
    h.seconds(3 * (c.life + c.lifeVar));  // well past the first filling: the cap decides now

    const double rate = c.maxParticles / c.life;  // particles per second
    const int frames = 600;
    int born = 0, mostInOneFrame = 0, atCap = 0;
    for (int f = 0; f < frames; ++f) {
        h.frames(1);
        ASSERT_LE(e->particleCount(), c.maxParticles);
        atCap += e->particleCount() >= c.maxParticles - 1;
        Heights r;
        e->draw(r, Affine{}, 1.f);
        // Released this frame: moved one frame's flight (1 point at 60 points/s).
        int now = 0;
        for (float y : r.ys) now += y < 1.5f;
        born += now;
        mostInOneFrame = std::max(mostInOneFrame, now);
    }
    EXPECT_GT(atCap, frames / 4) << "the emitter should often be at its cap for this test to mean anything";
    EXPECT_LE(mostInOneFrame, static_cast<int>(std::ceil(rate / 60))) << "particles released in a clump";
    double expected = rate * frames / 60;
    EXPECT_GT(born, 0.6 * expected) << "the emitter stalled at its cap";
    EXPECT_LE(born, expected + 1);
}

// Lives that vary free several places in some frames and none in others.
INSTANTIATE_TEST_SUITE_P(Caps, ParticleCapTest,
                         ::testing::Values(CapCase{20, 1.0, 0.5}, CapCase{30, 1.0, 0.9}, CapCase{12, 0.5, 0.4}));

}  // namespace
}  // namespace eng::test
