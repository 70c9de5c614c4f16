#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/IUserProgressStream.h"
#include "game/Flow/ILevelCompleteStream.h"
#include "game/Flow/Interfaces/ILevelCompleteWrapper.h"
#include "rx/Subject.h"

#include <memory>

// The current level, carrying the points it earned, when the runtime reports it won. A won normal level
// advances the user's progression, resets the try counter and the hints used on it; a debug level changes
// nothing.
class LevelCompleteStream : public Common::Rx::SharedStream<Common::LevelDesign::LevelStartData>,
                            public Common::LevelDesign::ILevelCompleteStream,
                            public ILevelCompleteWrapper {
public:
    using Common::Rx::SharedStream<Common::LevelDesign::LevelStartData>::Subscribe;

    using ILevelCompleteWrapper::Complete;
    void Complete(std::int32_t levelScore) override { _subject.OnNext(levelScore); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
              std::shared_ptr<Common::User::IUserProgressStream> userProgressStream,
              std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream);

    const Rx::Subject<std::int32_t> _subject;
};
