// Inside the C interface: the game object behind a TidyHouse handle, shared by the th_* functions
// (tidyhouse.cpp) and the command-line host th_main (th_main.cpp). Hosts include app/tidyhouse.h only.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/tidyhouse.h"
#include "platform/headless/runtime.h"
#include "platform/headless/script.h"
#include "platform/headless/trace.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/fonts.h"

struct TidyHouse {
    // First, so that it outlives the recorder streaming into it.
    std::unique_ptr<eng::TraceWriter> trace;
    std::unique_ptr<eng::sdl::Desktop> window;  // the window, or null when headless
    std::unique_ptr<eng::sdl::Fonts> fonts;     // headless: measures the labels (before the runtime)
    std::unique_ptr<eng::Runtime> headless;
    bool launched = false;

    eng::Runtime& runtime() { return window ? window->runtime() : *headless; }

    int storeWrites = 0;  // the store's writes the host has been told of
    bool noticing = false;  // the host's store-written function is being called
    // Calls into this game under way on its main thread: an entry that ends, restarts or steps the
    // game is refused while it is above zero (called from inside one of the game's callbacks).
    int depth = 0;
    // A script played in the host's loop (th_script_start), with its target.
    std::unique_ptr<eng::ScriptTarget> scriptTarget;
    std::unique_ptr<eng::ScriptPlayer> script;
    std::string scriptMessage;
};

namespace th {

// The installed resources next to the program or the library, else the source tree's.
std::string defaultAssets();

// Makes the one game: engine, runtime (a window unless headless) and application. Null with a
// reason when a game exists already or the window cannot be opened. `started` is when the host
// started, for the first-frame log line.
TidyHouse* create(eng::RuntimeOptions options, bool headless, std::chrono::steady_clock::time_point started,
                  std::string& error);

enum class Launch { Any, Needed };
// Whether an entry may run inside a call into the game (from the sender, the shot or the
// store-written function): entries that step, end or restart what the call below uses may not.
enum class Nested { Allowed, Refused };
// The running game when `game` is its handle and the caller is its main thread (and it has been
// launched, for the entries that play it); else null, with the reason on stderr: "ENTRY refused: ...".
TidyHouse* running(TidyHouse* game, const char* entry, Launch launch = Launch::Any,
                   Nested nested = Nested::Allowed);

// Counts a call into the game for as long as it lives (see TidyHouse::depth).
class Inside {
public:
    explicit Inside(TidyHouse* game) : game_(game) {
        if (game_) ++game_->depth;
    }
    ~Inside() {
        if (game_) --game_->depth;
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    TidyHouse* game_;
};

// What th_frame, th_background and th_foreground do once admitted (a script's frames call them too).
void frame(TidyHouse* game);
void background(TidyHouse* game);
void foreground(TidyHouse* game);

// Tells the host's store-written function when the store file has been written since it was last told.
void noticeStoreWrites(TidyHouse* game);

}  // namespace th
