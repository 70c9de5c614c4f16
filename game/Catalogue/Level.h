#pragma once

#include <cstdint>
#include <string>

namespace Common::LevelDesign {

// The identity of one level: which level of the player's progression it is and of what kind.
// The level flow sets seed, levelIndex and difficultyIndex to the same number.
struct Level {
    // Analytics receives the member names as text, so they are part of the game's output.
    enum class LatticeType : std::int32_t {
        normal = 0,
        daily_puzzle = 1,
        easy = 2,
        medium = 3,
        hard = 4,  // started from the debug console; platforms in catalogue order
    };

    std::int32_t seed = 0;             // level identifier ("level_id")
    std::int32_t levelIndex = 0;       // 0 = first level
    std::int32_t difficultyIndex = 0;  // "difficulty_index"
    LatticeType latticeType = LatticeType::normal;

    // "seed: 3, levelIndex: 3, difficultyIndex: 3" (the kind is not printed).
    std::string ToString() const;

    friend bool operator==(const Level&, const Level&) = default;
};

const char* ToString(Level::LatticeType latticeType);

}  // namespace Common::LevelDesign
