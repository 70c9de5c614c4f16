/*
 * Turns view changes into camera moves. Init builds one stream that looks up a framing for each
 * change, drops repeats and passes the rest to MoveTo. MoveTo either writes the preset's pose
 * straight onto the camera or starts four tweens towards it, depending on whether Start has run.
 */
#include "game/Scene/CameraTool.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "rx/Observable.h"

std::unique_ptr<Engine::Component> CameraTool::Clone() const {
    // A copy frames nothing until its own Init ran (the base's copy subscribes to nothing).
    return std::make_unique<CameraTool>(_camera, _defaultPosition, _positions);
}

// Entries without a view are skipped. The result refers to a member of this tool, so it must not
// outlive the tool.
const CameraViewData& CameraTool::FramingFor(int viewId) const {
    for (const CameraViewData& entry : _positions)
        if (entry.view != nullptr && entry.view->ViewId() == viewId)
            return entry;
    return _defaultPosition;
}

void CameraTool::Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChanged) {
    if (!viewChanged)
        return;
    // StartWith comes before DistinctUntilChanged, so a first view that maps to the default
    // framing starts no second move. Equality includes the view pointer: two entries sharing a
    // preset but not a view still count as a change.
    SetObservable(
        Rx::AsObservable(viewChanged)
            .Select([this](const ViewManager::ViewChangeData& change) { return FramingFor(change.viewIn); })
            .StartWith(_defaultPosition)
            .DistinctUntilChanged()
            .Do([this](const CameraViewData& data) { MoveTo(data); }));
}

void CameraTool::MoveTo(const CameraViewData& data) {
    if (_camera == nullptr || data.preset == nullptr)
        return;
    Engine::GameObject& owner = _camera->GameObject();
    // A new framing takes over from the one still under way.
    Engine::Tweens::KillAll(owner);
    Engine::Transform& transform = _camera->Transform();
    const Engine::Transform& preset = data.preset->Transform();
    // The local position is copied as it stands, so it names the same place only if camera and
    // preset share a parent frame.
    if (!_started) {
        transform.SetLocalPosition(preset.LocalPosition());
        transform.SetRotation(preset.Rotation());
        _camera->SetFarClipPlane(data.preset->FarClipPlane());
        _camera->SetNearClipPlane(data.preset->NearClipPlane());
        return;
    }
    constexpr Engine::TweenClock clock = Engine::TweenClock::Unscaled;
    Engine::Tweens::LocalMove(transform, preset.LocalPosition(), data.duration)
        .SetEase(data.moveEase)
        .SetClock(clock);
    Engine::Tweens::Rotate(transform, preset.Rotation(), data.duration)
        .SetEase(data.rotationEase)
        .SetClock(clock);
    // The clip planes follow the move's ease and duration, so they arrive together with the
    // position.
    Engine::Tweens::FarClipPlane(*_camera, data.preset->FarClipPlane(), data.duration)
        .SetEase(data.moveEase)
        .SetClock(clock);
    Engine::Tweens::NearClipPlane(*_camera, data.preset->NearClipPlane(), data.duration)
        .SetEase(data.moveEase)
        .SetClock(clock);
}
