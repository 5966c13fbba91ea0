/* The game's C interface: the one header a host includes (the desktop executable, the browser page,
 * the JNI library of the Java host). One game exists at a time in a process; it can be destroyed
 * and created again.
 *
 * The rules every entry follows (each entry's comment gives its own):
 * - Threads: the game's main thread is the thread that called th_create. Every entry taking a
 *   TidyHouse* must be called on it; a call from another thread is refused (nothing happens, the
 *   result is 0, a line on stderr). Only th_receive may be called from any thread; th_create from
 *   any thread while no game exists, one at a time (a second one meanwhile is refused).
 * - Handles: a handle is valid from th_create until th_destroy. A null handle, or the handle of a
 *   game already destroyed, is refused the same way, also while a later game runs (handles are
 *   never reused). th_destroy(NULL) does nothing.
 * - Callbacks: the sender, the shot, the store-written and the pack-query functions are called
 *   from inside a call into the game. From there an entry that steps, ends or restarts the game
 *   (th_launch, th_step, th_frame, th_background, th_foreground, th_store_clear, th_open_grownups,
 *   th_trace, th_script_*, th_set_pack_query, th_destroy) is refused the same way; the others
 *   (input, the view's size, the store's values, th_flush, the queries) work there too.
 * - Order: th_create, then th_launch, then the entries that play (th_step, th_frame, th_background,
 *   th_foreground, th_back_key, th_touch), which are refused before the launch; th_set_view_size,
 *   th_flush and the store entries work from th_create on; th_destroy ends every order.
 * - Texts: every text is UTF-8 and ends at its first NUL. The library copies every text it is
 *   given (options, keys, incoming messages) before the call returns; the caller keeps ownership.
 * - Outgoing texts: the text handed to the sender is the library's and is valid only during that
 *   call; copy it to keep it.
 * - SDL: the library initialises the SDL subsystems it needs and quits only those, so a host's own
 *   SDL keeps running across th_create and th_destroy. */
#ifndef TIDYHOUSE_H
#define TIDYHOUSE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TidyHouse TidyHouse;

/* Receives each outgoing host message: one JSON text {"calling_method_name": ..., "calling_method_params": {...}}.
 * Called on the game's main thread, during a call into the game (a frame, a touch...). json is
 * valid only until the function returns. The function may call th_receive (the answer is delivered
 * at the next frame, never inside this call); th_destroy and the entries that step the game are
 * refused there (see Callbacks above). */
typedef void (*th_send_fn)(const char* json, void* user);

typedef struct th_options {
    const char* assets_dir; /* null or "": the installed or in-tree resources */
    const char* store_path; /* null or "": the per-user data directory */
    int64_t seed;           /* seed of the praise voices' random numbers; 0: from the clock */
    int headless;           /* 1: no window and no audio device; frames advance only through th_frame */
    int log_to_stderr;      /* 1: the engine's debug log goes to stderr */
} th_options;

enum { TH_TOUCH_BEGAN = 0, TH_TOUCH_MOVED = 1, TH_TOUCH_ENDED = 2, TH_TOUCH_CANCELLED = 3 };

/* Runs the game exactly as the tidyhouse executable does with these command-line options
 * (window or --headless --script FILE --trace FILE --store FILE ...); returns the exit status.
 * Creates, plays and destroys its own game, so no other game may exist during the call; the
 * calling thread is its main thread. argv is read during the call only. */
int th_main(int argc, const char* const* argv);

/* The native start hook: makes the engine, the runtime (a window unless headless) and the one
 * application object. options may be null (every default); it and its texts are copied, the host
 * may free them on return. The calling thread becomes the game's main thread. Null with a reason
 * on stderr when that fails, also while another game exists or another thread is creating or
 * destroying one (the second of two threads creating at once is refused, never half-made). */
TidyHouse* th_create(const th_options* options);
/* Launching has finished: the application sets itself up and runs the home screen. Main thread,
 * once per game, before the first frame. 1 on success; 0 when refused or launched already. */
int th_launch(TidyHouse* game);
/* The frame step every host's loop calls: handles pending window input, takes as many exact
 * 1/60 s frames as real time has passed since the last call (now_seconds: any monotonic clock),
 * draws when something changed. A clock that jumps ahead by more than four frames takes one frame
 * and counts on from there; one that goes back counts from its own time again. A time that is not
 * a finite number is refused. Main thread. Returns 0 once the game has ended (exit dialog, window
 * closed) or when refused; the host then calls th_destroy. Headless games take no frames here. */
int th_step(TidyHouse* game, double now_seconds);
/* Exactly one 1/60 s frame, whatever the clock says (scripted and headless play). Main thread.
 * Messages received since the last frame are delivered at its start. */
void th_frame(TidyHouse* game);
/* The application's background and foreground entries (the store is flushed, audio pauses; no
 * frames pass in the background). Main thread. */
void th_background(TidyHouse* game);
void th_foreground(TidyHouse* game);
/* Input for hosts that own it, handled at the next frame. Main thread. Touch positions are in the
 * view's pixels, origin at the top left; an unknown phase is ignored. */
void th_back_key(TidyHouse* game);
void th_touch(TidyHouse* game, int phase, float x, float y);
/* The view's size in pixels; a size that is not a number from 1 to 2^20 is refused. Main thread. */
void th_set_view_size(TidyHouse* game, float width, float height);
/* Writes every changed store value now. Main thread. 1 when the store file is up to date. */
int th_flush(TidyHouse* game);
/* Ends the game and releases everything it holds; the handle is stale from here on. Main thread,
 * never from inside the sender. Messages queued for it are dropped; the sender stays registered.
 * A null or stale handle is refused (null quietly). */
void th_destroy(TidyHouse* game);

/* Stored values a host changes while the game runs (a parents' settings page). Changing the store
 * file behind the game's back would be undone by its next write, so hosts go through these; each
 * writes the file at once and returns 1 when it is up to date (0 also for a refused game or a null
 * or empty key). Main thread; keys are UTF-8 and copied. */
/* Sets a stored number; NaN and infinities are refused, and so are keys that are not UTF-8 or
 * longer than 256 bytes, and a new key once 4096 are stored (so the file stays one the next start
 * reads), each with one line on stderr. "musicVolume" and "soundsVolume" also take effect at once
 * instead of at the next home screen. */
int th_store_set_float(TidyHouse* game, const char* key, float value);
/* The stored number under key, or def when there is none or the call is refused. */
float th_store_get_float(TidyHouse* game, const char* key, float def);
/* Forgets every stored value: coins, unlocks, room progress, daily bonus, volumes. The running
 * screens keep what they have read, so the host starts the game again afterwards. */
int th_store_clear(TidyHouse* game);

/* Opens the grown-ups' corner over the running screen, its question first (a host's own button for
 * grown-ups). Main thread, after th_launch. 1 when it opens at the next frame; 0 when refused, or
 * when it is open already, a scene change is under way or its pictures are still being fetched. */
int th_open_grownups(TidyHouse* game);

/* What a host needs to know of the game's messages and stored values, as JSON text (the same as
 * `tidyhouse --host-lists`): {"links": [{"name": message name, "label": words for grown-ups}, ...],
 * the messages that ask to open a web address, in the game's order; "volumes": {"musicVolume": ..,
 * "soundsVolume": ..}, the volumes before any is stored; "incoming": [{"name": message name, "does":
 * what the game does with it}, ...], what the host may send through th_receive}. Any thread, no game needed; the text is
 * the program's and stays valid. */
const char* th_host_lists(void);

/* The receiving function: one incoming message text from the host (UTF-8 JSON, copied before the
 * call returns). Safe from any thread, the main thread and the sender included: it only queues the
 * text, which is delivered on the main thread at the start of the next frame, in the order
 * received. Dropped when no game exists (before th_create, after th_destroy). Null is ignored. At
 * most 1,000 texts of 16 MB in all wait for a frame: past that a text is refused, with one line on
 * stderr until a frame has taken them. The messages the game answers are listed under "incoming"
 * in th_host_lists: "ping", "pauseSound" and "resumeSound" (audio focus lost and regained),
 * "openGrownups", "setVolumes" {"musicVolume": 0..1, "soundsVolume": 0..1}. */
void th_receive(const char* json);
/* Registers the function that receives outgoing message texts, with a pointer handed back to it;
 * null restores the default, which logs "host <- JSON" on stderr. Process-wide: it stays registered
 * across th_destroy and th_create. While a game exists only its main thread may change it (another
 * thread is refused); with no game any thread may, also while one is being created elsewhere. */
void th_set_sender(th_send_fn fn, void* user);

/* For a host that owns the frame loop and plays scripts in it (the browser page). */

/* Called on the main thread when a th_* call has written the store file (once per call at most), so
 * that the host can copy the file into storage of its own. Null: no calls. Process-wide, like the
 * sender: it stays registered across th_destroy and th_create. */
typedef void (*th_store_written_fn)(void* user);
void th_set_store_written(th_store_written_fn fn, void* user);
/* For a host that fetches the game's files in named packs (the browser page): answers on the main
 * thread whether a pack has arrived (nonzero: it has). Screens whose pack is not in yet wait on what
 * they already show. Null (the default): every pack is in. Applies to the game that exists when it
 * is set. Main thread; pack is valid during the call only. */
typedef int (*th_pack_query_fn)(const char* pack, void* user);
void th_set_pack_query(TidyHouse* game, th_pack_query_fn fn, void* user);
/* Starts the music the game last asked for again (its file came in a pack after it was asked for).
 * Main thread. */
void th_replay_music(TidyHouse* game);
/* The frames the game has taken since th_create. Main thread. */
long th_frame_count(TidyHouse* game);
/* Where the top-most visible node drawing image is, in the view's pixels (origin top left): 1 with
 * out[0] = x and out[1] = y, or 0 when no such node is on screen; an empty name is refused. Main
 * thread; image is read during the call. */
int th_locate_image(TidyHouse* game, const char* image, float* out);
/* From now on writes every recorded event, from the start, as one JSON line to path ("-": stdout),
 * as --trace does. 1 when the trace is open. Main thread; path is read during the call. */
int th_trace(TidyHouse* game, const char* path);

/* Receives the picture's path (shots/NAME.png) for each "shot" command of a script. */
typedef void (*th_shot_fn)(const char* path, void* user);
/* Checks a script of commands as --script reads it: 1 when it can be played, else 0 with the first
 * error in error (at most size bytes, cut if longer). Any thread; needs no game. */
int th_script_check(const char* text, char* error, int size);
/* Starts playing the script on a launched game, in place of the host's input; the "host" command
 * goes through th_receive (delivered at the next frame). Main thread; text is copied. 0 when the
 * script does not parse or the call is refused (also before th_launch). */
int th_script_start(TidyHouse* game, const char* text, th_shot_fn shot, void* user);
/* Plays the script up to and including its next frame; 1 while it goes on, 0 once it is over.
 * Main thread. */
int th_script_advance(TidyHouse* game);
/* Ends the script as --script ends: its message on stderr, the store written, the exit recorded.
 * Returns the status (0 played to the end or quit, 1 an expectation failed, 2 a script error) and
 * points message at its reason ("" for 0), valid until the game is destroyed. Main thread. */
int th_script_finish(TidyHouse* game, const char** message);

#ifdef __cplusplus
}
#endif
#endif
