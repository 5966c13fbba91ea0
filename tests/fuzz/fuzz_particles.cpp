// The particle file loader: any file gives an emitter that either runs or shows nothing, and a
// running one stays within its particle cap.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "fuzz_support.h"

namespace {

class NullRenderer : public eng::Renderer {
public:
    void drawQuad(const eng::Quad&) override { ++quads; }
    void drawText(const eng::TextRun&) override {}
    void fill(eng::Color4f) override {}
    long quads = 0;
};

eng::Runtime& runtime() {
    static auto rt = fuzz::makeRuntime(fuzz::scratchDir(),
                                       [] { return std::make_unique<eng::test::TestApp>(eng::test::blankScene); });
    return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Runtime& rt = runtime();
    // A texture the file can name, so that drawing runs too.
    static const bool star = [] {
        std::ofstream f(fuzz::scratchDir() + "/star.png", std::ios::binary);
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0, 0, 0, 8, 0, 0, 0, 8};
        f.write(reinterpret_cast<const char*>(png), sizeof png);
        return true;
    }();
    (void)star;
    std::ofstream(fuzz::scratchDir() + "/f.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    auto e = eng::ParticleEmitter::create("f.plist");
    if (e->loaded()) {
        NullRenderer r;
        for (int i = 0; i < 20; ++i) {
            e->update(eng::Runtime::kFrame);
            if (e->particleCount() > e->config().maxParticles) std::abort();
            e->draw(r, eng::Affine{}, 1.f);
        }
    }
    rt.engine().recorder.clear();  // the unusable-file log lines would pile up
    return 0;
}
