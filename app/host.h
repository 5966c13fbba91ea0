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
// The running game when `game` is its handle and the caller is its main thread (and it has been
// launched, for the entries that play it); else null, with the reason on stderr: "ENTRY refused: ...".
TidyHouse* running(TidyHouse* game, const char* entry, Launch launch = Launch::Any);

// Tells the host's store-written function when the store file has been written since it was last told.
void noticeStoreWrites(TidyHouse* game);

}  // namespace th
