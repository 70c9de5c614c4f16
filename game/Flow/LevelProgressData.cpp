/*
 * Formats the level record and the three progress values as one line of name and value pairs.
 */
#include "game/Flow/LevelProgressData.h"

#include <fmt/format.h>

std::string LevelProgressData::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "levelStartData", levelStartData.ToString(),
                       "nbPlatform", nbPlatform, "currentPlatform", currentPlatform, "progress", progress);
}
