#pragma once

#include "engine/core/Result.h"
#include "game/Bot/BotSession.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A recorded run: which platform, the bot's seed, the ball budget, the screen the gestures were
// made on, and every released gesture with its frame. Replaying it in a fresh session gives the
// same events.
struct ReplayFile {
    static constexpr int CurrentVersion = 1;

    std::string platform;  // catalogue name, e.g. "towers/towers-1"
    std::uint64_t seed = 0;
    int balls = 0;
    bool mirrored = false;         // played on the platform's mirror image, as the catalogue serves it
    glm::ivec2 screen{720, 1280};  // pixels
    std::vector<ShotRecord> shots;

    std::string ToJson() const;
    static Engine::Result<ReplayFile> FromText(std::string_view text, std::string_view source);
    static Engine::Result<ReplayFile> FromFile(const std::filesystem::path& file);
    // Written whole to a temporary file, then renamed over `file`.
    bool Save(const std::filesystem::path& file) const;
};
