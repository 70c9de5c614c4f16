#include "game/Scene/DisplayRegistry.h"

// Each entry is defined beside its build, in a file of this folder.
namespace Displays {
extern const DisplayEntry Score, BestScore, BestScoreBadge, ScorePopups, LevelNumber, LevelCredits,
    LevelCreditsDoubled, Countdown, CountdownFill, PlatformMarkers, BallCounter, Congratulation, AimHint;
}

void RegisterBuiltInDisplays(DisplayRegistry& registry) {
    registry.Register(Displays::ScorePopups);
    registry.Register(Displays::Score);
    registry.Register(Displays::BestScore);
    registry.Register(Displays::BestScoreBadge);
    registry.Register(Displays::LevelNumber);
    registry.Register(Displays::LevelCredits);
    registry.Register(Displays::LevelCreditsDoubled);
    registry.Register(Displays::Countdown);
    registry.Register(Displays::CountdownFill);
    registry.Register(Displays::PlatformMarkers);
    registry.Register(Displays::BallCounter);
    registry.Register(Displays::Congratulation);
    registry.Register(Displays::AimHint);
}
