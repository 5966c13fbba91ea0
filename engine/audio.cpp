/*
 * Turns each sound request into a recorder entry followed by a backend call. The recorder gets the
 * file name as asked for, the backend the path under the assets directory. Pausing goes
 * unrecorded: two independent flags are merged into one state for the backend.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>

#include "event.h"
#include "recorder.h"

namespace eng {

namespace {
// NaN needs its own test, since std::clamp would hand it back unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

Audio::Audio(std::string assetsDir, AudioBackend& backend, Recorder& rec)
    : dir_(std::move(assetsDir)), backend_(backend), rec_(rec) {}

std::string Audio::path(const std::string& file) const { return dir_.empty() ? file : dir_ + "/" + file; }

void Audio::playEffect(const std::string& file, bool loop) {
    rec_.add("effect", {{"file", file}, {"loop", loop}});
    backend_.playEffect(path(file), loop);
}

void Audio::stopAllEffects() {
    rec_.add("stop_effects", nlohmann::json::object());
    backend_.stopAllEffects();
}

void Audio::playMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    rec_.add("music", {{"file", file}, {"loop", loop}});
    backend_.playMusic(path(file), loop);
}

// Relies on the name and loop flag kept by playMusic; after stopMusic the name is empty and
// nothing starts.
void Audio::replayMusic() {
    if (!musicFile_.empty()) backend_.playMusic(path(musicFile_), musicLoop_);
}

void Audio::stopMusic() {
    musicFile_.clear();
    rec_.add("music_stop", nlohmann::json::object());
    backend_.stopMusic();
}

void Audio::pauseAll() {
    background_ = true;
    applyPause();
}

void Audio::resumeAll() {
    background_ = false;
    applyPause();
}

void Audio::holdForHost(bool held) {
    hostHeld_ = held;
    applyPause();
}

// The backend hears only changes of the combined state: with both flags set, clearing one leaves
// the sound held, and clearing the second resumes it.
void Audio::applyPause() {
    bool pause = background_ || hostHeld_;
    if (pause == paused_) return;
    paused_ = pause;
    if (pause) backend_.pauseAll();
    else backend_.resumeAll();
}

// Records both volumes after clamping, so 1.5 is noted as 1.
void Audio::setEffectsVolume(float v) {
    effects_ = clamp01(v);
    rec_.add("volume", {{"effects", effects_}, {"music", music_}});
    backend_.setEffectsVolume(effects_);
}

void Audio::setMusicVolume(float v) {
    music_ = clamp01(v);
    rec_.add("volume", {{"effects", effects_}, {"music", music_}});
    backend_.setMusicVolume(music_);
}

}  // namespace eng
