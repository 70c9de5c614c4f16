#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "game/Flow/ILevelBeginStream.h"

#include <memory>

// The current level each time the game board is shown, except when coming back to it from the
// shop, a popup or a rewarded video. Each such arrival is one try (LevelTriesController counts
// them).
class LevelBeginStream : public Common::Rx::SharedStream<Common::LevelDesign::LevelStartData>,
                         public Common::LevelDesign::ILevelBeginStream {
public:
    using Common::Rx::SharedStream<Common::LevelDesign::LevelStartData>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream,
              std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream);
};
