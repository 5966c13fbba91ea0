// The floor of a resting screen's cost: the least a program can do to show what the game shows.
// Opens a window as the game does (1096 x 640, SDL's software renderer drawing straight into the
// window's pixels) and, at 60 frames a second, shows again the parts each of the game's recorded
// pictures showed, at the same moments, by plain unblended copies of pixels rendered beforehand in
// the window's own format (a whole picture: one full copy and a present). Nothing else: no scene,
// no blending, no decoding. Prints the CPU seconds (all threads) and wall seconds of the replay.
//
//   floor_replay AREAS PICTURE
//   (AREAS: "span START END" for the time the game rested, then the lines the present shim wrote
//   for its pictures in that time; PICTURE: any image file)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Shown {
    double at = 0;
    bool whole = false;
    std::vector<SDL_Rect> parts;
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_replay AREAS PICTURE\n");
        return 2;
    }
    std::vector<Shown> shown;
    double spanStart = -1, spanEnd = -1;
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        if (line.rfind("span ", 0) == 0) {
            std::string word;
            s >> word >> spanStart >> spanEnd;
            continue;
        }
        Shown p;
        std::string what;
        if (!(s >> p.at >> what)) continue;
        if (what == "whole") {
            p.whole = true;
        } else {
            int n = std::stoi(what);
            for (int i = 0; i < n; ++i) {
                SDL_Rect r;
                s >> r.x >> r.y >> r.w >> r.h;
                p.parts.push_back(r);
            }
        }
        shown.push_back(p);
    }
    if (spanEnd <= spanStart) {
        std::fprintf(stderr, "floor_replay: no span in %s\n", argv[1]);
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_replay: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1096, 640,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* picture = IMG_Load(argv[2]);
    if (!r || !picture) {
        std::fprintf(stderr, "floor_replay: %s\n", SDL_GetError());
        return 1;
    }
    // The picture in the window surface's own format, at the window's size.
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, screen->format->format);
    SDL_BlitScaled(picture, nullptr, sized, nullptr);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, sized);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(sized);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);

    const double period = 1.0 / 60, freq = double(SDL_GetPerformanceFrequency());
    auto clock = [freq] { return double(SDL_GetPerformanceCounter()) / freq; };
    const double start = clock(), cpu0 = cpuSeconds(), first = spanStart;
    size_t next = 0;
    for (double frame = start; frame - start < spanEnd - spanStart; frame += period) {
        if (double left = frame - clock(); left > 0) SDL_Delay(Uint32(std::ceil(left * 1000)));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        // Every picture the game showed up to this moment of its own run.
        const double upTo = first + (frame - start) + period / 2;
        std::vector<SDL_Rect> parts;
        bool whole = false;
        for (; next < shown.size() && shown[next].at <= upTo; ++next) {
            whole = whole || shown[next].whole;
            parts.insert(parts.end(), shown[next].parts.begin(), shown[next].parts.end());
        }
        if (whole) {
            SDL_RenderCopy(r, tex, nullptr, nullptr);
            SDL_RenderPresent(r);
        } else if (!parts.empty()) {
            for (const SDL_Rect& p : parts) SDL_RenderCopy(r, tex, &p, &p);
            SDL_RenderFlush(r);
            SDL_UpdateWindowSurfaceRects(window, parts.data(), int(parts.size()));
        }
    }
    std::printf("%.4f %.4f\n", cpuSeconds() - cpu0, clock() - start);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
