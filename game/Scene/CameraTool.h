#pragma once

#include "engine/anim/Ease.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/ViewManager/IViewChangedStream.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
}
namespace ViewManager {
class ViewBehaviour;
}

// One view's framing for CameraTool: its preset, a camera object of the scene that is never drawn,
// whose local position, world rotation and clip planes are the framing, reached in `duration`.
// Two values are equal when every field is.
struct CameraViewData {
    const ViewManager::ViewBehaviour* view = nullptr;
    const Engine::Camera* preset = nullptr;
    float duration = 0.0f;  // s
    Engine::Ease moveEase = Engine::Ease::InOutQuad;
    Engine::Ease rotationEase = Engine::Ease::InOutQuad;

    bool operator==(const CameraViewData&) const = default;
};

// Moves the game camera to a preset framing for each view: the board, the end-of-game screens
// and the menus each look at the scene from their own place. It starts at the default framing;
// each view change goes to the first entry for the view shown, or back to the default one, and
// a framing equal to the current one starts nothing. The moves are presentation: they run on
// unscaled time, so they go on while the pause stops the game's. A framing asked for before the
// scene's first frame is taken at once: the first frame shown already has it.
class CameraTool : public Common::Rx::ObservableBehaviour<CameraViewData> {
public:
    using CameraViewData = ::CameraViewData;

    CameraTool(Engine::Camera* camera, CameraViewData defaultPosition, std::vector<CameraViewData> positions)
        : _camera(camera), _defaultPosition(defaultPosition), _positions(std::move(positions)) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    void Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChanged);

    // The entry for the view with this id: the first of the positions, else the default one.
    const CameraViewData& FramingFor(int viewId) const;

protected:
    void Start() override { _started = true; }

private:
    void MoveTo(const CameraViewData& data);

    Engine::Camera* _camera = nullptr;
    CameraViewData _defaultPosition;
    std::vector<CameraViewData> _positions;
    bool _started = false;
};
