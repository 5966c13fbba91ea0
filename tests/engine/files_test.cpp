// Resource files read through the one file layer: a reader in place of the platform's serves every
// read, image sizes come from the bytes it gives (JPEG markers as their syntax allows them), and a
// missing file reads as missing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/files.h"
#include "engine/textures.h"

namespace {

// Files held in memory, served as the layer asks: the first `limit` bytes.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    int reads = 0;
    MemoryFiles() {
        eng::files::setReader([this](const std::string& path, size_t limit, std::string& out) {
            ++reads;
            auto it = files.find(path);
            if (it == files.end()) return false;
            out = it->second.substr(0, limit);
            return true;
        });
    }
    ~MemoryFiles() { eng::files::setReader(nullptr); }
};

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(char(b));
    return s;
}

// A frame header (SOF0) for a picture of w x h.
std::string sof(int w, int h) { return bytes({0xFF, 0xC0, 0, 17, 8, h >> 8, h & 255, w >> 8, w & 255, 3}) + std::string(9, '\0'); }
// An APPn segment carrying n bytes.
std::string app(int n) { return bytes({0xFF, 0xE1, (n + 2) >> 8, (n + 2) & 255}) + std::string(size_t(n), 'e'); }
const std::string kSoi = bytes({0xFF, 0xD8});

TEST(FileLayer, ImageSizesFromTheBytesTheLayerServes) {
    MemoryFiles mem;
    std::string png = bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 44, 0, 0, 0, 200});
    struct Row {
        const char* what;
        std::string file;
        int w, h;  // 0: no size
    };
    const Row rows[] = {
        {"a PNG", png, 300, 200},
        {"a JPEG", kSoi + app(16) + sof(640, 480), 640, 480},
        {"fill bytes before the markers", kSoi + bytes({0xFF, 0xFF, 0xFF}) + app(16) + bytes({0xFF, 0xFF}) + sof(64, 32), 64, 32},
        {"a marker without a length on the way", kSoi + bytes({0xFF, 0xD0}) + sof(8, 9), 8, 9},
        {"a frame header beyond the first 64 KiB", kSoi + app(65000) + app(9000) + sof(1096, 640), 1096, 640},
        {"the scan before any frame header", kSoi + bytes({0xFF, 0xDA, 0, 2}) + sof(8, 8), 0, 0},
        {"a segment that is not a marker", kSoi + bytes({0x12, 0x34}) + sof(8, 8), 0, 0},
        {"cut short in the frame header", kSoi + sof(8, 8).substr(0, 6), 0, 0},
        {"cut short in the fill bytes", kSoi + bytes({0xFF, 0xFF}), 0, 0},
        {"a zero size", kSoi + sof(0, 8), 0, 0},
        {"not a picture", "GIF89a........................", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        mem.files["mem/pic"] = r.file;
        int w = 0, h = 0;
        EXPECT_EQ(eng::readImageSize("mem/pic", w, h), r.w > 0);
        if (r.w > 0) {
            EXPECT_EQ(w, r.w);
            EXPECT_EQ(h, r.h);
        }
    }
    int w = 0, h = 0;
    EXPECT_FALSE(eng::readImageSize("mem/none", w, h));
}

TEST(FileLayer, TheTextureCacheReadsTrimAndSizesThroughTheLayer) {
    MemoryFiles mem;
    mem.files["pack/trim.json"] = R"({"a.png": [100, 80, 10, 20, 30, 40]})";
    mem.files["pack/a.png"] = bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 30, 0, 0, 0, 40});
    eng::TextureCache cache("pack", eng::readImageSize);
    auto a = cache.get("a.png");
    EXPECT_FALSE(a->missing);
    EXPECT_EQ(a->width, 100);
    EXPECT_EQ(a->height, 80);
    EXPECT_EQ(a->trimX, 10);
    EXPECT_TRUE(cache.get("b.png")->missing);
    // Without the reader the same names are plain files, which do not exist.
    eng::files::setReader(nullptr);
    EXPECT_TRUE(eng::TextureCache("pack", eng::readImageSize).get("a.png")->missing);
}

}  // namespace
