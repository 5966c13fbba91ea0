// The engine's services for one run of the game, and global access to them.
#pragma once
#include <memory>
#include <string>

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
};

// The engine of the current run; only one exists at a time.
Engine& engine();
bool hasEngine();
inline Director& director() { return engine().director; }
inline Audio& audio() { return engine().audio; }
inline Store& store() { return engine().store; }
inline TextureCache& textures() { return engine().textures; }
inline Recorder& recorder() { return engine().recorder; }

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
