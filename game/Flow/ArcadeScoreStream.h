#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "rx/Subject.h"

#include <memory>
#include <utility>

// The arcade score since the last lost game, with the best score of the device ("bst_scr"),
// written the moment it is beaten. Starts with (0, best, 0, false); a lost game resets it.
class ArcadeScoreStream : public Common::Rx::RepeatableStream<ScoreData>, public IArcadeScoreStream {
public:
    static constexpr const char* BestScore = "bst_scr";

    using Common::Rx::RepeatableStream<ScoreData>::Subscribe;

    void Score(int value) override { _score.OnNext({value, false}); }
    void ScoreTmp(int value) override { _tmp += value; }
    void ValidateTmp() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEndedStream);

    // (points, grouped); negative points reset the score.
    const Rx::Subject<std::pair<int, bool>> _score;
    int _tmp = 0;
};
