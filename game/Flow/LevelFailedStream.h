/*
 * Joins the two sides of a lost level: the runtime calls Failed through the wrapper interface, and
 * a subject carries the signal to the observable built in Init, which subscribers receive as level
 * data.
 */
#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "game/Flow/ILevelFailedStream.h"
#include "game/Flow/Interfaces/ILevelFailedWrapper.h"
#include "rx/Subject.h"

#include <memory>

// The current level when the runtime reports that its balls ran out.
class LevelFailedStream : public Common::Rx::SimpleStream<Common::LevelDesign::LevelStartData>,
                          public Common::LevelDesign::ILevelFailedStream,
                          public ILevelFailedWrapper {
public:
    using Common::Rx::SimpleStream<Common::LevelDesign::LevelStartData>::Subscribe;

    void Failed() override { _subject.OnNext(Rx::Unit{}); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream);

    // Carries only the moment of the failure; Init adds the level.
    const Rx::Subject<Rx::Unit> _subject;
};
