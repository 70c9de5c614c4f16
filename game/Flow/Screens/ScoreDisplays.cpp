/*
 * Feeds score and credit values to number texts, to an object's visibility and to the "Score"
 * clip. Each behaviour builds its chain once and hands it to SetObservable; the two animation
 * controllers share FireScore.
 */
#include "game/Flow/Screens/ScoreDisplays.h"

#include "engine/core/GameObject.h"
#include "framework/Common/User/User.h"

#include <cmath>

namespace {

void FireScore(Engine::Animation* animator) {
    const Common::AnimationData clip{animator, ArcadeScoreAnimatorController::ScoreTrigger};
    // Rewinding first makes a clip still playing from the previous value start over.
    clip.Rewind();
    clip.Play();
}

}  // namespace

void ArcadeScoreBehaviour::Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream) {
    const bool useBest = _useBest;
    SetObservable(
        Rx::AsObservable(arcadeScoreStream)
            .Select([useBest](const ScoreData& score) { return useBest ? score.Best() : score.Current(); })
            .DistinctUntilChanged());
}

void ArcadeBestScoreActivationBehaviour::Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream) {
    SetObservable(Rx::AsObservable(arcadeScoreStream).Do([this](const ScoreData& score) {
        // Equality also holds while both scores are 0, so the object shows then too.
        GameObject().SetActive(score.Best() == score.Current());
    }));
}

void ArcadeScoreAnimatorController::Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream) {
    SetObservable(Rx::AsObservable(arcadeScoreStream).AsUnit().Do([this](Rx::Unit) { FireScore(animator); }));
}

// Rounds halves to the even neighbour: 5 times 1.5 is 7.5 with an odd floor of 7, giving 8, while
// 3 times 1.5 is 4.5 and gives 4. Using floor keeps the fraction from 0 up to 1 for negative
// products as well: -2.5 has floor -3, which is odd, so the result is -2.
int CreditsGainOnLevelBehaviour::Multiplied(int count, float multiplier) {
    const double exact = static_cast<double>(count) * static_cast<double>(multiplier);
    const double floor = std::floor(exact);
    const double fraction = exact - floor;
    double rounded = fraction > 0.5 ? floor + 1.0 : floor;
    if (fraction == 0.5)
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    return static_cast<int>(rounded);
}

void CreditsGainOnLevelBehaviour::Init(std::shared_ptr<ICreditsGainOnLevelStream> creditsGainOnLevelStream) {
    // The flag and the multiplier are read at each count, so a change to them shows only with the
    // next one.
    SetObservable(Rx::AsObservable(creditsGainOnLevelStream).Select([this](int count) {
        return useMultiplier ? Multiplied(count, multiplier) : count;
    }));
}

void CreditCountAnimatorController::Awake() {
    // The filter settings are copied here, so the chain keeps the values they had at Awake.
    const bool filter = _useFilterReason;
    const Common::User::CreditMovementReason reasons = _filterReason;
    SetObservable(Common::User::User::GetCreditMovement()
                      .Where([filter, reasons](const Common::User::CreditMovement& movement) {
                          return !filter || Common::User::HasReason(reasons, movement.reason);
                      })
                      .AsUnit()
                      .Do([this](Rx::Unit) { FireScore(animator); }));
}
