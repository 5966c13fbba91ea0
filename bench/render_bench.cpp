// Drawing cost on SDL's software renderer at 1096 x 640 with the window's smooth scaling, for every
// scene while it moves, frame after frame from the moment it has settled, and for a frame of each
// transition (a fade and a page turn). Each frame is drawn three ways in the same run:
//
//   engine      the engine draws the running scenes (scene graph walk, quads, texture look-ups)
//   same calls  a plain loop replays the SDL calls the engine made in one frame, with no engine
//   floor       the cheapest plain-SDL drawing of the same picture: opaque textures unblended,
//               every call that a later opaque copy hides left out (the clear included), and a
//               full-screen darkening done by whichever of blending and multiplying is faster
//
// and prints the median time of each over the frames, engine / same calls (the engine's own overhead) and
// engine / floor (what its drawing choices cost). The goal is engine / floor at most 1.3. Beside
// them, as the window draws: the engine drawing only the parts that changed on a picture it keeps
// ("changed"), through a window's own software renderer (a hidden window on the dummy video driver,
// whose renderer batches its calls as the game's window does) and shown as the window shows it,
// against the floor's calls replayed clipped to those same parts ("ch floor"; the whole floor on
// frames the engine draws whole). Room and sub-room entry draw through such a window too.
//
// Then room entry: from the loading screen through the page turn and 4 s into each room, every frame
// stepped, drawn and followed by decoding in spare time as the window does; printed is the
// longest frame, against the same run with nothing decoded ahead (images decoded when first drawn).
//
// Then sub-room entry: each room's scripted play-through (tests/scripts) played as the window plays
// it (only changed parts drawn, decoding in spare time); printed is the longest frame from the tap
// that opens the basin, tub, fridge, sink or aquarium (1.5 s before the frame that makes it) until
// 2 s after it is shown alone, with the
// hubs holding the sub-rooms' images ahead and without (preloading off), and their ratio.
//
//   render_bench [FRAMES] [--assets DIR] [--scripts DIR] [--shots DIR]
//   (--shots: each case's engine frame as a PNG file)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/runtime.h"
#include "platform/headless/script.h"
#include "platform/sdl/offscreen.h"
#include "rooms/kitchen/kitchen.h"
#include "screens/loading.h"
#include "screens/selection.h"
#include "services/flow.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;
using MakeScene = std::function<std::unique_ptr<Scene>()>;

constexpr int kWidth = 1096, kHeight = 640;
constexpr double kSettleSeconds = 4;  // past story cards and fly-ins, into play

struct Case {
    std::string name;
    MakeScene make;
    // For a transition: the scene it leaves for, and how far into it the frame is.
    MakeScene next;
    Transition transition = Transition::None;
    double progress = 0;
};

class BenchApp : public Application {
public:
    explicit BenchApp(MakeScene make) : make_(std::move(make)) {}
    bool applicationDidFinishLaunching() override {
        director().runWithScene(make_());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    MakeScene make_;
};

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Drawing as the window draws: a window of the design size (on SDL's dummy video driver unless
// another is set) with SDL's software renderer on the window's own surface, which batches its calls
// as any window's renderer does, and the window's way of showing a picture (whole, or the parts
// drawn).
class WindowDrawing {
public:
    WindowDrawing(sdl::Fonts& fonts) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow("render_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (sdl_) renderer_ = std::make_unique<sdl::SdlRenderer>(sdl_, fonts);
    }
    ~WindowDrawing() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
    }
    bool ok() const { return renderer_ != nullptr; }
    sdl::SdlRenderer& renderer() { return *renderer_; }
    // Shows what the frame drew, as the window does.
    void show() {
        if (!renderer_->drewPart()) {
            SDL_RenderPresent(sdl_);
            return;
        }
        const auto& parts = renderer_->partsDrawn();
        if (parts.empty()) return;
        SDL_RenderFlush(sdl_);
        SDL_UpdateWindowSurfaceRects(window_, parts.data(), int(parts.size()));
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
};

// Plays a script as the window does on the software renderer, timing each frame's work (update,
// drawing what changed, spare-time decoding), and keeps the longest frame of each sub-room's entry.
class TimedPlay : public ScriptTarget {
public:
    TimedPlay(Runtime& rt, WindowDrawing& w, std::vector<std::string> subRooms)
        : rt_(rt), w_(w), r_(w.renderer()), subRooms_(std::move(subRooms)) {
        r_.setKeepsPicture(true);
    }
    void frame() override {
        auto t = Clock::now();
        rt_.frame([this] {
            if (!director().needsRedraw()) return;
            r_.begin();
            director().draw(r_);
            r_.end();
            w_.show();
        });
        r_.releaseUnused();
        r_.decodeQueued(4);
        double ms = msSince(t);
        recent_.push_back(ms);
        if (recent_.size() > kLead) recent_.pop_front();
        Layer* l = director().runningLayer();
        std::string now = l ? l->name() : "";
        if (now != current_) {
            current_ = now;
            entering_ = std::find(subRooms_.begin(), subRooms_.end(), now) != subRooms_.end() ? now : "";
            shownFrames_ = 0;
            // The hub's frames since the tap (its wait and the fade's first half) count too: the
            // images are decoded in them.
            if (!entering_.empty())
                for (double m : recent_) longest[entering_] = std::max(longest[entering_], m);
        }
        if (entering_.empty()) return;
        longest[entering_] = std::max(longest[entering_], ms);
        if (!director().inTransition() && ++shownFrames_ >= 2 * 60) entering_.clear();
    }
    void background() override { rt_.background(); }
    void foreground() override { rt_.foreground(); }
    bool shot(const std::string&, std::string&) override { return true; }

    std::map<std::string, double> longest;

private:
    Runtime& rt_;
    WindowDrawing& w_;
    sdl::SdlRenderer& r_;
    std::vector<std::string> subRooms_;
    std::string current_, entering_;
    int shownFrames_ = 0;
    static constexpr size_t kLead = 60 + 30;  // a hub's wait after the tap, and half its fade
    std::deque<double> recent_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The options of a quiet run on a fresh store.
RuntimeOptions freshOptions(const std::string& assets, const std::string& store, TextMeasure* text) {
    std::filesystem::remove(store);
    RuntimeOptions o;
    o.assetsDir = assets;
    o.storePath = store;
    o.logToStderr = false;
    o.text = text;
    return o;
}

std::unique_ptr<Runtime> start(const std::string& assets, const std::string& store, TextMeasure* text,
                                       const Case& c) {
    RuntimeOptions o = freshOptions(assets, store, text);
    auto rt = std::make_unique<Runtime>(o, [make = c.make] { return std::make_unique<BenchApp>(make); });
    rt->launch();
    for (int i = 0; i < int(kSettleSeconds * 60); ++i) rt->frame();
    if (c.next) {
        constexpr double kDuration = 1.0;
        director().replaceScene(c.next(), c.transition, kDuration);
        for (int i = 0; i < int(std::lround(c.progress * kDuration * 60)); ++i) rt->frame();
    }
    return rt;
}

SDL_Rect pixelRect(const SDL_FRect& r) {
    int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    return {x0, y0, int(std::ceil(r.x + r.w)) - x0, int(std::ceil(r.y + r.h)) - y0};
}

// Replays calls as they were made.
void replay(SDL_Renderer* r, const std::vector<sdl::SdlCall>& calls) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (const auto& c : calls) {
        switch (c.kind) {
            case sdl::SdlCall::Clear:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(r);
                break;
            case sdl::SdlCall::Target: SDL_SetRenderTarget(r, c.texture); break;
            case sdl::SdlCall::Clip:
                if (c.dst.w <= 0) {
                    SDL_RenderSetClipRect(r, nullptr);
                } else {
                    SDL_Rect clip{int(std::lround(c.dst.x)), int(std::lround(c.dst.y)), 0, 0};
                    clip.w = int(std::lround(c.dst.x + c.dst.w)) - clip.x;
                    clip.h = int(std::lround(c.dst.y + c.dst.h)) - clip.y;
                    SDL_RenderSetClipRect(r, &clip);
                }
                break;
            case sdl::SdlCall::Copy:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (c.angle != 0) {
                    // As the renderer makes a turned copy: sampled nearest, like the triangles it replaces.
                    SDL_ScaleMode m;
                    SDL_GetTextureScaleMode(c.texture, &m);
                    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
                    SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
                    SDL_SetTextureScaleMode(c.texture, m);
                    break;
                }
                SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
                break;
            case sdl::SdlCall::Geometry:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_RenderGeometry(r, c.texture, c.vertices, 4, kIndices, 6);
                break;
            case sdl::SdlCall::Fill:
                SDL_SetRenderDrawBlendMode(r, c.blend);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                if (c.dst.w > 0) SDL_RenderFillRectF(r, &c.dst);
                else SDL_RenderFillRect(r, nullptr);
                break;
        }
    }
    SDL_RenderFlush(r);
}

// Replays the calls clipped to each part in turn, leaving out copies that do not meet it: the
// cheapest plain-SDL redraw of only the parts that changed.
void replayParts(SDL_Renderer* r, const std::vector<sdl::SdlCall>& calls, const std::vector<SDL_Rect>& parts) {
    std::vector<sdl::SdlCall> kept;
    for (const SDL_Rect& part : parts) {
        kept.clear();
        for (const auto& c : calls) {
            if (c.kind == sdl::SdlCall::Clip || c.kind == sdl::SdlCall::Clear) continue;
            if (c.kind == sdl::SdlCall::Copy) {
                SDL_Rect d = pixelRect(c.dst), in;
                float grow = c.angle != 0 ? std::max(c.dst.w, c.dst.h) / 2 : 0;  // a turned copy reaches further
                d = {d.x - int(grow), d.y - int(grow), d.w + 2 * int(grow), d.h + 2 * int(grow)};
                if (!SDL_IntersectRect(&d, &part, &in)) continue;
            }
            kept.push_back(c);
        }
        SDL_RenderSetClipRect(r, &part);
        replay(r, kept);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

// The same picture with the fewest and cheapest calls: see the header. With multiply, a full-output
// blend of black at alpha a becomes a multiply by 1 - a (the same picture).
std::vector<sdl::SdlCall> floorOf(const std::vector<sdl::SdlCall>& calls, bool multiplyDarkening) {
    using K = sdl::SdlCall;
    std::vector<sdl::SdlCall> out = calls;
    std::vector<bool> keep(out.size(), true);
    std::vector<SDL_Rect> area(out.size(), SDL_Rect{0, 0, kWidth, kHeight});
    std::vector<SDL_Texture*> target(out.size(), nullptr);
    SDL_Texture* t = nullptr;
    SDL_Rect clip{0, 0, kWidth, kHeight};
    for (size_t i = 0; i < out.size(); ++i) {
        auto& c = out[i];
        if (c.kind == K::Target) t = c.texture, clip = {0, 0, kWidth, kHeight};
        if (c.kind == K::Clip) clip = c.dst.w > 0 ? pixelRect(c.dst) : SDL_Rect{0, 0, kWidth, kHeight};
        target[i] = t;
        bool fullColour = c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.color.a == 255;
        if ((c.kind == K::Copy || c.kind == K::Geometry) && c.opaque && c.blend == SDL_BLENDMODE_BLEND && fullColour)
            c.blend = SDL_BLENDMODE_NONE;
        if (c.kind == K::Fill && multiplyDarkening && c.blend == SDL_BLENDMODE_BLEND && c.dst.w <= 0 &&
            c.color.r == 0 && c.color.g == 0 && c.color.b == 0) {
            Uint8 k = Uint8(255 - c.color.a);
            c.color = {k, k, k, 255};
            c.blend = SDL_BLENDMODE_MOD;
        }
        SDL_Rect drawn = clip;
        if (c.kind == K::Copy) {
            SDL_FRect box = c.dst;
            if (c.angle != 0) {
                // A rotated copy touches the box around its turned rectangle.
                double a = c.angle * M_PI / 180, cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
                float bw = float(c.dst.w * cs + c.dst.h * sn), bh = float(c.dst.w * sn + c.dst.h * cs);
                box = {c.dst.x + c.dst.w / 2 - bw / 2, c.dst.y + c.dst.h / 2 - bh / 2, bw, bh};
            }
            SDL_Rect d = pixelRect(box);
            SDL_IntersectRect(&d, &clip, &drawn);
        }
        area[i] = drawn;
    }
    // Walk backwards: a call is hidden when a later opaque, unblended copy on the same target covers
    // all it can touch.
    for (size_t i = 0; i < out.size(); ++i) {
        auto& c = out[i];
        if (c.kind != K::Copy && c.kind != K::Geometry && c.kind != K::Fill && c.kind != K::Clear) continue;
        SDL_Rect mine = area[i];
        if (c.kind == K::Geometry) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const auto& v : c.vertices) {
                x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            }
            SDL_Rect g = pixelRect({x0, y0, x1 - x0, y1 - y0});
            SDL_IntersectRect(&g, &area[i], &mine);
        }
        if (c.kind == K::Clear) mine = {0, 0, kWidth, kHeight};
        for (size_t j = i + 1; j < out.size() && keep[i]; ++j) {
            const auto& d = out[j];
            if (d.kind == K::Target && d.texture != target[i]) break;
            if (d.kind != K::Copy || target[j] != target[i] || d.blend != SDL_BLENDMODE_NONE || d.angle != 0) continue;
            const SDL_Rect& cover = area[j];
            // A pixel to spare inside the output: the software renderer rounds fractional edges its
            // own way.
            SDL_Rect need{mine.x - 1, mine.y - 1, mine.w + 2, mine.h + 2}, output{0, 0, kWidth, kHeight}, in;
            SDL_IntersectRect(&need, &output, &in);
            if (d.dst.x <= in.x && d.dst.y <= in.y && d.dst.x + d.dst.w >= in.x + in.w &&
                d.dst.y + d.dst.h >= in.y + in.h && cover.x <= mine.x && cover.y <= mine.y &&
                cover.x + cover.w >= mine.x + mine.w && cover.y + cover.h >= mine.y + mine.h)
                keep[i] = false;
        }
    }
    std::vector<sdl::SdlCall> kept;
    for (size_t i = 0; i < out.size(); ++i)
        if (keep[i]) kept.push_back(out[i]);
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    std::string assets = TIDYHOUSE_RESOURCES, shots, scripts = std::string(TIDYHOUSE_RESOURCES) + "/../tests/scripts";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) assets = argv[++i];
        else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
        else if (a == "--scripts" && i + 1 < argc) scripts = argv[++i];
        else frames = std::max(10, std::atoi(argv[i]));
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The window's smooth scaling, so that scaled copies take the path they take in the game.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::string store = (std::filesystem::temp_directory_path() / "tidyhouse-render-bench.json").string();
    sdl::Fonts fonts(assets);
    installFlow();  // the scenes are started alone, without the application

    auto scene = [](const char* name, MakeScene make) { return Case{name, std::move(make), {}, Transition::None, 0}; };
    // Every screen of the flow table (the rooms' scenes after the others), then two transitions.
    std::vector<Case> cases;
    for (const RoomScene& s : everyScreen()) cases.push_back(scene(s.name, s.create));
    cases.push_back({"fade Selection>Loading", [] { return Scene_Selection::createScene(); },
                     [] { return Scene_Loading::createScene(); }, Transition::Fade, 0.25});
    cases.push_back({"pageturn Loading>Kitchen", [] { return Scene_Loading::createScene(); },
                     [] { return Scene_Kitchen::createScene(); }, Transition::PageTurn, 0.4});

    sdl::Offscreen off(fonts, kWidth, kHeight);
    if (!off.ok()) {
        std::fprintf(stderr, "render_bench: %s\n", off.problem().c_str());
        return 1;
    }
    sdl::SdlRenderer& renderer = off.renderer();
    SDL_Renderer* sdl = renderer.sdl();

    std::printf("software renderer %dx%d, %d frames of each, medians in ms\n\n", kWidth, kHeight, frames);
    std::printf("%-26s %5s %5s %8s %8s %8s %8s %8s %8s %8s %9s\n", "case", "calls", "floor", "engine", "same", "floor",
                "eng/same", "eng/floor", "changed", "ch floor", "ch/floor");
    double worst = 0, worstChanged = 0;
    std::string worstChangedCase;
    std::string worstCase;
    for (const auto& c : cases) {
        auto rt = start(assets, store, &fonts, c);
        // Decode everything once, as a running game would have.
        renderer.begin();
        director().draw(renderer);
        WindowDrawing kept(fonts);
        if (!kept.ok()) {
            std::fprintf(stderr, "render_bench: no window to draw in: %s\n", SDL_GetError());
            return 1;
        }
        kept.renderer().setKeepsPicture(true);
        director().markDirty();  // its first picture is drawn whole

        // Each sample is the next frame of the scene as it moves (a transition stays at its
        // moment), drawn the three ways: the calls are those the engine made for that frame.
        std::vector<double> engineMs, sameMs, blendMs, multiplyMs, partMs, partFloorMs;
        std::vector<sdl::SdlCall> calls, floorBlend, floorMultiply;
        for (int i = 0; i < frames; ++i) {
            if (!c.next) rt->frame();
            // First the engine drawing only what changed, on a picture of its own kept from frame
            // to frame (it takes the frame's changes; the other drawings draw the whole picture).
            auto t = Clock::now();
            kept.renderer().begin();
            director().draw(kept.renderer());
            kept.renderer().end();
            kept.show();
            double partial = msSince(t);
            std::vector<SDL_Rect> parts = kept.renderer().partsDrawn();
            bool whole = !kept.renderer().drewPart();
            calls.clear();
            renderer.setCallLog(&calls);
            renderer.begin();
            director().draw(renderer);
            renderer.end();
            renderer.setCallLog(nullptr);
            if (i == 0 && !shots.empty()) {
                std::string error, name = c.name;
                std::replace(name.begin(), name.end(), ' ', '-');
                std::replace(name.begin(), name.end(), '>', '-');
                if (!renderer.savePng(shots + "/" + name + ".png", error)) std::fprintf(stderr, "%s\n", error.c_str());
            }
            floorBlend = floorOf(calls, false);
            floorMultiply = floorOf(calls, true);
            t = Clock::now();
            renderer.begin();
            director().draw(renderer);
            renderer.end();
            SDL_RenderFlush(sdl);
            engineMs.push_back(msSince(t));
            t = Clock::now();
            replay(sdl, calls);
            sameMs.push_back(msSince(t));
            t = Clock::now();
            replay(sdl, floorBlend);
            blendMs.push_back(msSince(t));
            t = Clock::now();
            replay(sdl, floorMultiply);
            multiplyMs.push_back(msSince(t));
            // The changed parts' floor: the cheaper floor's calls, redrawn only in those parts.
            const auto& cheaper = blendMs.back() <= multiplyMs.back() ? floorBlend : floorMultiply;
            t = Clock::now();
            if (whole) replay(sdl, cheaper);
            else replayParts(sdl, cheaper, parts);
            partFloorMs.push_back(msSince(t));
            partMs.push_back(partial);
        }
        double e = median(engineMs), s = median(sameMs);
        double f = std::min(median(blendMs), median(multiplyMs));
        size_t floorCalls = median(blendMs) <= median(multiplyMs) ? floorBlend.size() : floorMultiply.size();
        double p = median(partMs), pf = median(partFloorMs);
        // A screen that hardly changes costs next to nothing either way: no ratio then.
        constexpr double kNothingMs = 0.05;
        bool still = pf < kNothingMs && p < kNothingMs;
        std::printf("%-26s %5zu %5zu %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %9s\n", c.name.c_str(), calls.size(),
                    floorCalls, e, s, f, s > 0 ? e / s : 0.0, f > 0 ? e / f : 0.0, p, pf,
                    still ? "still" : std::to_string(pf > 0 ? p / pf : 0.0).substr(0, 5).c_str());
        std::fflush(stdout);
        if (f > 0 && e / f > worst) worst = e / f, worstCase = c.name;
        if (!still && pf > 0 && p / pf > worstChanged) worstChanged = p / pf, worstChangedCase = c.name;
        rt.reset();
    }
    std::printf("\nworst engine / floor: %.3f (%s); goal at most 1.3\n", worst, worstCase.c_str());
    std::printf("worst changed / changed floor: %.3f (%s); goal at most 1.3\n", worstChanged, worstChangedCase.c_str());

    std::printf("\nroom entry: the longest frame from the loading screen to 4 s into the room, in ms\n");
    std::printf("%-20s %12s %12s\n", "room", "ahead", "on first draw");
    for (const RoomRow& row : std::vector<RoomRow>(flow().rooms)) {
        const int room = row.number;
        double longest[2] = {0, 0};
        for (int ahead = 1; ahead >= 0; --ahead) {
            // A renderer of its own: nothing decoded before.
            WindowDrawing fresh(fonts);
            Case c{row.scenes.front().name, [room] {
                       eng::store().setInt("character", room);
                       return Scene_Loading::createScene();
                   },
                   {}, Transition::None, 0};
            RuntimeOptions o = freshOptions(assets, store, &fonts);
            Runtime rt(o, [make = c.make] { return std::make_unique<BenchApp>(make); });
            rt.launch();
            for (int i = 0; i < 11 * 60; ++i) {
                auto t = Clock::now();
                fresh.renderer().begin();
                rt.frame(&fresh.renderer());
                fresh.renderer().end();
                fresh.show();
                if (ahead) fresh.renderer().decodeQueued(4);
                else textures().takeQueued();
                if (i > 0) longest[ahead] = std::max(longest[ahead], msSince(t));  // the first builds the screen
            }
        }
        std::printf("%-20s %12.1f %12.1f\n", row.scenes.front().name, longest[1], longest[0]);
    }

    std::printf("\nsub-room entry: the longest frame from the tap that opens it to 2 s after it is shown, in ms\n");
    std::printf("%-20s %12s %12s %8s\n", "sub-room", "ahead", "not ahead", "ratio");
    // A copy: each play-through starts the game afresh, which makes its flow table anew.
    const std::vector<RoomRow> rows = flow().rooms;
    for (const RoomRow& row : rows) {
        if (row.scenes.size() < 2) continue;
        std::vector<std::string> subRooms;
        for (size_t i = 1; i < row.scenes.size(); ++i) subRooms.push_back(row.scenes[i].name);
        std::string name = row.pack, text, error;
        std::vector<ScriptCommand> commands;
        ScriptError bad;
        // A room's own play-through in its folder, else the one kept with the other scripts.
        std::string own = scripts + "/../../rooms/" + name + "/playthrough.script";
        std::string path = std::filesystem::exists(own) ? own : scripts + "/" + name + "_playthrough.script";
        if (!readScript(path, text, error) ||
            !parseScript(text, commands, bad)) {
            std::fprintf(stderr, "render_bench: %s: %s\n", name.c_str(), error.empty() ? bad.message().c_str() : error.c_str());
            return 1;
        }
        std::map<std::string, double> longest[2];
        for (int ahead = 1; ahead >= 0; --ahead) {
            WindowDrawing fresh(fonts);
            RuntimeOptions o = freshOptions(assets, store, &fonts);
            Runtime rt(o, [] { return std::make_unique<AppDelegate>(); });
            rt.engine().textures.setPreloading(ahead);
            rt.launch();
            TimedPlay play(rt, fresh, subRooms);
            ScriptPlayer player(play, std::filesystem::temp_directory_path().string());  // shots are not taken
            ScriptResult result = player.play(commands);
            if (result.status != 0) {
                std::fprintf(stderr, "render_bench: %s play-through: %s\n", name.c_str(), result.message.c_str());
                return 1;
            }
            longest[ahead] = play.longest;
        }
        for (const auto& s : subRooms) {
            double a = longest[1][s], n = longest[0][s];
            std::printf("%-20s %12.1f %12.1f %8.2f\n", s.c_str(), a, n, n > 0 ? a / n : 0.0);
            std::fflush(stdout);
        }
    }
    std::printf("goal: no frame above 16.7 ms\n");
    std::filesystem::remove(store);
    IMG_Quit();
    return 0;
}
