/*
 * Switches between views by turning their cameras, canvases and raycasters on and off. The
 * GoToView overloads reduce an id, behaviour or reason to a canvas and a text, and the last one
 * does the work: capture the old view, hide all views, show the target, call both behaviours, then
 * notify the stream. A capture spans frames: TakeScreenCapture begins it, the render fills the
 * texture, and Update finishes it on a later frame. _currentView decides which view gets input and
 * whether a captured camera stays on.
 */
#include "framework/ViewManager/ViewManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/backend/IRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/Android/INativeBackClickEnableStream.h"
#include "framework/ViewManager/IVIewStreamWrapper.h"
#include "framework/ViewManager/ViewBehaviour.h"

#include <utility>

namespace ViewManager {

ViewManager::ViewManager(ViewList views, int startupView)
    : _views(std::move(views)), _startupView(startupView) {}

ViewManager::ViewManager(const std::vector<View>& views, int startupView) : _startupView(startupView) {
    for (std::size_t i = 0; i < views.size(); ++i)
        _views.emplace(static_cast<int>(i), views[i]);
}

// A copy carries what is authored: the views and the startup view.
ViewManager::ViewManager(const ViewManager& other)
    : Engine::Component(other), _views(other._views), _startupView(other._startupView) {}

ViewManager::~ViewManager() = default;

std::unique_ptr<Engine::Component> ViewManager::Clone() const {
    return std::make_unique<ViewManager>(*this);
}

// The copied views still point at the source's canvases, cameras and behaviours. Without the
// remap, the clone would switch the original's objects.
void ViewManager::OnCloned(const Engine::CloneMap& map) {
    for (auto& [id, view] : _views) {
        view.canvas = map.Remap(view.canvas);
        view.camera = map.Remap(view.camera);
        view.behaviour = map.Remap(view.behaviour);
    }
}

void ViewManager::Init(Di::Optional<IVIewStreamWrapper> viewStreamWrapper,
                       Di::Optional<Android::INativeBackClickEnableStream> nativeBackClickEnableStream,
                       Di::Optional<Engine::IRenderBackend> renderBackend) {
    _viewStreamWrapper = viewStreamWrapper.Get();
    _nativeBackClickEnableStream = nativeBackClickEnableStream.Get();
    // The capture gets a raw pointer, so _renderBackend keeps the backend alive. When none is
    // injected, one set earlier through SetRenderBackend stays in use.
    if (renderBackend) {
        _renderBackend = renderBackend.Get();
        _screenCapture.SetBackend(_renderBackend.get());
    }
}

void ViewManager::Awake() {
    for (const auto& [id, view] : _views) {
        if (view.canvas != nullptr)
            view.canvas->SetEnabled(true);
        // A view shown by id must be able to ask for itself even when nothing injected it.
        if (view.behaviour != nullptr && view.behaviour->_viewManager == nullptr)
            view.behaviour->_viewManager = this;
    }
}

// Unless a switch came earlier, _currentView is still 0 here, so view 0 counts as the view left;
// with startup view 0 the change is reported as 0 to 0.
void ViewManager::Start() {
    GoToView(_startupView, Action::Ignore, false, true);
}

// The capture's camera drew into the texture in the previous frame's render: back to the screen.
void ViewManager::Update() {
    // With a pending frame of 10, frame 10 leaves the capture alone and frame 11 finishes it;
    // finishing within frame 10 could come before the camera has drawn.
    if (_screenCapture.IsPending() && Engine::Time::FrameCount() > _screenCapture.PendingFrame())
        FinishCapture();
}

// Unlike FinishCapture, this leaves the returned camera's enabled state untouched.
void ViewManager::OnDestroy() {
    _screenCapture.Finish();
}

void ViewManager::GoToView(int idx, bool captureOldView, bool removeUncaptured) {
    GoToView(idx, std::string(), captureOldView, removeUncaptured);
}

void ViewManager::GoToView(int idx, Action dataAction, bool captureOldView, bool removeUncaptured) {
    GoToView(idx, std::string(ToString(dataAction)), captureOldView, removeUncaptured);
}

void ViewManager::GoToView(int idx, const std::string& dataAction, bool captureOldView,
                           bool removeUncaptured) {
    GoToView(GetView(idx).canvas, dataAction, captureOldView, removeUncaptured);
}

void ViewManager::GoToView(int idx, const char* dataAction, bool captureOldView, bool removeUncaptured) {
    // A null text becomes the empty reason, because std::string must not be built from a null
    // pointer.
    GoToView(idx, std::string(dataAction != nullptr ? dataAction : ""), captureOldView, removeUncaptured);
}

void ViewManager::GoToView(const Engine::UI::Canvas* canvas, Action dataAction, bool captureOldView,
                           bool removeUncaptured) {
    GoToView(canvas, std::string(ToString(dataAction)), captureOldView, removeUncaptured);
}

void ViewManager::GoToView(const ViewBehaviour* behaviour, Action dataAction, bool captureOldView,
                           bool removeUncaptured) {
    // An unknown or null behaviour gives index -1, then an empty View with a null canvas, which
    // ends in the warning of the last overload.
    GoToView(GetView(GetViewIndex(behaviour)).canvas, dataAction, captureOldView, removeUncaptured);
}

void ViewManager::GoToView(const Engine::UI::Canvas* canvas, const std::string& dataAction,
                           bool captureOldView, bool removeUncaptured) {
    const int viewOut = _currentView;
    // A copy, because ShowView still needs the old view after _currentView has changed.
    const View old = GetView(viewOut);

    if (captureOldView)
        TakeScreenCapture(viewOut, removeUncaptured);

    // All views are hidden before one is shown, so a camera or canvas that two views share ends up
    // on. A canvas that no view has leaves _currentView unchanged, and the old view is shown
    // again. If several views have the canvas, the highest id wins, since the map is walked in id
    // order.
    for (const auto& [id, view] : _views) {
        SetShown(view, false);
        if (canvas != nullptr && view.canvas == canvas)
            _currentView = id;
    }
    if (canvas == nullptr)
        Engine::Log::WarningFormat("GoToView: no such view, {0} stays shown", _currentView);
    const View shown = GetView(_currentView);
    SetShown(shown, true);
    // The capture's camera still has to draw its picture in this frame's render.
    if (Engine::Camera* capturing = _screenCapture.PendingCamera())
        capturing->SetEnabled(true);

    // The old view is told before the new one, and both calls are made even when old and shown are
    // the same view.
    if (old.behaviour != nullptr)
        old.behaviour->HideView(shown, *this);
    if (shown.behaviour != nullptr)
        shown.behaviour->ShowView(old, *this);

    // Notified last, after the cameras, canvases and input have been switched and both behaviours
    // called.
    if (_viewStreamWrapper)
        _viewStreamWrapper->NotifyViewChanged(_currentView, viewOut, dataAction);
}

void ViewManager::AskShowView(int idx, Action dataAction) {
    if (ViewBehaviour* behaviour = GetView(idx).behaviour) {
        behaviour->AskShowView(dataAction);
        return;
    }
    Engine::Log::Warning("AskForView need a behaviour, calling fallback");
    GoToView(idx, dataAction, true, true);
}

View ViewManager::GetView(int id) const {
    auto it = _views.find(id);
    return it != _views.end() ? it->second : View{};
}

int ViewManager::GetViewIndex(const ViewBehaviour* behaviour) const {
    if (behaviour == nullptr)
        return -1;
    for (const auto& [id, view] : _views) {
        if (view.behaviour == behaviour)
            return id;
    }
    return -1;
}

void ViewManager::TakeScreenCapture(int viewIdx) {
    TakeScreenCapture(viewIdx, true);
}

void ViewManager::TakeScreenCapture(int viewIdx, bool removeUncaptured) {
    // An earlier capture still pending is finished first, so that its camera is put back in order.
    // The old texture is released before the camera check, so a view without a camera does not
    // leave an outdated picture behind.
    FinishCapture();
    _screenCapture.Release();
    Engine::Camera* camera = GetView(viewIdx).camera;
    if (camera == nullptr)
        return;
    // The camera may be off if that view is hidden, and it has to be on to draw into the texture.
    if (_screenCapture.Begin(*camera, removeUncaptured))
        camera->SetEnabled(true);
}

void ViewManager::FinishCapture() {
    // After a switch from view 0 to view 2, view 0's camera goes off here, unless view 2 uses the
    // same camera, which then stays on.
    if (Engine::Camera* camera = _screenCapture.Finish())
        camera->SetEnabled(GetView(_currentView).camera == camera);
}

void ViewManager::SetRaycastEnabled(bool raycastEnabled) {
    // Unblocking gives input back to the shown view only: a hidden view must never take clicks.
    for (const auto& [id, view] : _views)
        SetInputEnabled(view, raycastEnabled && id == _currentView);
    if (_nativeBackClickEnableStream)
        _nativeBackClickEnableStream->OnNext(raycastEnabled);
}

void ViewManager::DrawCapture(Engine::IQuadBatch& quads) const {
    if (ViewBehaviour* behaviour = GetView(_currentView).behaviour)
        behaviour->DrawCapture(quads);
}

void ViewManager::SetShown(const View& view, bool shown) {
    if (view.camera != nullptr)
        view.camera->SetEnabled(shown);
    if (view.canvas != nullptr)
        view.canvas->SetEnabled(shown);
    SetInputEnabled(view, shown);
}

// A view's input: its behaviour's raycasters, or without a behaviour its canvas's raycaster.
void ViewManager::SetInputEnabled(const View& view, bool enabled) {
    // A behaviour's raycaster list replaces the canvas's raycaster even when the list is empty:
    // the return below leaves the canvas alone.
    if (view.behaviour != nullptr) {
        for (Engine::UI::GraphicRaycaster* raycaster : view.behaviour->Raycasters()) {
            if (raycaster != nullptr)
                raycaster->SetEnabled(enabled);
        }
        return;
    }
    if (view.canvas == nullptr)
        return;
    if (auto* raycaster = view.canvas->GetComponent<Engine::UI::GraphicRaycaster>())
        raycaster->SetEnabled(enabled);
}

}  // namespace ViewManager
