// Small fixtures for engine tests: an application that runs a given scene (test_app.h), and an
// assets folder of generated image files of chosen sizes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/harness.h"
#include "tests/support/test_app.h"

namespace eng::test {

// A temporary assets folder; png() writes a PNG header with the given size (the headless runtime
// reads only the size).
class FakeAssets {
public:
    FakeAssets() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tidyhouse-assets-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
        dir_ = tmpl;
    }
    ~FakeAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }
    void png(const std::string& name, uint32_t w, uint32_t h) const {
        std::ofstream f(dir_ + "/" + name, std::ios::binary);
        const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        f.write(reinterpret_cast<const char*>(sig), 8);
        unsigned char ihdr[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        f.write(reinterpret_cast<const char*>(ihdr), 8);
        unsigned char dims[8] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                                 uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)};
        f.write(reinterpret_cast<const char*>(dims), 8);
    }
    void text(const std::string& name, const std::string& body) const {
        std::ofstream(dir_ + "/" + name) << body;
    }

private:
    std::string dir_;
};

// A layer built by a function, for tests that need a scene with some content.
class TestLayer : public Layer {
public:
    explicit TestLayer(const std::function<void(TestLayer&)>& build = {}) : Layer("TestLayer") {
        if (build) build(*this);
    }
};

inline std::unique_ptr<Scene> sceneOf(const std::function<void(TestLayer&)>& build = {}) {
    return makeScene(std::make_unique<TestLayer>(build));
}

}  // namespace eng::test
