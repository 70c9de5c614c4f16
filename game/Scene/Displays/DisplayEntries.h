#pragma once

#include "game/Scene/DisplayRegistry.h"

// The built-in displays, each made beside its build in a file of this folder.
namespace Displays {
DisplayEntry ScorePopupsDisplay();
DisplayEntry ScoreDisplay();
DisplayEntry BestScoreDisplay();
DisplayEntry BestScoreBadgeDisplay();
DisplayEntry LevelNumberDisplay();
DisplayEntry LevelCreditsDisplay();
DisplayEntry LevelCreditsDoubledDisplay();
DisplayEntry CountdownDisplay();
DisplayEntry CountdownFillDisplay();
DisplayEntry PlatformMarkersDisplay();
DisplayEntry BallCounterDisplay();
DisplayEntry CongratulationDisplay();
DisplayEntry AimHintDisplay();
}  // namespace Displays
