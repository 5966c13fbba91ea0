// The mixed output of busy moments of play, recorded from SDL2_mixer on SDL's file-writing audio
// driver, with the music looping at the stored default volume and at the loudest setting:
// - the fridge's stains rubbed one after another: a brush stroke on every tenth rub step (so
//   several overlap), and the sparkle and praise voice of each removed stain spoken while the
//   next stain is rubbed;
// - the basin's froth rinsed with the shower head: the one-second shower sound started on every
//   tenth rub step (six overlap), with the sparkle and praise of each rinsed patch.
// The sum must never reach full scale.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/sdl/audio.h"
#include "tests/rooms/bathroom/bathroom_support.h"
#include "tests/rooms/kitchen/kitchen_support.h"

namespace eng::test {
namespace {

// Passes sounds on to the mixer only once opened, so that setting a scene up (germs, trash, the
// tools before the one measured) stays silent and only the moment being measured is mixed.
class GatedMixer : public AudioBackend {
public:
    explicit GatedMixer(sdl::MixerAudio& mixer) : mixer_(mixer) {}
    bool open = false;
    void playEffect(const std::string& path, bool loop) override {
        if (open) mixer_.playEffect(path, loop);
    }
    void stopAllEffects() override { mixer_.stopAllEffects(); }
    void playMusic(const std::string& path, bool loop) override { mixer_.playMusic(path, loop); }
    void stopMusic() override { mixer_.stopMusic(); }
    void setEffectsVolume(float v) override { mixer_.setEffectsVolume(v); }
    void setMusicVolume(float v) override { mixer_.setMusicVolume(v); }
    void pauseAll() override { mixer_.pauseAll(); }
    void resumeAll() override { mixer_.resumeAll(); }

private:
    sdl::MixerAudio& mixer_;
};

// Plays the game's frames in step with the mixer: each frame runs while the mixer is held between
// two buffers, so the sounds it starts begin with the next buffer, as on a device, however fast
// the frames themselves go.
class PacedMix {
public:
    PacedMix() : gate(mixer) {}
    sdl::MixerAudio mixer;
    GatedMixer gate;
    Harness* h = nullptr;

    // The volumes as the home screen sets them, the music started, the sounds let through.
    void start(Harness& harness, float musicVolume) {
        h = &harness;
        audio().setEffectsVolume(1.0f);
        audio().setMusicVolume(musicVolume);
        Mix_QuerySpec(&rate_, &format_, &channels_);
        Mix_SetPostMix(&PacedMix::postMix, this);
        seen_ = waitPast(0);
        audio().playMusic("m_bg.mp3", true);
        gate.open = true;
    }
    void frame() {
        while (gameTime_ >= audioTime_) {
            seen_ = waitPast(seen_);
            audioTime_ += bytesPerBuffer_ / double(rate_ * channels_ * 2);
        }
        SDL_LockAudio();
        h->runtime().frame();
        SDL_UnlockAudio();
        gameTime_ += Runtime::kFrame;
    }
    void touch(Director::TouchPhase phase, Vec2 p) {
        h->engine().director.queueTouch(phase, {p.x, 640 - p.y});
        frame();
    }
    void idle(double seconds) {
        for (int i = 0; i < std::lround(seconds * 60); ++i) frame();
    }
    void stop() {
        SDL_LockAudio();
        Mix_SetPostMix(nullptr, nullptr);
        SDL_UnlockAudio();
    }
    Uint16 format() const { return format_; }

private:
    static void postMix(void* self, Uint8*, int len) {
        auto* m = static_cast<PacedMix*>(self);
        {
            std::lock_guard<std::mutex> lock(m->m_);
            ++m->buffers_;
            m->bytesPerBuffer_ = len;
        }
        m->cv_.notify_all();
    }
    long waitPast(long seen) {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(5), [&] { return buffers_ > seen; });
        return buffers_;
    }
    std::mutex m_;
    std::condition_variable cv_;
    long buffers_ = 0, seen_ = 0;
    int bytesPerBuffer_ = 0;
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    double gameTime_ = 0, audioTime_ = 0;
};

void fridgeStains(PacedMix& mix, float musicVolume) {
    KitchenFixture f(fridgeScene(), {{"kitchen", 0}}, &mix.gate);
    f.h.frames(1);
    f.killGerms();
    f.throwAllTrash();
    int strokes = f.count("m_brush.mp3"), sparkles = f.count("m_sparking.mp3");
    mix.start(f.h, musicVolume);
    mix.touch(Director::TouchPhase::Began, f.centre(f.fridge()->sponge()));
    for (int i = 0; i < Scene_Fridge::kStains; ++i) {
        Vec2 over = KitchenFixture::fingerOver(f.fridge(), i);
        for (int k = 0; k < 46; ++k) mix.touch(Director::TouchPhase::Moved, over + Vec2{k % 2 ? 10.f : -10.f, 0});
    }
    mix.idle(1.5);  // the last praise and sparkle ring out
    mix.stop();
    // The moment was what it claims to be.
    EXPECT_TRUE(f.fridge()->stainsDone());
    EXPECT_GE(f.count("m_brush.mp3") - strokes, 12);
    EXPECT_EQ(f.count("m_sparking.mp3") - sparkles, Scene_Fridge::kStains);
}

void basinRinse(PacedMix& mix, float musicVolume) {
    using Basin = Room<Scene_basin, BasinView>;
    Basin f({}, &mix.gate);
    auto s = f.s();
    // Germs, sponge, duster, the bottle's pour and the soap: everything before the shower head.
    f.killGerms();
    f.h.seconds(kFirstToolIn);
    f.useUp(s->sponge(), {s->stain(0), s->stain(1), s->stain(2)});
    f.h.seconds(kNextToolIn);
    f.useUp(s->duster(), {s->cobweb(0), s->cobweb(1)}, kBasinDusterReach);
    f.h.seconds(kNextToolIn);
    f.grab(s->bottle());
    f.h.move(s->froth(0)->position());
    f.h.up(s->froth(0)->position());
    f.h.seconds(7.0);
    f.grab(s->soap());
    f.rubOn(s->froth(0), kStepsToFill);
    f.rubOn(s->froth(1), kStepsToFill);
    f.h.up({0, 0});
    f.h.seconds(kNextToolIn);
    Sprite* shower = s->shower();
    int showers = f.count("m_shower.mp3"), sparkles = f.count("m_sparking.mp3");
    mix.start(f.h, musicVolume);
    mix.touch(Director::TouchPhase::Began, Basin::centre(shower));
    for (int i = 0; i < 2; ++i) {
        Node* froth = s->froth(i);
        const Vec2 place = froth->position();
        for (int k = 0; k < 200 && !BasinView::removed(froth); ++k)
            mix.touch(Director::TouchPhase::Moved, place + Vec2{float(k % 2), 0});
    }
    mix.idle(2.0);  // the shower sounds, the last sparkle and praise ring out
    mix.stop();
    EXPECT_TRUE(BasinView::removed(s->froth(1))) << "rinsed";
    EXPECT_GE(f.count("m_shower.mp3") - showers, 20);
    EXPECT_GE(f.count("m_sparking.mp3") - sparkles, 2);
}

struct MixStats {
    long samples = 0, clipped = 0;
    int peak = 0;
    double peakDb() const { return peak > 0 ? 20 * std::log10(peak / 32768.0) : -200; }
};

MixStats analyse(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MixStats s;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t v;
        std::memcpy(&v, &bytes[i], 2);
        int a = std::abs(int(v));
        s.peak = std::max(s.peak, a);
        if (a >= 32767) ++s.clipped;
        ++s.samples;
    }
    return s;
}

struct Moment {
    const char* name;
    std::function<void(PacedMix&, float)> play;
};
const Moment kMoments[] = {{"FridgeStains", fridgeStains}, {"BasinRinse", basinRinse}};
// The stored default, and the loudest setting a player can store.
const float kMusicVolumes[] = {0.2f, 1.0f};

class MixOfABusyMoment : public ::testing::TestWithParam<std::tuple<int, float>> {
protected:
    void SetUp() override {
        out_ = (std::filesystem::temp_directory_path() / ("tidyhouse-mix-" + std::to_string(getpid()))).string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
        // A pause after each buffer leaves the game time to play its frames for the next one.
        setenv("SDL_DISKAUDIODELAY", "15", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIODELAY");
        std::filesystem::remove(out_);
    }
    std::string out_;
};

TEST_P(MixOfABusyMoment, NeverReachesFullScale) {
    const Moment& moment = kMoments[std::get<0>(GetParam())];
    float musicVolume = std::get<1>(GetParam());
    {
        PacedMix mix;
        ASSERT_TRUE(mix.mixer.available()) << mix.mixer.problem();
        moment.play(mix, musicVolume);
        ASSERT_EQ(mix.format(), AUDIO_S16SYS);
    }  // the device is closed: the file is complete
    MixStats stats = analyse(out_);
    RecordProperty("peak_dbfs", std::to_string(stats.peakDb()));
    RecordProperty("clipped_samples", std::to_string(stats.clipped));
    std::printf("%s, music at %.1f: %ld samples, peak %.2f dBFS, %ld clipped\n", moment.name, musicVolume,
                stats.samples, stats.peakDb(), stats.clipped);
    // The moment is loud enough to be a real test of headroom.
    EXPECT_GT(stats.peakDb(), -12.0);
    EXPECT_EQ(stats.clipped, 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, MixOfABusyMoment,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::ValuesIn(kMusicVolumes)),
                         [](const auto& info) {
                             return std::string(kMoments[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) < 0.5f ? "DefaultMusic" : "FullMusic");
                         });

}  // namespace
}  // namespace eng::test
