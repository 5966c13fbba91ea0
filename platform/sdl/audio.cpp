/*
 * Opens the mixer once in the constructor, and from then on open_ decides whether a call reaches
 * it. Effects load on first use and stay in chunks_ by path until destruction, while music holds
 * one track that each playMusic replaces. The pause flag and effects volume are held here too, so
 * that sounds started later take them up.
 */
#include "audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/sdl/files.h"

namespace eng::sdl {

namespace {
constexpr int kChannels = 32;
// Clamped first because Mix_Volume takes a negative value as a query; 0.5 becomes 64 of 128.
int toMixer(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    // Mix_Init(0) loads nothing and returns the decoders already loaded, so it must come before
    // the MP3 request to tell the host's from ours.
    hostMixer_ = Mix_Init(0) != 0;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        problem_ = Mix_GetError();
        if (!hostMixer_) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    if (!hostMixer_) Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playEffect(const std::string& path, bool loop) {
    if (!open_) return;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        std::string bytes;
        SDL_RWops* rw = openResource(path, bytes);
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) debugLog("audio: cannot load %s: %s", path.c_str(), Mix_GetError());
        // A failed load is stored as null, so that path is not opened or logged again.
        it = chunks_.emplace(path, chunk).first;
    }
    if (!it->second) return;
    // Counts repeats: 0 plays once, -1 loops endlessly. With all 32 channels busy it returns -1
    // and the effect is dropped.
    int ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (ch < 0) return;
    Mix_Volume(ch, effectsVolume_);
    if (paused_) Mix_Pause(ch);
}

void MixerAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // The old track must be freed before openResource refills musicBytes_, which it plays from.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // The music is decoded as it plays: its bytes stay as long as it does.
    SDL_RWops* rw = openResource(path, musicBytes_);
    auto endsWith = [&](const char* ext) { return path.size() > 4 && path.compare(path.size() - 4, 4, ext) == 0; };
    // Other endings, ".MP3" in capitals included, give MUS_NONE, and SDL_mixer detects the type
    // from the data.
    Mix_MusicType type = endsWith(".mp3") ? MUS_MP3 : endsWith(".ogg") ? MUS_OGG : endsWith(".wav") ? MUS_WAV : MUS_NONE;
    music_ = rw ? Mix_LoadMUSType_RW(rw, type, 1) : nullptr;
    if (!music_) {
        debugLog("audio: cannot load %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    // Counts plays, not repeats, so once is 1 here.
    Mix_PlayMusic(music_, loop ? -1 : 1);
    if (paused_) Mix_PauseMusic();
}

void MixerAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void MixerAudio::pauseAll() {
    paused_ = true;
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudio::resumeAll() {
    paused_ = false;
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void MixerAudio::setEffectsVolume(float v) {
    // Stored for effects yet to start; channel -1 applies it to all channels now.
    effectsVolume_ = toMixer(v);
    if (open_) Mix_Volume(-1, effectsVolume_);
}

void MixerAudio::setMusicVolume(float v) {
    if (open_) Mix_VolumeMusic(toMixer(v));
}

}  // namespace eng::sdl
