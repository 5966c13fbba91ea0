// The site's re-encoded pictures show no loss: every picture in the packs and the site's icons
// decodes (with SDL_image, through the same libwebp and PNG decoding the game draws with) to its
// source's size and opacity, to exactly its source's pixels when stored as PNG or where a WebP
// encoding claims nothing lost, and otherwise (a near-lossless or lossy WebP) to pixels with an SSIM
// of at least 0.995 against the source in each channel; the game reads every picture's size as from
// its source; and every source picture the packs should hold is there.
// Usage: web_pictures_test SITE_DIR RESOURCES_DIR
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/textures.h"

namespace fs = std::filesystem;

namespace {

fs::path gSite, gResources;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
    SDL_Surface* s = nullptr;
    explicit Decoded(const std::string& bytes) {
        s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    }
    ~Decoded() { SDL_FreeSurface(s); }
};

// A decoded picture as RGBA bytes, row after row.
std::vector<Uint8> rgba(SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<Uint8> out(size_t(c->w) * c->h * 4);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(out.data() + size_t(y) * c->w * 4, static_cast<Uint8*>(c->pixels) + y * c->pitch, size_t(c->w) * 4);
    SDL_FreeSurface(c);
    return out;
}

// The structural similarity of one channel (0 red .. 3 alpha) of two RGBA pictures: the mean over
// every 7 x 7 window that lies inside the picture, with the usual constants and the windows' sample
// (co)variances, as scikit-image computes it by default (the site's encoder chooses by that).
double ssim(const std::vector<Uint8>& a, const std::vector<Uint8>& b, int w, int h, int channel) {
    constexpr int N = 7;
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    const double np = N * N, norm = np / (np - 1);
    double total = 0;
    int windows = 0;
    for (int y0 = 0; y0 + N <= h; ++y0)
        for (int x0 = 0; x0 + N <= w; ++x0) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int y = y0; y < y0 + N; ++y)
                for (int x = x0; x < x0 + N; ++x) {
                    double va = a[(size_t(y) * w + x) * 4 + channel], vb = b[(size_t(y) * w + x) * 4 + channel];
                    sa += va, sb += vb, saa += va * va, sbb += vb * vb, sab += va * vb;
                }
            double ua = sa / np, ub = sb / np;
            double va = norm * (saa / np - ua * ua), vb = norm * (sbb / np - ub * ub), vab = norm * (sab / np - ua * ub);
            total += ((2 * ua * ub + c1) * (2 * vab + c2)) / ((ua * ua + ub * ub + c1) * (va + vb + c2));
            ++windows;
        }
    return windows ? total / windows : 0;
}

bool allOpaque(const std::vector<Uint8>& p) {
    for (size_t i = 3; i < p.size(); i += 4)
        if (p[i] != 255) return false;
    return true;
}

bool isWebp(const std::string& bytes) {
    return bytes.size() > 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0;
}

struct Tally {
    int same = 0, similar = 0;
    double lowest = 1;
};

// Empty when the site's picture shows no loss against its source, else what differs.
std::string compare(const std::string& site, const std::string& source, Tally& tally) {
    Decoded a(site), b(source);
    if (!a.s || !b.s) return std::string("does not decode: ") + IMG_GetError();
    if (a.s->w != b.s->w || a.s->h != b.s->h) return "size differs";
    std::vector<Uint8> pa = rgba(a.s), pb = rgba(b.s);
    // The renderer treats a surface by its format: a picture with an alpha channel is scanned for
    // transparency; one without is opaque. A WebP of a picture with no transparent pixel has no
    // alpha channel, which the renderer treats alike; any other change of format is a fault.
    bool sameFormat = a.s->format->format == b.s->format->format;
    bool bothOpaque = !SDL_ISPIXELFORMAT_ALPHA(a.s->format->format) && !a.s->format->palette && allOpaque(pb);
    if (!sameFormat && !(isWebp(site) && bothOpaque))
        return std::string("format ") + SDL_GetPixelFormatName(a.s->format->format) + " instead of " +
               SDL_GetPixelFormatName(b.s->format->format);
    if (pa == pb) {
        ++tally.same;
        return "";
    }
    if (!isWebp(site)) return "a PNG whose pixels differ";
    if (allOpaque(pa) != allOpaque(pb)) return "opacity differs";
    for (int c = 0; c < 4; ++c) {
        double v = ssim(pa, pb, a.s->w, a.s->h, c);
        tally.lowest = std::min(tally.lowest, v);
        if (v < 0.995) return "SSIM " + std::to_string(v) + " in channel " + "RGBA"[c];
    }
    ++tally.similar;
    return "";
}

// The full picture's size as the game reads it from the stored file.
std::pair<int, int> gameSize(const std::string& bytes) {
    fs::path p = fs::temp_directory_path() / ("web_pictures_test_" + std::to_string(::getpid()));
    std::ofstream(p, std::ios::binary) << bytes;
    int w = 0, h = 0;
    bool ok = eng::readImageSize(p.string(), w, h);
    fs::remove(p);
    return ok ? std::pair{w, h} : std::pair{0, 0};
}

TEST(WebPictures, EveryPictureDecodesToItsSourcesPixels) {
    auto index = nlohmann::json::parse(readFile(gSite / "packs.json"));
    std::set<std::string> inPacks;
    size_t siteBytes = 0, sourceBytes = 0;
    Tally tally;
    int webp = 0;
    for (const auto& pack : index["packs"]) {
        std::string body = readFile(gSite / pack["file"].get<std::string>());
        ASSERT_EQ(body.size(), pack["bytes"].get<size_t>()) << pack["file"];
        for (const auto& f : pack["files"]) {
            std::string name = f[0];
            if (fs::path(name).extension() != ".png" && fs::path(name).extension() != ".jpg") continue;
            inPacks.insert(name);
            std::string site = body.substr(f[1].get<size_t>(), f[2].get<size_t>());
            std::string source = readFile(gResources / name);
            siteBytes += site.size();
            sourceBytes += source.size();
            EXPECT_EQ(compare(site, source, tally), "") << name;
            EXPECT_EQ(gameSize(site), gameSize(source)) << name;
            webp += isWebp(site);
        }
    }
    for (const auto& e : fs::directory_iterator(gSite / "icons")) {
        std::string name = "icons/" + e.path().filename().string();
        std::string site = readFile(e.path());
        EXPECT_FALSE(isWebp(site)) << name << ": the icons stay PNG for the browser and the system";
        EXPECT_EQ(compare(site, readFile(gResources / name), tally), "") << name;
    }
    // Every picture but the desktop's icons is in a pack.
    for (const auto& e : fs::recursive_directory_iterator(gResources)) {
        std::string name = fs::relative(e.path(), gResources).generic_string();
        if (e.path().extension() == ".png" && name.rfind("icons/", 0) != 0) {
            EXPECT_TRUE(inPacks.count(name)) << name << " is in no pack";
        }
    }
    // The site's pictures went through the re-encoding (it makes them smaller, not only equal).
    EXPECT_LT(siteBytes, sourceBytes);
    std::printf("%zu of %zu bytes; %d WebP; %d pictures exact, %d similar (lowest SSIM %.5f)\n", siteBytes,
                sourceBytes, webp, tally.same, tally.similar, tally.lowest);
}

// The game reads the size of a WebP of every kind of first chunk.
TEST(WebPictures, GameReadsWebpSizes) {
    struct Case {
        const char* what;
        std::string chunk;
        int w, h;
    };
    const Case cases[] = {
        // lossy: frame tag, start code, 14-bit width and height (the top bits scale, ignored)
        {"lossy", std::string("VP8 \x10\0\0\0\x30\x01\0\x9d\x01\x2a\x48\x44\x80\xc2", 18), 1096, 640},
        // lossless: signature, then width - 1 and height - 1 in 14 bits each
        {"lossless", std::string("VP8L\x10\0\0\0\x2f\x47\x04\xa0\x10\0\0\0\0\0", 18), 1096, 641},
        // extended: flags, reserved, then 24-bit width - 1 and height - 1
        {"extended", std::string("VP8X\x0a\0\0\0\x10\0\0\0\x47\x04\0\x7f\x02\0", 18), 1096, 640},
    };
    for (const auto& c : cases) {
        std::string file = std::string("RIFF\x40\0\0\0WEBP", 12) + c.chunk;
        EXPECT_EQ(gameSize(file), std::pair(c.w, c.h)) << c.what;
        EXPECT_EQ(gameSize(file.substr(0, 29)), std::pair(0, 0)) << c.what << ", cut short";
    }
    EXPECT_EQ(gameSize(std::string("RIFF\x40\0\0\0WEBPVP8Z", 16) + std::string(14, '\0')), std::pair(0, 0));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_pictures_test SITE_DIR RESOURCES_DIR\n");
        return 2;
    }
    gSite = argv[1];
    gResources = argv[2];
    return RUN_ALL_TESTS();
}
