#pragma once

#include <cstdint>
#include <string>

namespace Common::LevelDesign {

// The identity of a level: which one it is in the player's progression and of which kind.
struct Level {
    // The member names are reported to analytics as text.
    enum class LatticeType : std::int32_t { normal = 0, daily_puzzle = 1, easy = 2, medium = 3, hard = 4 };

    std::int32_t seed = 0;             // level identifier ("level_id")
    std::int32_t levelIndex = 0;       // index in the progression, 0 = first level
    std::int32_t difficultyIndex = 0;  // reported as "difficulty_index"
    LatticeType latticeType = LatticeType::normal;

    // "seed: 3, levelIndex: 3, difficultyIndex: 3" (the kind is not printed).
    std::string ToString() const;

    friend bool operator==(const Level&, const Level&) = default;
};

// The member name of the kind: "normal", "daily_puzzle", "easy", "medium", "hard".
const char* ToString(Level::LatticeType type);

}  // namespace Common::LevelDesign
