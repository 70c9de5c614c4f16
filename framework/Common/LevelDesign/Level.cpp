/*
 * Gives a level's identity as text: its three numbers in one line, or its kind as a fixed name.
 */
#include "framework/Common/LevelDesign/Level.h"

#include <fmt/format.h>

namespace Common::LevelDesign {

std::string Level::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}", "seed", seed, "levelIndex", levelIndex,
                       "difficultyIndex", difficultyIndex);
}

const char* ToString(Level::LatticeType type) {
    switch (type) {
        case Level::LatticeType::normal:
            return "normal";
        case Level::LatticeType::daily_puzzle:
            return "daily_puzzle";
        case Level::LatticeType::easy:
            return "easy";
        case Level::LatticeType::medium:
            return "medium";
        case Level::LatticeType::hard:
            return "hard";
    }
    // Reached only by a value outside the enumerators, such as one cast from another integer.
    return "unknown";
}

}  // namespace Common::LevelDesign
