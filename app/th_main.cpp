// th_main, what the tidyhouse executable runs: the game in a window, or scripted play (headless or
// in the window) with a trace.
#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/app.h"
#include "app/host.h"
#include "services/constants.h"
#include "app/tidyhouse.h"
#include "platform/headless/script.h"
#include "engine/files.h"
#include "platform/headless/trace.h"
#include "platform/sdl/files.h"
#include "platform/sdl/offscreen.h"
#include "services/messages.h"

#ifndef TIDYHOUSE_VERSION
#define TIDYHOUSE_VERSION "dev"
#endif

namespace fs = std::filesystem;

namespace {

constexpr long kScriptedSeed = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: tidyhouse [options]\n"
    "       tidyhouse --headless --script FILE [--trace FILE] [--store FILE] [--seed N] [--shots DIR]\n"
    "\n"
    "  --store FILE    the key-value store (default: the per-user data directory)\n"
    "  --assets DIR    images, sounds, particles and fonts (default: the installed or in-tree resources)\n"
    "  --seed N        seed of the random numbers (default: fixed when scripted, else the time)\n"
    "  --trace FILE    write every recorded event as a JSON line ('-' for stdout)\n"
    "  --script FILE   play a script of commands (in the window in real time, unless --headless)\n"
    "  --headless      no window and no sound: play the script as fast as possible\n"
    "  --shots DIR     where the script's shot command writes its PNG files\n"
    "  --music-volume V   background music volume from 0 to 1, kept for later starts\n"
    "  --sounds-volume V  sound effects volume from 0 to 1, kept for later starts\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "  --rooms         list the rooms of the room choice as JSON (what rooms/rooms.json holds)\n"
    "  --screens       list every screen of the game as JSON, the rooms' scenes after the others\n"
    "  --host-lists    print the link messages and default volumes hosts use, as JSON\n";

// Shown after the options: the keys and where the progress is kept.
void printHelp() {
    std::fputs(kUsage, stdout);
    std::printf("\n"
                "keys: Escape or Backspace goes back (on the home screen: asks whether to leave)\n"
                "      F11 switches full screen on and off\n"
                "      the left mouse button or a finger on a touch screen is the child's finger\n"
                "\n"
                "progress, coins and volumes are saved in %s\n"
                "(set XDG_DATA_HOME to move it, or use --store FILE)\n",
                eng::Store::defaultPath().c_str());
}

struct Options {
    std::string store, assets, trace, script, shots;
    std::optional<long> seed;
    std::optional<float> musicVolume, soundsVolume;
    bool headless = false, help = false, version = false, rooms = false, screens = false, hostLists = false;
};

bool parseSeed(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && errno == 0 && *end == '\0';
}

// A volume from 0 to 1.
bool parseVolume(const std::string& s, float& out) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1) return false;
    out = float(v);
    return true;
}

// Writes the volumes given on the command line into the store, before the game opens it, so that
// the home screen applies them now and at every later start. False when the store cannot be written.
bool storeVolumes(const Options& o, const std::string& storePath) {
    if (!o.musicVolume && !o.soundsVolume) return true;
    eng::Store store(storePath, nullptr);
    if (o.musicVolume) store.setFloat(keys::musicVolume, *o.musicVolume);
    if (o.soundsVolume) store.setFloat(keys::soundsVolume, *o.soundsVolume);
    // The caller says in one line that the volumes could not be saved; the store's own line about
    // the failed write would only repeat it.
    bool toStderr = eng::logToStderr();
    eng::setLogToStderr(false);
    bool saved = store.flush();
    store.abandon();
    eng::setLogToStderr(toStderr);
    return saved;
}

// False with a one-line reason.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out, bool isName = false) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            // An empty name would quietly mean the default (for --store: the player's own store).
            if (out.empty() && isName) {
                error = a + " needs a name, not an empty text";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--rooms") o.rooms = true;
        else if (a == "--screens") o.screens = true;
        else if (a == "--host-lists") o.hostLists = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--store") { if (!value(o.store, true)) return false; }
        else if (a == "--assets") { if (!value(o.assets, true)) return false; }
        else if (a == "--trace") { if (!value(o.trace, true)) return false; }
        else if (a == "--script") { if (!value(o.script, true)) return false; }
        else if (a == "--shots") { if (!value(o.shots, true)) return false; }
        else if (a == "--seed") {
            std::string s;
            long n = 0;
            if (!value(s)) return false;
            if (!parseSeed(s, n)) {
                error = "--seed needs a whole number, not '" + s + "'";
                return false;
            }
            o.seed = n;
        } else if (a == "--music-volume" || a == "--sounds-volume") {
            std::string s;
            float v = 0;
            if (!value(s)) return false;
            if (!parseVolume(s, v)) {
                error = a + " needs a number from 0 to 1, not '" + s + "'";
                return false;
            }
            (a == "--music-volume" ? o.musicVolume : o.soundsVolume) = v;
        } else {
            error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    if (o.headless && o.script.empty() && !o.help && !o.version && !o.rooms && !o.screens && !o.hostLists) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

int fail(const std::string& message, int status = kUsageError) {
    std::fprintf(stderr, "tidyhouse: %s\n", message.c_str());
    return status;
}

// The number of the SIGTERM or SIGINT that asked the game to stop; 0 until one comes.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int sig) { gStopSignal = sig; }

// A game told to stop by a signal saves and ends its trace like one that played to the end. A
// signal the game was started with ignored (in the background of a shell) stays ignored; a second
// one ends the program at once, unsaved, for a game that no longer answers.
void catchStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SDL's own would read as a closed window
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction old{};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa{};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
}

// Scripted play that stops when a stop signal comes, after the frame it came in.
class StopOnSignal : public eng::ScriptTarget {
public:
    explicit StopOnSignal(eng::ScriptTarget& target) : target_(target) {}
    void frame() override { target_.frame(); }
    void background() override { target_.background(); }
    void foreground() override { target_.foreground(); }
    bool shot(const std::string& path, std::string& error) override { return target_.shot(path, error); }
    bool stopped() override { return gStopSignal != 0 || target_.stopped(); }

private:
    eng::ScriptTarget& target_;
};

// How every run ends: the store is written, the exit is recorded. A run whose changes could not be
// saved, or whose trace could not be written, fails even if the play itself went well.
int finish(int status, const eng::TraceWriter& trace) {
    if (int sig = gStopSignal) {
        fail("stopped by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")", 0);
        status = 128 + sig;
    }
    eng::Store& store = eng::store();
    if (!store.flush()) {
        fail("the store " + store.path() + " could not be written" +
             (store.writeError().empty() ? "" : ": " + store.writeError()) + "; this run's changes are lost", 0);
        if (status == 0) status = 1;
    }
    eng::recorder().add("exit", {{"status", status}});
    if (!trace.error().empty()) {
        fail(trace.error(), 0);
        if (status == 0) status = 1;
    }
    return status;
}

// A second game on the same store would overwrite the first one's progress: it does not start.
bool storeInUse(const eng::Store& store) {
    if (store.owned()) return false;
    fail("the store " + store.path() + " is in use by another running game", 0);
    return true;
}

int playScript(eng::ScriptTarget& target, const std::vector<eng::ScriptCommand>& commands, const Options& o,
               const eng::TraceWriter& trace) {
    StopOnSignal stoppable(target);
    eng::ScriptPlayer player(stoppable, o.shots);
    player.setHostReceiver(messages::receive);
    eng::ScriptResult r = player.play(commands);
    if (r.status != 0) std::fprintf(stderr, "%s\n", r.message.c_str());
    return finish(r.status, trace);
}

}  // namespace

namespace th {

std::string defaultAssets() {
    std::error_code ec;
    std::vector<fs::path> candidates;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        candidates.push_back(exe.parent_path().parent_path() / "share" / "tidyhouse" / "resources");
        candidates.push_back(exe.parent_path() / "resources");
    }
#ifndef __EMSCRIPTEN__
    // In a shared library loaded by another program: beside the library.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&defaultAssets), &self) && self.dli_fname) {
        fs::path lib = fs::absolute(self.dli_fname, ec);
        if (!ec && lib != exe) {
            candidates.push_back(lib.parent_path().parent_path() / "share" / "tidyhouse" / "resources");
            candidates.push_back(lib.parent_path() / "resources");
        }
    }
#endif
#ifdef TIDYHOUSE_RESOURCES
    candidates.emplace_back(TIDYHOUSE_RESOURCES);
#endif
    for (const auto& c : candidates)
        if (fs::is_directory(c, ec)) return c.string();
    return candidates.empty() ? "resources" : candidates.back().string();
}

}  // namespace th

int th_main(int argc, const char* const* argv) {
    auto started = std::chrono::steady_clock::now();
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) return fail(error);
    if (o.help) {
        printHelp();
        return 0;
    }
    if (o.rooms) {
        std::fputs(roomListJson().c_str(), stdout);
        return 0;
    }
    if (o.screens) {
        std::fputs(screenListJson().c_str(), stdout);
        return 0;
    }
    if (o.hostLists) {
        std::fputs(th_host_lists(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("tidyhouse %s\n", TIDYHOUSE_VERSION);
        return 0;
    }

    if (o.assets.empty()) o.assets = th::defaultAssets();
    // A folder, or a place the file layer reads (an app package's assets: --assets resources).
    std::error_code ec;
    std::string probe;
    eng::sdl::useSdlFiles();
    if (!fs::is_directory(o.assets, ec) && !eng::files::read(o.assets + "/trim.json", probe, 1))
        return fail("assets directory not found: " + o.assets);

    std::vector<eng::ScriptCommand> commands;
    if (!o.script.empty()) {
        std::string text;
        if (!eng::readScript(o.script, text, error)) return fail(error);
        eng::ScriptError se;
        if (!eng::parseScript(text, commands, se)) {
            std::fprintf(stderr, "%s\n", se.message().c_str());
            return kUsageError;
        }
    }

    // The trace outlives the engine whose recorder streams into it.
    eng::TraceWriter trace;
    if (!o.trace.empty() && !trace.open(o.trace, error)) return fail(error);

    eng::RuntimeOptions ro;
    ro.assetsDir = o.assets;
    ro.storePath = o.store.empty() ? eng::Store::defaultPath() : o.store;
    if (!storeVolumes(o, ro.storePath)) return fail("cannot save the volumes in " + ro.storePath, 1);
    ro.seed = o.seed ? *o.seed : (o.script.empty() ? long(std::time(nullptr)) : kScriptedSeed);
    ro.logToStderr = true;

    if (o.headless) {
        // No window and no sound: nothing may reach for a display or an audio device.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    catchStopSignals();
    TidyHouse* game = th::create(ro, o.headless, started, error);
    if (!game) return fail(error, 1);
    if (!o.trace.empty()) trace.attach(game->runtime().engine().recorder);
    if (storeInUse(game->runtime().engine().store)) {
        th_destroy(game);
        return 1;
    }
    th_launch(game);
    int status = 0;
    if (o.headless) {
        eng::sdl::HeadlessPlay target(game->runtime(), *game->fonts);
        status = playScript(target, commands, o, trace);
    } else if (o.script.empty()) {
        game->window->stopWhen(&gStopSignal);
        game->window->run();
        status = finish(0, trace);
    } else {
        status = playScript(*game->window, commands, o, trace);
    }
    th_destroy(game);
    return status;
}
