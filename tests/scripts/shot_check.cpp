// Checks that a screenshot is a real drawing: the expected size, many colours, and no single colour
// covering nearly all of it. Usage: shot_check FILE.png WIDTH HEIGHT
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

// Exits with 0 for a good picture, 1 for an unreadable, wrongly sized or nearly blank one, and 2
// when the argument count is wrong.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: shot_check FILE.png WIDTH HEIGHT\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "shot_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // Whatever depth the PNG has, its pixels become 32 bits wide here, so the loop below can read
    // them as Uint32.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (s->w != w || s->h != h) {
        std::fprintf(stderr, "shot_check: %s is %dx%d, expected %dx%d\n", argv[1], s->w, s->h, w, h);
        return 1;
    }
    std::unordered_map<Uint32, long> counts;
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than the width times four, so the step is
        // made in bytes before the cast.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) ++counts[row[x] & 0xFFFFFF];
    }
    long most = 0;
    for (auto& [c, n] : counts) most = n > most ? n : most;
    double share = double(most) / (double(s->w) * s->h);
    std::printf("%s: %dx%d, %zu colours, the commonest covers %.1f%%\n", argv[1], s->w, s->h, counts.size(),
                share * 100);
    SDL_FreeSurface(s);
    // Both tests must hold. In a 100x100 picture a colour on 6000 pixels has a share of 0.6 and
    // already fails.
    bool drawn = counts.size() >= 64 && share < 0.6;
    if (!drawn) std::fprintf(stderr, "shot_check: %s looks blank\n", argv[1]);
    return drawn ? 0 : 1;
}
