#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"

#include <memory>

// One place of the level's progress bar: shown while the level has a platform `index`, the
// places of the shown platforms centred in a row `spacing` units apart. The markers of the
// platform (done, being played, to come) sit below it.
class PlatformMarkerSlot : public Common::Rx::ObservableBehaviour<LevelProgressData> {
public:
    PlatformMarkerSlot(int index, float spacing) : _index(index), _spacing(spacing) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    // Horizontal offset of place `index` among `count` (reference units).
    static float OffsetOf(int index, int count, float spacing);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ILevelProgressStream> levelProgressStream);

    int _index = 0;
    float _spacing = 0.0f;  // reference units between two places' centres
};
