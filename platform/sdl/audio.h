// Sound through SDL2_mixer: MP3 effects on mixing channels (decoded once), one streamed music
// track. Without an audio device every call does nothing.
#pragma once
#include <string>
#include <unordered_map>

#include <SDL_mixer.h>

#include "engine/audio.h"

namespace eng::sdl {

class MixerAudio : public AudioBackend {
public:
    // Opens the default audio device.
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool available() const { return open_; }
    // Why there is no sound (empty when there is).
    const std::string& problem() const { return problem_; }

    void playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setEffectsVolume(float v) override;
    void setMusicVolume(float v) override;
    void pauseAll() override;
    void resumeAll() override;

private:
    bool open_ = false;
    bool hostMixer_ = false;  // the host had the mixer's decoders loaded: they stay
    std::string problem_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // the file music_ plays from
    int effectsVolume_ = MIX_MAX_VOLUME;
    bool paused_ = false;
};

}  // namespace eng::sdl
