/*
 * Tests loading WAV data and playing it through two kinds of device. Clips come either from the
 * content folder or from bytes built in memory, which lets a test choose the exact length or break
 * one field. The silent device records what an AudioSource asks for and ends voices by engine
 * time, so those tests move the clock by hand. The SDL mixer device is driven directly, without a
 * scene. Device, listener volume and time are shared by the whole process, so the fixture resets
 * them around each test.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using namespace Engine;

// Goes three folders up from this source file, so with an absolute __FILE__ the working directory
// doesn't matter.
std::filesystem::path Sounds() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../content/sounds";
}

// A failed load is recorded as a test failure but doesn't stop the test; the caller gets null.
std::shared_ptr<const AudioClip> Load(const char* name) {
    auto clip = AudioClip::LoadWav(Sounds() / (std::string(name) + ".wav"));
    EXPECT_TRUE(clip) << clip.Error();
    return clip ? clip.Value() : nullptr;
}

// A minimal WAV: one format chunk and one data chunk of `frames` silent 16-bit mono samples.
std::vector<std::uint8_t> Wav(int frames, std::uint16_t format = 1, bool withData = true) {
    std::vector<std::uint8_t> b;
    // Writes the low byte first whatever the host's byte order: 8000 (0x1F40) becomes 40 1F 00 00.
    auto put32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Byte by byte: GCC 12 misreads a ranged insert into an empty vector as an overflow.
    auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The overall size stays 0. The well-formed case still loads, so the loader must not depend on
    // this field.
    put32(0);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(format);
    put16(1);
    // These fields have to agree: 8000 samples a second times 2 bytes gives the 16000 bytes a
    // second below. Length is therefore frames / 8000, so 4000 frames last 0.5 s.
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    if (withData) {
        tag("data");
        put32(static_cast<std::uint32_t>(frames * 2));
        b.insert(b.end(), static_cast<std::size_t>(frames * 2), 0);
    }
    return b;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        AudioDevice::Install(nullptr);
        AudioListener::SetVolume(1.0f);
        scene = std::make_unique<Scene>("audio");
    }
    // The scene goes first, so that its sources are destroyed while the device they played on is
    // still installed.
    void TearDown() override {
        scene.reset();
        AudioDevice::Install(nullptr);
        AudioListener::SetVolume(1.0f);
        Time::Reset();
    }
    // Passes both the step and the running total, which must stay in line with each other. No
    // scene update runs here, so whether a voice is still playing depends on the clock alone.
    void Advance(double seconds) {
        _real += seconds;
        Time::BeginFrame(seconds, _real);
    }

    std::unique_ptr<Scene> scene;

private:
    double _real = 0.0;
};

TEST_F(AudioTest, TheGeneratedSoundsLoad) {
    for (const char* name : {"pop", "hit", "collect", "click", "win", "lose"}) {
        SCOPED_TRACE(name);
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->Length(), 0.01f);
        EXPECT_LT(clip->Length(), 3.0f);
    }
}

TEST_F(AudioTest, BrokenWavFilesAreRefusedWithAReason) {
    // A well-formed file is accepted first, which ties each refusal below to the one thing changed
    // in it.
    EXPECT_FLOAT_EQ(AudioClip::FromWavBytes("ok", Wav(8000)).Value()->Length(), 1.0f);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    auto overflowing = Wav(10);
    // Offset 16 follows RIFF, the size, WAVE and the format tag, four bytes each. Setting the two
    // low bytes of the chunk size turns 16 into 65535.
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
    auto* silent = AudioDevice::Silent();
    ASSERT_NE(silent, nullptr);
    ASSERT_EQ(silent->Played().size(), 1u);
    EXPECT_EQ(silent->Played()[0].clip, "pop");
    // Source and master volume are recorded separately; the device doesn't store their product.
    EXPECT_FLOAT_EQ(silent->Played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(silent->Played()[0].masterVolume, 0.25f);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.4);
    EXPECT_TRUE(source.IsPlaying());
    // 0.6 s in total, past the clip's 0.5 s. The voice ends without a call to Stop.
    Advance(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    // Ten times the clip's length, so only looping can keep the voice alive.
    Advance(5.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(false);
    // The earlier voices have ended by now, so the count covers just these two, which overlap
    // instead of replacing each other. Disabling the source must stop one-shots too.
    source.PlayOneShot(pop);
    source.PlayOneShot(pop, 4.0f);
    EXPECT_EQ(silent->PlayingCount(), 2u);
    EXPECT_FLOAT_EQ(silent->Played().back().volume, 1.0f);  // 0.5 × 4, capped
    source.SetEnabled(false);
    EXPECT_EQ(silent->PlayingCount(), 0u);
}

TEST_F(AudioTest, SdlMixerPlaysAndStopsOnTheDummyDriver) {
    // Has to be set before the device opens, as SDL reads the variable when it starts audio. The
    // dummy driver needs no sound hardware; if opening still fails, the test is skipped.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlMixerAudioDevice::Open(4);
    if (!opened)
        GTEST_SKIP() << opened.Error();
    IAudioDevice& device = *opened.Value();
    auto win = Load("win");
    const int voice = device.Play(win, 1.0f, false);
    // 0 means that no voice was started, which is also the answer to a null clip below.
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.SetVolume(voice, 0.5f);
    device.SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.0f);
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.Play(nullptr, 1.0f, false), 0);
    // A looping voice plays until stopped; the device's end halts it.
    auto silence = AudioClip::FromWavBytes("silence", Wav(100)).Value();
    // 100 frames last 12.5 ms, so without the loop flag this voice would end almost at once.
    EXPECT_NE(device.Play(silence, 1.0f, true), 0);
}

}  // namespace
