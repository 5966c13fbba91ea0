/* Preloaded into the game by measure_screens.py: appends the monotonic time of every picture the
 * game shows to the file named by TIDYHOUSE_PRESENT_TIMES, one line each. A picture is shown whole
 * by SDL_RenderPresent, or in parts by SDL_UpdateWindowSurfaceRects. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* out;
static int presenting;

static void note(void) {
    if (!out) {
        const char* path = getenv("TIDYHOUSE_PRESENT_TIMES");
        if (!path || !(out = fopen(path, "w"))) return;
    }
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    fprintf(out, "%.6f\n", (double)t.tv_sec + (double)t.tv_nsec / 1e9);
    fflush(out);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    presenting = 1;
    real(renderer);
    presenting = 0;
    note();
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static int (*real)(void*, const void*, int);
    if (!real) real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = real(window, rects, count);
    if (!presenting) note();
    return result;
}
