/*
 * Checks how particle emitters are read from plist files, how they run and how they refuse bad
 * input, and also how audio calls are clamped and recorded. The emitter tests share one sound
 * burst file: the timing tests advance the harness and compare particle counts with the burst's
 * durations, while the rejection test edits one value at a time in its text. Log lines and sounds
 * are read back as harness events.
 */
#include <gtest/gtest.h>

#include "support.h"

namespace eng::test {
namespace {

// Lifespan variance is 0, so the last particle, released by 0.5 s, is gone by 1.5 s; the timing
// tests rely on that.
const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>maxParticles</key><integer>50</integer>
<key>duration</key><real>0.5</real>
<key>particleLifespan</key><real>1.0</real>
<key>particleLifespanVariance</key><real>0</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
<key>speed</key><real>100</real><key>speedVariance</key><real>10</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>
<key>startParticleSize</key><real>20</real><key>finishParticleSize</key><real>5</real>
<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>star.png</string>
</dict></plist>)";

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.png("star.png", 16, 16);
        assets.text("burst.plist", kBurst);
        // This file breaks off inside its dict; the next is well formed but has no dict at all.
        assets.text("broken.plist", "<plist><dict><key>maxParticles</key>");
        assets.text("nodict.plist", "<?xml version=\"1.0\"?><plist></plist>");
        h = std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return sceneOf(); }); },
                                      HarnessOptions{assets.dir()});
    }
    int logLinesNaming(const std::string& name) {
        int n = 0;
        for (auto& e : h->events("log")) n += e.data["line"].get<std::string>().find(name) != std::string::npos;
        return n;
    }
    FakeAssets assets;
    std::unique_ptr<Harness> h;
};

TEST_F(ParticlesTest, ReadsTheEmitterKeys) {
    auto* e = h->layer()->addChild(ParticleEmitter::create("burst.plist"));
    ASSERT_TRUE(e->loaded());
    const auto& c = e->config();
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.angleVar, 30);
    EXPECT_FLOAT_EQ(c.gravity.y, -50);
    EXPECT_FLOAT_EQ(c.endSize, 5);
    EXPECT_EQ(c.blendDst, 1);
    EXPECT_EQ(c.texture, "star.png");
}

TEST_F(ParticlesTest, EmitsForItsDurationThenLiveParticlesFinish) {
    auto* e = h->layer()->addChild(ParticleEmitter::create("burst.plist"));
    h->seconds(0.25);
    EXPECT_GT(e->particleCount(), 5);
    // This reaches 0.6 s: emission ended at 0.5 s, but its later particles are still within their
    // 1 s life. The further second below reaches 1.6 s, past the last death at 1.5 s.
    h->seconds(0.35);
    EXPECT_FALSE(e->active());
    EXPECT_GT(e->particleCount(), 0);
    h->seconds(1.0);
    EXPECT_EQ(e->particleCount(), 0);
    e->restart();
    h->seconds(0.1);
    EXPECT_TRUE(e->active());
    EXPECT_GT(e->particleCount(), 0);
}

TEST_F(ParticlesTest, StopEndsEmissionButNotTheLiveParticles) {
    auto* e = h->layer()->addChild(ParticleEmitter::create("burst.plist"));
    h->seconds(0.2);
    int live = e->particleCount();
    e->stop();
    h->frames(1);
    EXPECT_LE(e->particleCount(), live);
    // The oldest particle is about 0.2 s into its 1 s life, so a count of 0 here would mean that
    // stop had wiped the live ones.
    EXPECT_GT(e->particleCount(), 0);
    h->seconds(1.1);
    EXPECT_EQ(e->particleCount(), 0);
}

// The burst with one key's value replaced (or added).
std::string burstWith(const std::string& key, const std::string& value) {
    std::string s = kBurst;
    std::string k = "<key>" + key + "</key>";
    size_t at = s.find(k);
    // A key the burst lacks, such as radialAcceleration, is inserted as a real just before the
    // dict closes.
    if (at == std::string::npos) return std::string(s).insert(s.find("</dict>"), k + "<real>" + value + "</real>");
    // The first search passes the opening tag of the value, the second stops at its closing tag,
    // and what lies between is replaced. For maxParticles that is the text 50; the integer element
    // around it stays, so 1e30 is tried as an integer.
    size_t open = s.find('>', at + k.size()) + 1, close = s.find('<', open);
    return s.replace(open, close - open, value);
}

TEST_F(ParticlesTest, UnusableFilesLogOneLineAndShowNothing) {
    // Values that would be undefined to convert, or that poison every particle.
    const std::pair<const char*, const char*> bad[] = {
        {"maxParticles", "1e30"},         {"maxParticles", "nan"},        {"maxParticles", "-inf"},
        {"maxParticles", "-1"},           {"maxParticles", "100001"},     {"blendFuncSource", "1e30"},
        {"blendFuncDestination", "nan"},  {"blendFuncSource", "-3"},      {"particleLifespan", "nan"},
        {"particleLifespanVariance", "inf"}, {"speed", "1e39"},           {"gravityy", "-1e300"},
        {"angle", "x"},                   {"particleLifespan", "0"},
    };
    // The same edits with sound values load, so each bad file differs from a good one in that value.
    for (const auto& [key, value] : {std::pair{"maxParticles", "60"}, {"speed", "1e6"}, {"radialAcceleration", "-2"}}) {
        EmitterConfig cfg;
        std::string error;
        EXPECT_TRUE(parseEmitterPlist(burstWith(key, value), cfg, error)) << key << ": " << error;
    }
    std::vector<std::string> names = {"missing.plist", "broken.plist", "nodict.plist"};
    for (const auto& [key, value] : bad) {
        // Key and value go into the name, as in bad-speed-1e39.plist, so that the log lines of
        // each file can be counted apart. That speed is more than a float can hold.
        names.push_back(std::string("bad-") + key + "-" + value + ".plist");
        assets.text(names.back(), burstWith(key, value));
    }
    for (const std::string& name : names) {
        auto* e = h->layer()->addChild(ParticleEmitter::create(name));
        EXPECT_FALSE(e->loaded()) << name;
        // Restarting an emitter that failed to load must neither release particles nor log the
        // failure a second time.
        e->restart();
        h->seconds(0.5);
        EXPECT_EQ(e->particleCount(), 0) << name;
        EXPECT_EQ(logLinesNaming(name), 1) << name;
    }
}

TEST_F(ParticlesTest, AudioVolumesAreClampedAndEverythingIsRecorded) {
    Audio& a = h->engine().audio;
    a.setEffectsVolume(5.0f);
    EXPECT_FLOAT_EQ(a.effectsVolume(), 1.0f);
    a.setMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(a.musicVolume(), 0.0f);
    a.setMusicVolume(0.2f);
    a.playMusic("m_bg.mp3", true);
    a.playEffect("m_click.mp3");
    a.stopAllEffects();
    a.stopMusic();
    std::vector<std::string> kinds;
    for (auto& e : h->events())
        if (e.kind != "log" && e.kind != "scene") kinds.push_back(e.kind);
    // Each volume setter call is recorded, the two clamped ones included, which accounts for the
    // three volume events.
    EXPECT_EQ(kinds, (std::vector<std::string>{"volume", "volume", "volume", "music", "effect", "stop_effects",
                                               "music_stop"}));
    // A volume event carries both levels, so the last one still shows the effects level clamped
    // from 5 to 1.
    auto vol = h->events("volume").back().data;
    EXPECT_FLOAT_EQ(vol["effects"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(vol["music"].get<float>(), 0.2f);
    EXPECT_EQ(h->events("music")[0].data["loop"], true);
    EXPECT_EQ(h->effects(), std::vector<std::string>{"m_click.mp3"});
}

}  // namespace
}  // namespace eng::test
