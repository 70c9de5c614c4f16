/*
 * Fills the given registry with one entry per call. Each factory only returns a name and a build
 * function, so no scene object is made here; a display left out of this list is absent from the
 * registry that BuiltInDisplays() returns.
 */
#include "game/Scene/Displays/DisplayEntries.h"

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
    registry.Register(Displays::CreditsDisplay());
}
