#pragma once

#include "di/Access.h"
#include "engine/core/Transform.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"

#include <cstdint>
#include <memory>

// One platform marker of the level's progress bar: a done platform, the one being played (with
// its fill), or one still to come; the marker shows only while its platform is in that state.
class LevelProgressBehaviour : public Common::Rx::ObservableBehaviour<LevelProgressData> {
public:
    enum class State : std::int32_t { Done = 0, Active = 1, Next = 2 };

    LevelProgressBehaviour(int platform, State shownIn, Engine::Transform* fill = nullptr)
        : index(platform), state(shownIn), progression(fill) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    // Whether a marker of `state` for platform `index` shows for `data`.
    static bool IsVisible(State state, int index, const LevelProgressData& data);

    int index = 0;  // the platform it stands for
    State state = State::Done;
    Engine::Transform* progression = nullptr;  // scaled to the share cleared (Active markers)

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ILevelProgressStream> levelProgressStream);
};
