#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "game/Catalogue/LevelPools.h"
#include "game/Flow/ILevelSpawner.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"
#include "rx/Subject.h"

#include <functional>
#include <memory>

// The platforms of the level and how far the player is in it. Each initialised level gets its
// platforms from the catalogue and is loaded into the level runtime here, once, when the stream
// is connected (its first subscriber); the runtime then reports each spawned platform and the
// cleared share of the current one.
//
// The platform array is made anew only when the remote game configuration really changes and is
// reused from level to level otherwise, so that the catalogue can keep a level's platforms out of
// the next one.
class LevelProgressStream : public Common::Rx::RepeatableStream<LevelProgressData>,
                            public ILevelProgressStream {
public:
    using Update = std::function<LevelProgressData(const LevelProgressData&)>;

    using Common::Rx::RepeatableStream<LevelProgressData>::Subscribe;

    void Start(int current) override;
    void Progress(float percent) override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ILevelSpawner> spawner, std::shared_ptr<LevelPools> levelPools,
              std::shared_ptr<IRemoteConfigStream> remoteConfigStream,
              std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream);

    const Rx::Subject<Update> _onStart;
    const Rx::Subject<Update> _onProgress;
};
