// The mixed output of a busy moment of play, recorded from SDL2_mixer on SDL's file-writing audio
// driver: the looping music, the sponge rubbing the fridge's stains one after another (a brush
// stroke on every tenth rub step, so several overlap) and the sparkle and praise voice of each
// removed stain, spoken while the next stain is rubbed. The sum must never reach full scale.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/sdl/audio.h"
#include "tests/rooms/kitchen/kitchen_support.h"

namespace eng::test {
namespace {

// Passes sounds on to the mixer only once opened, so that setting up the scene (germs, trash)
// stays silent and only the moment being measured is mixed.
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

private:
    sdl::MixerAudio& mixer_;
};

// Counts the bytes the mixer has produced (called on the audio thread after each buffer).
struct MixClock {
    std::mutex m;
    std::condition_variable cv;
    long buffers = 0;
    int bytesPerBuffer = 0;
    static void postMix(void* self, Uint8*, int len) {
        auto* c = static_cast<MixClock*>(self);
        {
            std::lock_guard<std::mutex> lock(c->m);
            ++c->buffers;
            c->bytesPerBuffer = len;
        }
        c->cv.notify_all();
    }
    long waitPast(long seen) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return buffers > seen; });
        return buffers;
    }
};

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

struct BusyMoment {
    float musicVolume;
    const char* why;
};

class MixOfABusyMoment : public ::testing::TestWithParam<BusyMoment> {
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
    MixStats stats;
    {
        sdl::MixerAudio mixer;
        ASSERT_TRUE(mixer.available()) << mixer.problem();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_S16SYS);
        GatedMixer gate(mixer);
        KitchenFixture f(fridgeScene(), {{"kitchen", 0}}, &gate);
        f.h.frames(1);
        f.killGerms();
        f.throwAllTrash();

        // The volumes as the home screen sets them: effects at full gain, music at the setting.
        audio().setEffectsVolume(1.0f);
        audio().setMusicVolume(GetParam().musicVolume);
        MixClock clock;
        Mix_SetPostMix(&MixClock::postMix, &clock);
        long seen = clock.waitPast(0);
        audio().playMusic("m_bg.mp3", true);
        gate.open = true;

        // Each game frame is played while the mixer is held between two buffers, so the sounds it
        // starts begin with the next buffer, as on a device.
        double bufferSeconds = 0, gameTime = 0, audioTime = 0;
        auto step = [&] {
            while (gameTime >= audioTime) {
                seen = clock.waitPast(seen);
                bufferSeconds = clock.bytesPerBuffer / double(rate * channels * 2);
                audioTime += bufferSeconds;
            }
            SDL_LockAudio();
            f.h.runtime().frame();
            SDL_UnlockAudio();
            gameTime += HeadlessRuntime::kFrame;
        };
        auto queue = [&](Director::TouchPhase phase, Vec2 p) {
            f.h.engine().director.queueTouch(phase, {p.x, 640 - p.y});
            step();
        };
        queue(Director::TouchPhase::Began, f.centre(f.fridge()->sponge()));
        int strokesBefore = f.count("m_brush.mp3"), sparklesBefore = f.count("m_sparking.mp3");
        for (int i = 0; i < Scene_Fridge::kStains; ++i) {
            Vec2 over = KitchenFixture::fingerOver(f.fridge(), i);
            for (int k = 0; k < 46; ++k) queue(Director::TouchPhase::Moved, over + Vec2{k % 2 ? 10.f : -10.f, 0});
        }
        // The last praise and sparkle ring out.
        for (int k = 0; k < 90; ++k) step();
        SDL_LockAudio();
        Mix_SetPostMix(nullptr, nullptr);
        SDL_UnlockAudio();
        // The moment was what it claims: strokes, the sparkles and a praise voice per stain.
        EXPECT_GE(f.count("m_brush.mp3") - strokesBefore, 12);
        EXPECT_EQ(f.count("m_sparking.mp3") - sparklesBefore, Scene_Fridge::kStains);
        EXPECT_TRUE(f.fridge()->stainsDone());
    }
    stats = analyse(out_);
    RecordProperty("peak_dbfs", std::to_string(stats.peakDb()));
    RecordProperty("clipped_samples", std::to_string(stats.clipped));
    std::printf("mix with music at %.1f (%s): %ld samples, peak %.2f dBFS, %ld clipped\n",
                GetParam().musicVolume, GetParam().why, stats.samples, stats.peakDb(), stats.clipped);
    // The moment is loud enough to be a real test of headroom.
    EXPECT_GT(stats.peakDb(), -12.0);
    EXPECT_EQ(stats.clipped, 0);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixOfABusyMoment,
                         ::testing::Values(BusyMoment{0.2f, "the stored default"},
                                           BusyMoment{1.0f, "the loudest setting"}),
                         [](const auto& info) { return info.index == 0 ? "DefaultMusic" : "FullMusic"; });

}  // namespace
}  // namespace eng::test
