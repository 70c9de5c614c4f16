#pragma once

#include "di/Access.h"
#include "engine/core/Component.h"
#include "framework/Common/LevelDesign/ILevelBeginStream.h"
#include "rx/Disposable.h"

#include <memory>

namespace Engine::UI {
class CanvasGroup;
}
class EventLauncherController;

// The "tap and drag" hint of the board: it fades in as each level begins and out as soon as the
// player starts to aim, so it tells how to shoot without staying over the play.
class AimHint : public Engine::ComponentT<AimHint> {
public:
    static constexpr float FadeSeconds = 0.3f;  // s for a full fade in or out

    AimHint(EventLauncherController* launcher = nullptr, Engine::UI::CanvasGroup* group = nullptr)
        : _launcher(launcher), _group(group) {}

    bool Shown() const { return _shown; }

protected:
    void Awake() override;
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }
    void OnDestroy() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelBeginStream> levelBegin);

    EventLauncherController* _launcher = nullptr;
    Engine::UI::CanvasGroup* _group = nullptr;
    int _listener = -1;
    bool _shown = false;
    Rx::Disposable _subscription;
};
