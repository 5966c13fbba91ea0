// Sound through SDL2_mixer on SDL's file-writing audio driver (a real device as far as the mixer
// knows), and silence without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/audio.h"
#include "tests/support/harness.h"

namespace eng::test {
namespace {

class OnDiskDevice : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = (std::filesystem::temp_directory_path() / ("tidyhouse-audio-" + std::to_string(getpid()))).string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove(out_);
    }
    static std::string sound(const char* name) { return resourcesDir() + "/" + name; }
    std::string out_;
};

TEST_F(OnDiskDevice, EffectsOnceOrLoopingAndStopAll) {
    sdl::MixerAudio audio;
    ASSERT_TRUE(audio.available()) << audio.problem();
    // Holding the device's lock keeps the short click from finishing before it is counted.
    SDL_LockAudio();
    audio.playEffect(sound("m_click.mp3"), false);
    audio.playEffect(sound("m_click.mp3"), true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    SDL_UnlockAudio();
}

TEST_F(OnDiskDevice, MusicPlaysAndStops) {
    sdl::MixerAudio audio;
    ASSERT_TRUE(audio.available()) << audio.problem();
    audio.playMusic(sound("m_bg.mp3"), true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.playMusic(sound("m_bg.mp3"), false);  // a new track replaces the old one
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(OnDiskDevice, VolumesAreClampedAndApplyToLaterEffects) {
    sdl::MixerAudio audio;
    ASSERT_TRUE(audio.available()) << audio.problem();
    audio.setMusicVolume(5.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio.setMusicVolume(0.2f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 26);
    audio.setEffectsVolume(0.5f);
    audio.playEffect(sound("m_click.mp3"), true);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    audio.setEffectsVolume(-1);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
}

TEST_F(OnDiskDevice, PauseHoldsMusicAndLoopingEffectsAndWhatStartsMeanwhile) {
    sdl::MixerAudio audio;
    ASSERT_TRUE(audio.available()) << audio.problem();
    audio.playMusic(sound("m_bg.mp3"), true);
    audio.playEffect(sound("m_click.mp3"), true);
    // The mixer marks a paused channel with the tick count, so a pause in the very first
    // millisecond after the audio system starts would not count.
    SDL_Delay(2);
    audio.pauseAll();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.playEffect(sound("m_click.mp3"), true);  // started in the background: held too
    audio.playMusic(sound("m_bg.mp3"), true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(OnDiskDevice, MissingFileIsSkipped) {
    sdl::MixerAudio audio;
    ASSERT_TRUE(audio.available()) << audio.problem();
    audio.playEffect(sound("m_nothing.mp3"), false);
    audio.playMusic(sound("m_nothing.mp3"), true);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(NoAudioDevice, EverythingIsSilentAndTheReasonKept) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        sdl::MixerAudio audio;
        EXPECT_FALSE(audio.available());
        EXPECT_FALSE(audio.problem().empty());
        audio.playEffect(resourcesDir() + "/m_click.mp3", false);
        audio.playMusic(resourcesDir() + "/m_bg.mp3", true);
        audio.setEffectsVolume(0.5f);
        audio.stopAllEffects();
        audio.stopMusic();
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace eng::test
