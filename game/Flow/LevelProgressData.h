#pragma once

#include "framework/Common/LevelDesign/LevelStartData.h"

#include <string>

// Where the player is in the level.
struct LevelProgressData {
    Common::LevelDesign::LevelStartData levelStartData;
    int nbPlatform = 0;       // regular platforms of the level (the bonus one is not counted)
    int currentPlatform = 0;  // from 0; equals nbPlatform while the bonus platform is played
    float progress = 0.0f;    // cleared share of the current platform, 0 to 1

    // "levelStartData: <record>, nbPlatform: 3, currentPlatform: 1, progress: 0.5".
    std::string ToString() const;

    friend bool operator==(const LevelProgressData&, const LevelProgressData&) = default;
};
