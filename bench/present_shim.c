/* Preloaded into the game by measure_screens.py: appends the monotonic time of every picture the
 * game shows to the file named by TIDYHOUSE_PRESENT_TIMES, one line each. A picture is shown whole
 * by SDL_RenderPresent, or in parts by SDL_UpdateWindowSurfaceRects. With TIDYHOUSE_PRESENT_AREAS
 * set, that file gets each picture's time and what it showed: "TIME whole", or "TIME N" and the N
 * parts as "X Y W H", so that bench/floor_replay can show the same parts again. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct {
    int x, y, w, h;
} Rect;

static FILE* out;
static FILE* areas;
static int presenting;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void note(const Rect* rects, int count) {
    double t = now();
    if (!out) {
        const char* path = getenv("TIDYHOUSE_PRESENT_TIMES");
        if (path) out = fopen(path, "w");
    }
    if (out) {
        fprintf(out, "%.6f\n", t);
        fflush(out);
    }
    if (!areas) {
        const char* path = getenv("TIDYHOUSE_PRESENT_AREAS");
        if (path) areas = fopen(path, "w");
    }
    if (areas) {
        if (!rects) {
            fprintf(areas, "%.6f whole\n", t);
        } else {
            fprintf(areas, "%.6f %d", t, count);
            for (int i = 0; i < count; ++i) fprintf(areas, " %d %d %d %d", rects[i].x, rects[i].y, rects[i].w, rects[i].h);
            fprintf(areas, "\n");
        }
        fflush(areas);
    }
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    presenting = 1;
    real(renderer);
    presenting = 0;
    note(NULL, 0);
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static int (*real)(void*, const void*, int);
    if (!real) real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = real(window, rects, count);
    if (!presenting) note((const Rect*)rects, count);
    return result;
}
