// The browser build's entry: the page (page.js) owns input, sizing, storage and the host handler
// and calls the functions exported here; the browser's frame callback steps the game.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/tidyhouse.h"

namespace {

// Script play in "fast" mode takes frames until this much of a callback has gone.
constexpr double kFastBudgetMs = 12;

TidyHouse* gGame = nullptr;
bool gManual = false;   // frames only through web_frames (deterministic page tests)
bool gFast = false;     // a script plays as fast as the page can draw, not in real time
bool gScript = false;   // a script is playing
double gNextScriptFrame = -1;

// Outgoing host messages go to the page's handler as the same JSON text.
EM_JS(void, web_send_to_page, (const char* json), { Module.tidyhouseHostMessage(UTF8ToString(json)); });
EM_JS(void, web_store_written, (), { Module.tidyhouseStoreWritten(); });
EM_JS(void, web_script_done, (int status, const char* message),
      { Module.tidyhouseScriptDone(status, UTF8ToString(message)); });
EM_JS(void, web_game_ended, (), { Module.tidyhouseEnded(); });
EM_JS(void, web_shot, (const char* name), { Module.tidyhouseShot(UTF8ToString(name)); });
EM_JS(void, web_first_frame, (), { Module.tidyhouseFirstFrame(); });
// The page fetches the resources in packs (packs.js); a pack asked for and not yet in goes first.
EM_JS(int, web_pack_ready, (const char* name), { return Module.tidyhousePackReady(UTF8ToString(name)) ? 1 : 0; });

// How long each frame callback worked, per frame it took (for the measuring script).
constexpr size_t kMaxSamples = 1 << 16;
std::vector<double> gFrameMs;
long gFramesTaken = 0;
bool gFirstFrame = false;

void sendToPage(const char* json, void*) { web_send_to_page(json); }
void storeWritten(void*) { web_store_written(); }
// The page keeps the picture the canvas shows now (the frame just drawn).
void shotToPage(const char* path, void*) { web_shot(path); }

// The page's own listeners handle the pointer, the keys, sizing and visibility; SDL's listeners
// on the same elements would feed a second copy of every touch into the game.
void silenceSdlListeners() {
    const char* canvas = "#canvas";
    emscripten_set_mousemove_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
    emscripten_set_mouseenter_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_mouseleave_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_wheel_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, 0, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, 0, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
}

// Scripted play in the page: the same player as --script, one frame per beat.
void finishScript() {
    const char* message = "";
    int status = th_script_finish(gGame, &message);
    web_script_done(status, message);
    gScript = false;
    // As with --script, play ends with the script: the page keeps showing its last frame.
    emscripten_cancel_main_loop();
}

void playScript(double now) {
    constexpr double period = 1.0 / 60;
    if (gFast) {
        double start = emscripten_get_now();
        while (gScript && emscripten_get_now() - start < kFastBudgetMs)
            if (!th_script_advance(gGame)) finishScript();
        return;
    }
    if (gNextScriptFrame < 0) gNextScriptFrame = now;
    while (gScript && now >= gNextScriptFrame) {
        if (!th_script_advance(gGame)) finishScript();
        gNextScriptFrame += period;
    }
    if (now - gNextScriptFrame > 4 * period) gNextScriptFrame = now;
}

long framesSoFar() { return th_frame_count(gGame); }

void tick() {
    if (!gGame) return;
    double started = emscripten_get_now();
    long framesBefore = framesSoFar();
    double now = started / 1000.0;
    if (gScript) {
        playScript(now);
    } else if (!gManual && !th_step(gGame, now)) {
        th_flush(gGame);
        emscripten_cancel_main_loop();
        web_game_ended();
        return;
    }
    long taken = framesSoFar() - framesBefore;
    if (taken > 0) {
        double ms = (emscripten_get_now() - started) / double(taken);
        gFramesTaken += taken;
        if (gFrameMs.size() < kMaxSamples) gFrameMs.insert(gFrameMs.end(), size_t(taken), ms);
        if (!gFirstFrame) {
            gFirstFrame = true;
            web_first_frame();
        }
    }
}

}  // namespace

extern "C" {

// Starts the game: store file, seed (0: from the clock), a script's text (null: no script), whether
// to print the trace to the console, whether frames are taken only on request, whether a script
// plays as fast as the page can draw, and what the page acts on (th_set_host_abilities; null: all).
EMSCRIPTEN_KEEPALIVE int web_start(const char* storePath, int seed, const char* scriptText, int trace, int manual,
                                   int fast, const char* abilities) {
    th_options o{};
    o.assets_dir = "/resources";
    o.store_path = storePath;
    o.seed = seed;
    o.log_to_stderr = 0;  // the debug log is in the trace; the console keeps errors only
    // A script (even an empty one) is played instead of the page's own input.
    if (scriptText) {
        char error[512];
        if (!th_script_check(scriptText, error, sizeof error)) {
            std::fprintf(stderr, "%s\n", error);
            web_script_done(2, error);
            return 0;
        }
        if (!seed) o.seed = 1;  // as --script: repeatable unless a seed is given
    }
    th_set_sender(sendToPage, nullptr);
    th_set_store_written(storeWritten, nullptr);
    gGame = th_create(&o);
    if (!gGame) return 0;
    th_set_pack_query(gGame, [](const char* pack, void*) { return web_pack_ready(pack); }, nullptr);
    silenceSdlListeners();
    // Making the window queued focus and visibility events of its own; pausing is the page's
    // business (visibility, a device held upright), so they must not resume a paused game.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (trace) th_trace(gGame, "-");
    if (abilities && !th_set_host_abilities(gGame, abilities)) std::fprintf(stderr, "host abilities not read: %s\n", abilities);
    if (!th_launch(gGame)) return 0;
    gManual = manual != 0;
    gFast = fast != 0;
    if (scriptText) gScript = th_script_start(gGame, scriptText, shotToPage, nullptr) != 0;
    emscripten_set_main_loop(tick, 0, 0);
    return 1;
}

// The canvas's size on the page in CSS pixels; the drawing buffer gets the device's pixel ratio.
EMSCRIPTEN_KEEPALIVE void web_resize(int cssWidth, int cssHeight) {
    if (!gGame) return;
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_SetWindowSize(w, cssWidth, cssHeight);
    th_set_view_size(gGame, float(cssWidth), float(cssHeight));
}

EMSCRIPTEN_KEEPALIVE void web_touch(int phase, float x, float y) {
    if (gGame && !gScript) th_touch(gGame, phase, x, y);
}

EMSCRIPTEN_KEEPALIVE void web_back_key() {
    if (gGame && !gScript) th_back_key(gGame);
}

EMSCRIPTEN_KEEPALIVE void web_background() {
    if (gGame) th_background(gGame);
}

EMSCRIPTEN_KEEPALIVE void web_foreground() {
    if (gGame) th_foreground(gGame);
}

EMSCRIPTEN_KEEPALIVE void web_receive(const char* json) { th_receive(json); }

// The game's link messages and default volumes as JSON text (th_host_lists).
EMSCRIPTEN_KEEPALIVE const char* web_host_lists() { return th_host_lists(); }

// The music's pack came after the game asked for the music: start it now.
EMSCRIPTEN_KEEPALIVE void web_replay_music() {
    th_replay_music(gGame);
}

EMSCRIPTEN_KEEPALIVE int web_flush() {
    return gGame ? th_flush(gGame) : 0;
}

// Exactly n frames now, whatever the clock says (tests that step the page by hand).
EMSCRIPTEN_KEEPALIVE void web_frames(int n) {
    if (!gGame) return;
    for (int i = 0; i < n; ++i) th_frame(gGame);
}

// Up to max work times in milliseconds of the frames the frame callback took (one per frame,
// oldest first) copied to out; returns how many. The samples are then cleared.
EMSCRIPTEN_KEEPALIVE int web_frame_samples(double* out, int max) {
    size_t n = std::min(gFrameMs.size(), size_t(std::max(max, 0)));
    std::copy(gFrameMs.begin(), gFrameMs.begin() + long(n), out);
    gFrameMs.clear();
    return int(n);
}

// The frames the frame callback has taken since the start.
EMSCRIPTEN_KEEPALIVE double web_frames_taken() { return double(gFramesTaken); }

// Where the top-most visible node drawing an image is, in the view's pixels (origin top left):
// writes x and y to out and returns 1, or 0 when no such node is on screen. For page tests that
// touch what a script names.
EMSCRIPTEN_KEEPALIVE int web_locate(const char* image, float* out) { return th_locate_image(gGame, image, out); }

// Switches between frames by the clock and frames only through web_frames.
EMSCRIPTEN_KEEPALIVE void web_set_manual(int manual) { gManual = manual != 0; }

// The parents' corner (parents.js) changes stored values through the game, which writes them at
// once; the page then saves the store to browser storage.
EMSCRIPTEN_KEEPALIVE int web_store_set_float(const char* key, float value) {
    return th_store_set_float(gGame, key, value);
}

EMSCRIPTEN_KEEPALIVE float web_store_get_float(const char* key, float def) { return th_store_get_float(gGame, key, def); }

EMSCRIPTEN_KEEPALIVE int web_store_clear() { return th_store_clear(gGame); }

// The page's grown-ups button opens the game's own corner, question first.
EMSCRIPTEN_KEEPALIVE int web_open_grownups() { return th_open_grownups(gGame); }

}  // extern "C"

int main() {
    // The page calls web_start once storage is ready.
    return 0;
}
