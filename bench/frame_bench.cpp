// Per-frame update cost of a busy scene: 300 sprites each running a repeat-forever sequence and
// 4 emitters of 200 particles, stepped in fixed 1/60 s frames (no drawing).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "platform/headless/runtime.h"

namespace {

using namespace eng;

// Builds its whole load once, at launch; after that each frame's work is the engine stepping the
// actions and particles set up here.
class BenchApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        auto layer = std::make_unique<Layer>();
        for (int i = 0; i < 300; ++i) {
            auto s = Sprite::create("sprite.png");
            // Thirty to a row: sprite 31 has i % 30 = 1 and i / 30 = 1, so it stands at (36, 60).
            s->setPosition({float(i % 30) * 36, float(i / 30) * 60});
            // One round lasts 1.25 s, or 75 frames. Position and scale return to their start, so
            // sprites never drift away, while rotation gains 30 degrees each round.
            s->run(forever(seq(moveBy({10, 0}, 0.3), scaleTo(1.2f, 0.2), rotateBy(30, 0.25), moveBy({-10, 0}, 0.3),
                               scaleTo(1.0f, 0.2), call([] {}))));
            layer->addChild(std::move(s), i % 7);
        }
        for (int i = 0; i < 4; ++i) {
            auto e = ParticleEmitter::create("burst.plist");
            e->setPosition({200.f + 200 * i, 320});
            layer->addChild(std::move(e), 50);
        }
        director().runWithScene(makeScene(std::move(layer)));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

std::string makeAssets() {
    auto dir = std::filesystem::temp_directory_path() / "tidyhouse-bench-assets";
    std::filesystem::create_directories(dir);
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0, 64, 0, 0, 0, 64};
    // These bytes stop after the header's width and height, with no pixel data, so the files suit
    // only a run that draws nothing.
    std::ofstream(dir / "sprite.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(dir / "star.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    // 200 particles alive at once: emission rate 200 / 1 s over a 1 s life, forever.
    std::ofstream(dir / "burst.plist") << R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>maxParticles</key><integer>200</integer><key>duration</key><real>-1</real>
<key>particleLifespan</key><real>1</real><key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>120</real><key>gravityy</key><real>-100</real><key>startParticleSize</key><real>20</real>
<key>finishParticleSize</key><real>4</real><key>textureFileName</key><string>star.png</string></dict></plist>)";
    return dir.string();
}

void BM_FrameUpdate(benchmark::State& state) {
    RuntimeOptions opts;
    // The files must be written before launch, which loads them by name.
    opts.assetsDir = makeAssets();
    opts.storePath = opts.assetsDir + "/store.json";
    opts.logToStderr = false;
    Runtime rt(opts, [] { return std::make_unique<BenchApp>(); });
    rt.launch();
    // 120 frames are 2 s, twice a particle's 1 s life, so timing starts with the particle count
    // already level.
    for (int i = 0; i < 120; ++i) rt.frame();  // fill the emitters
    for (auto _ : state) rt.frame();
    // Inverting the rate gives seconds per frame: 1000 frames in 0.05 s give 0.00005, which the
    // console shows with an SI suffix.
    state.counters["ns_per_frame"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
