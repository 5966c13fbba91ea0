/* Preloaded into the game by measure_screens.py: appends the monotonic time of every picture the
 * game shows (SDL_RenderPresent) to the file named by TIDYHOUSE_PRESENT_TIMES, one line each. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    static FILE* out;
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        const char* path = getenv("TIDYHOUSE_PRESENT_TIMES");
        if (path) out = fopen(path, "w");
    }
    real(renderer);
    if (out) {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        fprintf(out, "%.6f\n", (double)t.tv_sec + (double)t.tv_nsec / 1e9);
        fflush(out);
    }
}
