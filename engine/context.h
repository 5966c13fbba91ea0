// The engine's services for one run of the game, and global access to them.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "director.h"
#include "recorder.h"
#include "render.h"
#include "store.h"
#include "textures.h"

namespace eng {

struct EngineConfig {
    std::string assetsDir;            // where images, sounds, particle files and fonts are
    std::string storePath;            // the key-value store's file
    TextureCache::SizeReader imageSizes = readImageSize;
    AudioBackend* audio = nullptr;    // null: silent
    TextMeasure* text = nullptr;      // null: an estimate from the font size
};

// What the host of the run can act on: the link messages it has addresses for, adverts, a back key.
// A host that says nothing acts on every message (the game's mobile host does), so the defaults
// are all true.
struct HostAbilities {
    bool allLinks = true;
    std::vector<std::string> links;  // when not all: the link messages it opens
    bool adverts = true;
    bool backKey = true;
    bool opens(const std::string& link) const {
        return allLinks || std::find(links.begin(), links.end(), link) != links.end();
    }
};

class Engine {
    SilentAudio silent_;  // first: the audio front-end may use it

public:
    explicit Engine(EngineConfig cfg);
    ~Engine();
    Recorder recorder;
    Director director;
    TextureCache textures;
    Audio audio;
    Store store;
    TextMeasure* text;
    std::string assetsDir;
    // Whether a named pack of asset files is at hand. The browser's runtime fetches the files in
    // packs and answers here (a pack asked for and not yet there is fetched first); the others have
    // every file and leave it empty.
    std::function<bool(const std::string& pack)> packQuery;
    HostAbilities host;
};

// The engine of the current run; only one exists at a time.
Engine& engine();
bool hasEngine();
inline Director& director() { return engine().director; }
inline Audio& audio() { return engine().audio; }
inline Store& store() { return engine().store; }
inline TextureCache& textures() { return engine().textures; }
inline Recorder& recorder() { return engine().recorder; }
// Whether the asset pack is at hand (always, unless the runtime answers otherwise).
inline bool packAvailable(const std::string& pack) {
    const auto& q = engine().packQuery;
    return !q || q(pack);
}

// The application object: the engine calls it when launching has finished and when the application
// goes to the background or comes back.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
