// The site's re-encoded pictures lose nothing: every PNG in the packs and the site's icons decodes
// (with the SDL_image the game draws through) to the same surface format and the same pixels as its
// source in resources/, and every source picture the packs should hold is there.
// Usage: web_pictures_test SITE_DIR RESOURCES_DIR
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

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

// Empty when the two PNGs decode alike, else what differs.
std::string compare(const std::string& site, const std::string& source) {
    Decoded a(site), b(source);
    if (!a.s || !b.s) return std::string("does not decode: ") + IMG_GetError();
    if (a.s->w != b.s->w || a.s->h != b.s->h) return "size differs";
    // The renderer treats a surface by its format (opacity, restoring trimmed images).
    if (a.s->format->format != b.s->format->format)
        return std::string("format ") + SDL_GetPixelFormatName(a.s->format->format) + " instead of " +
               SDL_GetPixelFormatName(b.s->format->format);
    SDL_Surface* ra = SDL_ConvertSurfaceFormat(a.s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* rb = SDL_ConvertSurfaceFormat(b.s, SDL_PIXELFORMAT_RGBA32, 0);
    std::string diff;
    for (int y = 0; y < ra->h && diff.empty(); ++y)
        if (std::memcmp(static_cast<Uint8*>(ra->pixels) + y * ra->pitch, static_cast<Uint8*>(rb->pixels) + y * rb->pitch,
                        size_t(ra->w) * 4) != 0)
            diff = "pixels differ in row " + std::to_string(y);
    SDL_FreeSurface(ra);
    SDL_FreeSurface(rb);
    return diff;
}

TEST(WebPictures, EveryPictureDecodesToItsSourcesPixels) {
    auto index = nlohmann::json::parse(readFile(gSite / "packs.json"));
    std::set<std::string> inPacks;
    size_t siteBytes = 0, sourceBytes = 0;
    for (const auto& pack : index["packs"]) {
        std::string body = readFile(gSite / pack["file"].get<std::string>());
        ASSERT_EQ(body.size(), pack["bytes"].get<size_t>()) << pack["file"];
        for (const auto& f : pack["files"]) {
            std::string name = f[0];
            if (fs::path(name).extension() != ".png") continue;
            inPacks.insert(name);
            std::string site = body.substr(f[1].get<size_t>(), f[2].get<size_t>());
            std::string source = readFile(gResources / name);
            siteBytes += site.size();
            sourceBytes += source.size();
            EXPECT_EQ(compare(site, source), "") << name;
        }
    }
    for (const auto& e : fs::directory_iterator(gSite / "icons")) {
        std::string name = "icons/" + e.path().filename().string();
        EXPECT_EQ(compare(readFile(e.path()), readFile(gResources / name)), "") << name;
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
