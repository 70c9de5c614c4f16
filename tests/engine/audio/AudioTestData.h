#pragma once

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

// The shipped sounds, next to the tests' sources.
inline std::filesystem::path Sounds() {
    return std::filesystem::path(VARNEL_CONTENT_DIR) / "sounds";
}

inline std::shared_ptr<const Engine::AudioClip> Load(const char* name) {
    auto clip = Engine::AudioClip::LoadWav(Sounds() / (std::string(name) + ".wav"));
    EXPECT_TRUE(clip) << clip.Error();
    return clip ? clip.Value() : nullptr;
}

// A minimal WAV: one format chunk and one data chunk of `frames` silent 16-bit mono samples.
inline std::vector<std::uint8_t> Wav(int frames, std::uint16_t format = 1, bool withData = true) {
    std::vector<std::uint8_t> b;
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
    put32(0);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(format);
    put16(1);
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

}  // namespace Testing
