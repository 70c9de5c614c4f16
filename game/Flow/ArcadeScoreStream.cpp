/*
 * Folds point changes and lost games into a running ScoreData that also carries the best score.
 * Points pending in _tmp enter as one grouped change through ValidateTmp.
 */
#include "game/Flow/ArcadeScoreStream.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "game/Flow/Fold.h"
#include "rx/Observable.h"

namespace {

ScoreData FoldScore(const ScoreData& previous, const std::pair<int, bool>& change) {
    const auto [points, grouped] = change;
    // Negative points mark a reset: the score returns to 0 and the best stays.
    if (points < 0)
        return ScoreData(0, previous.Best(), 0, false);
    const int current = previous.Current() + points;
    int best = previous.Best();
    if (current > best) {
        // Stored as soon as it is beaten: best 100, score 95 and 10 points store 105.
        Common::PlayerPrefsStream::GetInstance().SetIntValue(ArcadeScoreStream::BestScore, current);
        best = current;
    }
    return ScoreData(current, best, points, grouped);
}

}  // namespace

void ArcadeScoreStream::ValidateTmp() {
    if (_tmp <= 0)
        return;
    // Cleared before sending, so a listener that calls back in here cannot send the same points
    // twice.
    const int points = std::exchange(_tmp, 0);
    _score.OnNext({points, true});
}

void ArcadeScoreStream::Init(std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEndedStream) {
    const ScoreData initial(0, Common::PlayerPrefsStream::GetInstance().GetIntValue(BestScore, 0), 0, false);
    auto resets =
        Rx::AsObservable(endGameFlowEndedStream)
            .Where([](EndGameFlowEndedResult result) { return result == EndGameFlowEndedResult::Lost; })
            .Select([](EndGameFlowEndedResult) { return std::pair<int, bool>(-1, false); });
    // Listeners first get score 0 with the stored best, before any change.
    SetObservable(::Fold(_score.AsObservable().Merge(resets), initial, FoldScore).StartWith(initial));
}
