// Every asset the game's code names exists in resources/ and decodes; images swapped on one sprite
// share a size.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/app.h"
#include "engine/particles.h"
#include "engine/textures.h"
#include "services/flow.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = TIDYHOUSE_RESOURCES;
const fs::path kSource = TIDYHOUSE_SOURCE;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// String literals in the game's code that name an asset file, and literal name prefixes that end in
// "_" (numbered families such as "st_germs_").
struct Names {
    std::set<std::string> files, prefixes;
};

Names namesInCode() {
    Names n;
    std::regex file(R"re("([A-Za-z0-9][A-Za-z0-9_]*\.(png|jpg|mp3|plist|ttf|otf))")re");
    std::regex prefix(R"re("([a-z]+_[A-Za-z0-9_]*_)")re");
    for (const char* dir : {"app", "services", "screens", "rooms"}) {
        if (!fs::exists(kSource / dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(kSource / dir)) {
            if (!e.is_regular_file()) continue;
            std::string text = slurp(e.path());
            for (std::sregex_iterator it(text.begin(), text.end(), file), end; it != end; ++it) n.files.insert((*it)[1]);
            for (std::sregex_iterator it(text.begin(), text.end(), prefix), end; it != end; ++it)
                n.prefixes.insert((*it)[1]);
        }
    }
    return n;
}

class Assets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint("SDL_AUDIODRIVER", "dummy");
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        ASSERT_EQ(TTF_Init(), 0);
        Mix_Init(MIX_INIT_MP3);
        // Music decoders are set up when the mixer opens (the dummy driver needs no device).
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        TTF_Quit();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

TEST_F(Assets, EveryNameInTheCodeExists) {
    Names n = namesInCode();
    ASSERT_FALSE(n.files.empty());
    for (auto& f : n.files) EXPECT_TRUE(fs::exists(kResources / f)) << f;
    std::set<std::string> present;
    for (auto& e : fs::directory_iterator(kResources)) present.insert(e.path().filename().string());
    for (auto& p : n.prefixes) {
        bool any = std::any_of(present.begin(), present.end(), [&](const std::string& f) { return f.rfind(p + "1", 0) == 0; });
        EXPECT_TRUE(any) << "no file for the numbered family " << p;
    }
}

TEST_F(Assets, EveryFileDecodes) {
    int images = 0, sounds = 0, emitters = 0, fonts = 0;
    for (auto& e : fs::directory_iterator(kResources)) {
        std::string name = e.path().filename().string();
        std::string ext = e.path().extension().string();
        std::string path = e.path().string();
        if (ext == ".png" || ext == ".jpg") {
            SDL_Surface* s = IMG_Load(path.c_str());
            EXPECT_NE(s, nullptr) << name << ": " << IMG_GetError();
            if (s) {
                EXPECT_GT(s->w, 0);
                if (ext == ".jpg") {
                    EXPECT_EQ(s->w, 1096) << name;
                    EXPECT_EQ(s->h, 640) << name;
                }
                SDL_FreeSurface(s);
            }
            ++images;
        } else if (ext == ".mp3") {
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            ASSERT_NE(rw, nullptr) << name;
            Mix_Music* m = Mix_LoadMUS_RW(rw, 1);
            EXPECT_NE(m, nullptr) << name << ": " << Mix_GetError();
            if (m) Mix_FreeMusic(m);
            ++sounds;
        } else if (ext == ".plist") {
            eng::EmitterConfig cfg;
            std::string error;
            EXPECT_TRUE(eng::parseEmitterPlist(slurp(e.path()), cfg, error)) << name << ": " << error;
            EXPECT_GT(cfg.maxParticles, 0) << name;
            EXPECT_TRUE(fs::exists(kResources / cfg.texture)) << name << " needs " << cfg.texture;
            ++emitters;
        } else if (ext == ".ttf" || ext == ".otf") {
            TTF_Font* f = TTF_OpenFont(path.c_str(), 32);
            EXPECT_NE(f, nullptr) << name << ": " << TTF_GetError();
            if (f) {
                int w = 0, h = 0;
                EXPECT_EQ(TTF_SizeUTF8(f, "1234567890", &w, &h), 0);
                EXPECT_GT(w, 0);
                TTF_CloseFont(f);
            }
            ++fonts;
        }
    }
    EXPECT_GT(images, 0);
    EXPECT_GT(sounds, 0);
    EXPECT_GT(emitters, 0);
    EXPECT_EQ(fonts, 2);
}

// Decoded as the mixer plays it: 44.1 kHz, two channels, 16 bits.
struct Decoded {
    double seconds = 0;
    double peakDb = -200;
};

Decoded decodeSound(const fs::path& p) {
    Decoded d;
    Mix_Chunk* c = Mix_LoadWAV(p.string().c_str());
    if (!c) return d;
    const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
    size_t n = c->alen / 2;
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(s[i])));
    d.seconds = double(n) / (44100.0 * 2);
    d.peakDb = peak ? 20 * std::log10(peak / 32768.0) : -200;
    Mix_FreeChunk(c);
    return d;
}

// Several sounds play at once (a voice over music over a rubbing sound), so no file may come near
// full scale; the loudest kind, the voices, is made with its peaks under -6 dBFS.
TEST_F(Assets, EverySoundLeavesHeadroomForTheMix) {
    int sounds = 0;
    for (auto& e : fs::directory_iterator(kResources)) {
        if (e.path().extension() != ".mp3") continue;
        Decoded d = decodeSound(e.path());
        ASSERT_GT(d.seconds, 0) << e.path().filename() << ": " << Mix_GetError();
        EXPECT_LE(d.peakDb, -5.5) << e.path().filename();
        ++sounds;
    }
    EXPECT_GT(sounds, 0);
}

// A story card's voice starts as the card lands and must be over before the card leaves, its hold
// time and 0.5 s later. Each room of the flow table names its story's voice and hold.
TEST_F(Assets, StoryVoicesEndBeforeTheirCardLeaves) {
    installFlow();
    ASSERT_FALSE(flow().rooms.empty());
    for (const RoomRow& row : flow().rooms) {
        const std::string voice = row.story.voice;
        Decoded d = decodeSound(kResources / voice);
        ASSERT_GT(d.seconds, 0) << voice;
        EXPECT_LT(d.seconds, row.story.hold + 0.5) << voice << " outlasts its story card";
    }
}

// Images that replace one another on one sprite must share a size (the sprite keeps the texture
// rectangle of its first image): the full picture's size, as the game reads it, trimmed or not.
TEST_F(Assets, SwappedImagesShareOneSize) {
    eng::TextureCache pictures(kResources.string(), eng::readImageSize);
    const std::vector<std::vector<std::string>> groups = {
        {"st_germs_1.png", "st_germs_dead_1.png"},
        {"st_shower.png", "st_shower_1.png", "st_shower_2.png"},
        {"sbc_aquarium_2.png", "sbc_aquarium_1.png"},
    };
    for (auto& g : groups) {
        int w0 = -1, h0 = -1;
        for (auto& name : g) {
            if (!fs::exists(kResources / name)) continue;
            auto t = pictures.get(name);
            ASSERT_FALSE(t->missing) << name;
            if (w0 < 0) { w0 = t->width; h0 = t->height; }
            EXPECT_EQ(t->width, w0) << name << " vs " << g[0];
            EXPECT_EQ(t->height, h0) << name << " vs " << g[0];
        }
    }
    // Numbered families whose members replace one another.
    for (const char* family : {"sd_dress_", "sd_glasses_", "sd_cap_", "sd_shoes_", "sbc_carpet_", "sbc_bed_", "st_toy_"}) {
        int w0 = -1, h0 = -1;
        for (int i = 1; i <= 12; ++i) {
            fs::path p = kResources / (std::string(family) + std::to_string(i) + ".png");
            if (!fs::exists(p)) continue;
            auto t = pictures.get(p.filename().string());
            ASSERT_FALSE(t->missing) << p;
            if (w0 < 0) { w0 = t->width; h0 = t->height; }
            EXPECT_EQ(t->width, w0) << p;
            EXPECT_EQ(t->height, h0) << p;
        }
    }
}

// Every trimmed file is known by its full size: its trim.json entry fits the file it describes.
TEST_F(Assets, TrimmedImagesKeepTheirFullSize) {
    std::ifstream in(kResources / "trim.json");
    ASSERT_TRUE(in) << "trim.json";
    auto frames = nlohmann::json::parse(in);
    eng::TextureCache pictures(kResources.string(), eng::readImageSize);
    for (auto& [name, f] : frames.items()) {
        SCOPED_TRACE(name);
        int w = 0, h = 0;
        ASSERT_TRUE(eng::readImageSize((kResources / name).string(), w, h));
        auto t = pictures.get(name);
        EXPECT_EQ(t->width, f[0].get<int>());
        EXPECT_EQ(t->height, f[1].get<int>());
        EXPECT_EQ(t->trimW, w);
        EXPECT_EQ(t->trimH, h);
        EXPECT_TRUE(t->trimmed());
    }
    EXPECT_GT(frames.size(), 0u);
}

}  // namespace
