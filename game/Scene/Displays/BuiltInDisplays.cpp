#include "game/Scene/DisplayRegistry.h"

// Each entry is made beside its build, in a file of this folder.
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

void RegisterBuiltInDisplays(DisplayRegistry& registry) {
    registry.Register(Displays::ScorePopupsDisplay());
    registry.Register(Displays::ScoreDisplay());
    registry.Register(Displays::BestScoreDisplay());
    registry.Register(Displays::BestScoreBadgeDisplay());
    registry.Register(Displays::LevelNumberDisplay());
    registry.Register(Displays::LevelCreditsDisplay());
    registry.Register(Displays::LevelCreditsDoubledDisplay());
    registry.Register(Displays::CountdownDisplay());
    registry.Register(Displays::CountdownFillDisplay());
    registry.Register(Displays::PlatformMarkersDisplay());
    registry.Register(Displays::BallCounterDisplay());
    registry.Register(Displays::CongratulationDisplay());
    registry.Register(Displays::AimHintDisplay());
}
