#pragma once

#include "game/Flow/ScoreData.h"
#include "rx/IObservable.h"

// The arcade score, and where the level runtime sends points. Points of removed objects are
// summed with ScoreTmp and published once per frame by ValidateTmp; Score adds a bonus at once.
class IArcadeScoreStream : public virtual Rx::IObservable<ScoreData> {
public:
    virtual void Score(int value) = 0;
    virtual void ScoreTmp(int value) = 0;
    virtual void ValidateTmp() = 0;
};
