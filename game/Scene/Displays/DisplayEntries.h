#pragma once

#include "game/Scene/DisplayRegistry.h"

// The built-in displays, each made beside its build in a file of this folder.
namespace Displays {
// The credit balance's count-up after a gain, and the authored clip of its pop as the coins land.
inline constexpr float CreditCountUpSeconds = 0.8f;
inline constexpr const char* CreditArrivalClip = "CreditArrival";
DisplayEntry CreditsDisplay();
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
