// Drawing cost on SDL's software renderer at 1096 x 640: the busiest scene of the game drawn by the
// engine, against a plain SDL loop that copies the same textures at the same sizes with no engine
// at all. Prints the median frame time of each and their ratio.
//
//   render_bench [FRAMES] [--assets DIR]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/runtime.h"
#include "platform/sdl/offscreen.h"
#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/tub.h"
#include "rooms/dressup/dressup.h"
#include "screens/daily_bonus.h"
#include "screens/home.h"
#include "screens/selection.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1096, kHeight = 640;
constexpr double kSettleSeconds = 4;  // past story cards and fly-ins, into play

struct Candidate {
    const char* name;
    std::function<std::unique_ptr<Scene>()> make;
};

class BenchApp : public Application {
public:
    explicit BenchApp(std::function<std::unique_ptr<Scene>()> make) : make_(std::move(make)) {}
    bool applicationDidFinishLaunching() override {
        director().runWithScene(make_());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::function<std::unique_ptr<Scene>()> make_;
};

// One draw as the plain loop will repeat it: a texture copied into the quad's upright box.
struct Copy {
    std::string path;                     // image file, or empty for text
    std::string font, text;
    float size = 0;
    SDL_FRect dst;
    SDL_Color color;
    SDL_BlendMode blend;
};

// Collects what the engine draws in one frame, drawing nothing. Fully transparent draws are left
// out, as the renderer skips them too.
class Collector : public Renderer {
public:
    std::vector<Copy> copies;
    void drawQuad(const Quad& q) override {
        if (!q.texture || q.texture->missing || q.color.a <= 0) return;
        Copy c;
        c.path = q.texture->path;
        c.dst = box(q.corners);
        c.color = color(q.color);
        c.blend = q.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        copies.push_back(c);
    }
    void drawText(const TextRun& t) override {
        if (t.text.empty() || t.color.a <= 0) return;
        Vec2 corners[4] = {t.transform.apply({0, 0}), t.transform.apply({t.box.w, 0}),
                           t.transform.apply({t.box.w, t.box.h}), t.transform.apply({0, t.box.h})};
        Copy c;
        c.font = t.font;
        c.text = t.text;
        c.size = t.size;
        c.dst = box(corners);
        c.color = color(t.color);
        c.blend = SDL_BLENDMODE_BLEND;
        copies.push_back(c);
    }
    void fill(Color4f) override {}

private:
    static SDL_FRect box(const Vec2 c[4]) {
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
            y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
        }
        return {x0, kHeight - y1, x1 - x0, y1 - y0};
    }
    static SDL_Color color(Color4f c) {
        auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::unique_ptr<HeadlessRuntime> start(const std::string& assets, const std::string& store, TextMeasure* text,
                                       const std::function<std::unique_ptr<Scene>()>& make) {
    std::filesystem::remove(store);
    RuntimeOptions o;
    o.assetsDir = assets;
    o.storePath = store;
    o.logToStderr = false;
    o.text = text;
    auto rt = std::make_unique<HeadlessRuntime>(o, [make] { return std::make_unique<BenchApp>(make); });
    rt->launch();
    for (int i = 0; i < int(kSettleSeconds * 60); ++i) rt->frame();
    return rt;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string assets = TIDYHOUSE_RESOURCES;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) assets = argv[++i];
        else frames = std::max(10, std::atoi(argv[i]));
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::string store = (std::filesystem::temp_directory_path() / "tidyhouse-render-bench.json").string();
    sdl::Fonts fonts(assets);
    installFlow();  // the scenes are started alone, without the application

    const std::vector<Candidate> candidates = {
        {"Scene_Home", [] { return Scene_Home::createScene(); }},
        {"Scene_Selection", [] { return Scene_Selection::createScene(); }},
        {"Scene_DailyBonus", [] { return Scene_DailyBonus::createScene(); }},
        {"Scene_Bathroom", [] { return Scene_Bathroom::createScene(); }},
        {"Scene_tub", [] { return Scene_tub::createScene(); }},
        {"Scene_basin", [] { return Scene_basin::createScene(); }},
        {"Scene_DressUp", [] { return Scene_DressUp::createScene(); }},
    };

    // The heaviest scene: the most drawn pixels once it has settled.
    const Candidate* heaviest = nullptr;
    double mostArea = -1;
    size_t mostDraws = 0;
    for (const auto& c : candidates) {
        auto rt = start(assets, store, &fonts, c.make);
        Collector col;
        director().draw(col);
        double area = 0;
        for (const auto& k : col.copies) area += double(k.dst.w) * k.dst.h;
        std::printf("%-18s %4zu draws, %5.1f screens of pixels\n", c.name, col.copies.size(),
                    area / (kWidth * kHeight));
        if (area > mostArea) {
            mostArea = area;
            mostDraws = col.copies.size();
            heaviest = &c;
        }
    }

    auto rt = start(assets, store, &fonts, heaviest->make);
    sdl::Offscreen off(fonts, kWidth, kHeight);
    if (!off.ok()) {
        std::fprintf(stderr, "render_bench: %s\n", off.problem().c_str());
        return 1;
    }
    SDL_Renderer* sdl = off.renderer().sdl();

    // The plain loop's textures, loaded and rendered up front as a plain program would.
    Collector snapshot;
    director().draw(snapshot);
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Texture*> owned;
    for (const auto& k : snapshot.copies) {
        SDL_Texture* t = nullptr;
        if (!k.path.empty()) {
            t = IMG_LoadTexture(sdl, k.path.c_str());
        } else if (TTF_Font* f = fonts.get(k.font, k.size)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, k.text.c_str(), {255, 255, 255, 255}, 0)) {
                t = SDL_CreateTextureFromSurface(sdl, s);
                SDL_FreeSurface(s);
            }
        }
        textures.push_back(t);
        if (t) owned.push_back(t);
    }

    std::vector<double> engineMs, drawMs, plainMs;
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < frames / kRounds; ++i) {
            auto t = Clock::now();
            off.renderer().begin();
            rt->frame(&off.renderer());
            engineMs.push_back(msSince(t));
        }
        for (int i = 0; i < frames / kRounds; ++i) {
            auto t = Clock::now();
            off.renderer().begin();
            director().draw(off.renderer());
            drawMs.push_back(msSince(t));
        }
        for (int i = 0; i < frames / kRounds; ++i) {
            auto t = Clock::now();
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            for (size_t k = 0; k < snapshot.copies.size(); ++k) {
                SDL_Texture* tex = textures[k];
                if (!tex) continue;
                const Copy& c = snapshot.copies[k];
                SDL_SetTextureBlendMode(tex, c.blend);
                SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(tex, c.color.a);
                SDL_RenderCopyF(sdl, tex, nullptr, &c.dst);
            }
            SDL_RenderFlush(sdl);
            plainMs.push_back(msSince(t));
        }
    }
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);

    double e = median(engineMs), d = median(drawMs), p = median(plainMs);
    std::printf("\nheaviest scene: %s (%zu draws), %d frames each, software renderer %dx%d\n", heaviest->name,
                mostDraws, frames / kRounds * kRounds, kWidth, kHeight);
    std::printf("engine frame (update and draw): median %.3f ms\n", e);
    std::printf("engine draw only:               median %.3f ms\n", d);
    std::printf("plain SDL copies:               median %.3f ms\n", p);
    std::printf("ratio engine frame / plain:     %.3f (goal at most 1.25)\n", p > 0 ? e / p : 0.0);
    std::printf("ratio engine draw / plain:      %.3f\n", p > 0 ? d / p : 0.0);
    rt.reset();
    std::filesystem::remove(store);
    IMG_Quit();
    return 0;
}
