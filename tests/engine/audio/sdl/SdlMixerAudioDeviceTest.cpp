/*
 * Runs SdlMixerAudioDevice through playing, volume and stopping on SDL's dummy driver, and is
 * skipped where the device cannot be opened.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "tests/engine/audio/AudioTestData.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Testing;

using AudioTest = ::testing::Test;

TEST_F(AudioTest, SdlMixerPlaysAndStopsOnTheDummyDriver) {
    // Set before Open, since SDL reads the variable when it starts its audio; no sound hardware is
    // needed then.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlMixerAudioDevice::Open(4);
    if (!opened)
        GTEST_SKIP() << opened.Error();
    IAudioDevice& device = *opened.Value();
    auto win = Load("win");
    const int voice = device.Play(win, 1.0f, false);
    // Zero means that no voice was started, as the null clip below shows.
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.SetVolume(voice, 0.5f);
    // Values above 1 are capped at 1.
    device.SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.0f);
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.Play(nullptr, 1.0f, false), 0);
    // A looping voice plays until stopped; the device's end halts it.
    auto silence = AudioClip::FromWavBytes("silence", Wav(100)).Value();
    EXPECT_NE(device.Play(silence, 1.0f, true), 0);
}

}  // namespace
