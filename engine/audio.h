// Audio front-end: effects (once or looping), one background music track, volumes clamped to 0..1.
// The sound itself is made by a backend that the runtime provides.
#pragma once
#include <memory>
#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(const std::string& path, bool loop) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void setMusicVolume(float v) = 0;
    // Holds every sound where it is (the music and all effects, looping ones too) until resumeAll;
    // a sound started in between starts held.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

// A backend that makes no sound (the headless runtime, or a machine without an audio device).
class SilentAudio : public AudioBackend {
public:
    void playEffect(const std::string&, bool) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void setEffectsVolume(float) override {}
    void setMusicVolume(float) override {}
    void pauseAll() override {}
    void resumeAll() override {}
};

class Recorder;

class Audio {
public:
    Audio(std::string assetsDir, AudioBackend& backend, Recorder& rec);
    void playEffect(const std::string& file, bool loop = false);
    void stopAllEffects();
    void playMusic(const std::string& file, bool loop);
    // Starts the current music again through the backend, unrecorded: for a runtime whose music
    // file arrived after the game asked for it (the browser fetches files in packs).
    void replayMusic();
    void stopMusic();
    void setEffectsVolume(float v);
    void setMusicVolume(float v);
    // The runtime holds all sound while the application is in the background.
    void pauseAll();
    void resumeAll();
    // The host holds all sound while the platform has taken it away (audio focus); kept apart from
    // the background's pause, so that coming to the foreground does not end it.
    void holdForHost(bool held);
    bool paused() const { return paused_; }
    bool heldForHost() const { return hostHeld_; }
    float effectsVolume() const { return effects_; }
    float musicVolume() const { return music_; }
    bool musicPlaying() const { return !musicFile_.empty(); }
    const std::string& musicFile() const { return musicFile_; }

private:
    std::string path(const std::string& file) const;
    std::string dir_;
    AudioBackend& backend_;
    Recorder& rec_;
    float effects_ = 1, music_ = 1;
    std::string musicFile_;
    bool musicLoop_ = false;
    void applyPause();
    bool background_ = false, hostHeld_ = false;
    bool paused_ = false;  // either of the two
};

}  // namespace eng
