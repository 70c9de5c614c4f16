/*
 * Checks the shipped sounds, the refusal of damaged WAV data and the playing of clips through
 * AudioSource. Playback runs on the silent device, which records what is played and lets voices
 * end by engine time, so tests move the clock with Advance instead of waiting. The device, the
 * master volume and the clock are shared by the whole process.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestData.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include <cstring>
#include <filesystem>

namespace {

using namespace Engine;
using namespace Testing;

class AudioTest : public ::testing::Test {
protected:
    // Reset here as well as in TearDown, so a test depends neither on what ran before it nor
    // leaves its own settings behind.
    void SetUp() override {
        Time::Reset();
        AudioDevice::Install(nullptr);
        AudioListener::SetVolume(1.0f);
        scene = std::make_unique<Scene>("audio");
    }
    void TearDown() override {
        // The scene goes first, so its sources are destroyed before the device is replaced.
        scene.reset();
        AudioDevice::Install(nullptr);
        AudioListener::SetVolume(1.0f);
        Time::Reset();
    }
    // BeginFrame takes the step and the running total, so the total is kept here.
    void Advance(double seconds) {
        _real += seconds;
        Time::BeginFrame(seconds, _real);
    }

    std::unique_ptr<Scene> scene;

private:
    double _real = 0.0;
};

// Every sound of the game: CD rate, 16-bit mono, short, and silent at both ends (a sound that
// starts or stops away from zero clicks).
TEST_F(AudioTest, TheGeneratedSoundsLoadAndStartAndEndOnSilence) {
    for (const char* name : {"pop", "hit", "collect", "click", "win", "lose", "burst", "explosion", "launch",
                             "bounce", "zone", "music"}) {
        SCOPED_TRACE(name);
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Frequency(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->Length(), 0.01f);
        EXPECT_LE(clip->Length(), 4.0f);
        const auto& bytes = clip->WavBytes();
        // More than a 44-byte header and two 16-bit samples, which keeps both offsets read below
        // inside the data.
        ASSERT_GT(bytes.size(), 48u);
        // Joins two bytes, low one first, and the cast restores the sign: FF FF becomes -1.
        auto sample = [&bytes](std::size_t offset) {
            return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
        };
        EXPECT_LT(std::abs(sample(44)), 64);  // the data of a plain 44-byte header
        EXPECT_LT(std::abs(sample(bytes.size() - 2)), 64);
    }
}

TEST_F(AudioTest, BrokenWavFilesAreRefusedWithAReason) {
    // 8000 frames at the helper's 8000 Hz make one second. It also shows that the unaltered form
    // loads, so the cases below fail because of what they change.
    EXPECT_FLOAT_EQ(AudioClip::FromWavBytes("ok", Wav(8000)).Value()->Length(), 1.0f);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    auto overflowing = Wav(10);
    // Bytes 16 to 19 hold the chunk's size, low byte first. Setting two of them turns 16 into
    // 65535, while the file has 64 bytes.
    overflowing[16] = 0xFF;  // the format chunk claims far more bytes than the file has
    overflowing[17] = 0xFF;
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", std::vector<std::uint8_t>(64, 'x')},
        {"compressed", Wav(10, 2)},
        {"no data", Wav(10, 1, false)},
        {"chunk past the end", overflowing},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::FromWavBytes(c.name, c.bytes);
        EXPECT_FALSE(clip) << c.name;
        EXPECT_FALSE(clip.Error().empty());
    }
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/x.wav"));
}

TEST_F(AudioTest, TheSilentDeviceRecordsWhatPlaysAndForHowLong) {
    auto pop = AudioClip::FromWavBytes("pop", Wav(4000)).Value();  // 0.5 s
    auto& source = scene->CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(pop);
    source.SetVolume(0.5f);
    AudioListener::SetVolume(0.25f);
    source.Play();
    // Installing null in SetUp is what makes the silent device available here.
    auto* silent = AudioDevice::Silent();
    ASSERT_NE(silent, nullptr);
    ASSERT_EQ(silent->Played().size(), 1u);
    EXPECT_EQ(silent->Played()[0].clip, "pop");
    EXPECT_FLOAT_EQ(silent->Played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(silent->Played()[0].masterVolume, 0.25f);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.4);
    EXPECT_TRUE(source.IsPlaying());
    // 0.6 s in total, past the clip's 0.5 s.
    Advance(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    // Ten times the clip's length, so looping alone keeps it playing.
    Advance(5.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(false);
    source.PlayOneShot(pop);
    source.PlayOneShot(pop, 4.0f);
    EXPECT_EQ(silent->PlayingCount(), 2u);
    EXPECT_FLOAT_EQ(silent->Played().back().volume, 1.0f);  // 0.5 × 4, capped
    // Disabling the source also ends its one-shots.
    source.SetEnabled(false);
    EXPECT_EQ(silent->PlayingCount(), 0u);
}

}  // namespace
