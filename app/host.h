// Inside the C interface: the game object behind a TidyHouse handle, shared by the th_* functions
// (tidyhouse.cpp) and the command-line host th_main (th_main.cpp). Hosts include app/tidyhouse.h only.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/tidyhouse.h"
#include "platform/headless/runtime.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/fonts.h"

struct TidyHouse {
    std::unique_ptr<eng::sdl::Desktop> window;  // the window, or null when headless
    std::unique_ptr<eng::sdl::Fonts> fonts;     // headless: measures the labels (before the runtime)
    std::unique_ptr<eng::HeadlessRuntime> headless;
    bool launched = false;

    eng::HeadlessRuntime& runtime() { return window ? window->runtime() : *headless; }
};

namespace th {

// The installed resources next to the program or the library, else the source tree's.
std::string defaultAssets();

// Makes the one game: engine, runtime (a window unless headless) and application. Null with a
// reason when a game exists already or the window cannot be opened. `started` is when the host
// started, for the first-frame log line.
TidyHouse* create(eng::RuntimeOptions options, bool headless, std::chrono::steady_clock::time_point started,
                  std::string& error);

}  // namespace th
