/*
 * Runs one view's side of a switch. AskShowView passes the request and the capture choice to the
 * manager, which later calls ShowView to start the cross-fade and refresh the texts. The fade
 * lives in _fadeStart: while it is set, Update recolours the capture image through ApplyFade,
 * which clears it at the end. DrawCapture then paints _shownCapture with the image's current
 * colour and rectangle.
 */
#include "framework/ViewManager/ViewBehaviour.h"

#include "engine/anim/Animation.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ViewManager/ILocalizedText.h"
#include "framework/ViewManager/ViewManager.h"

#include <algorithm>

namespace ViewManager {

ViewBehaviour::ViewBehaviour(ViewBehaviourSettings settings) : _settings(std::move(settings)) {}

// A copy carries the authored settings only: the manager, the fade and the destroy signal are
// the original's own.
ViewBehaviour::ViewBehaviour(const ViewBehaviour& other)
    : Engine::Component(other), _settings(other._settings) {}

ViewBehaviour::~ViewBehaviour() = default;

std::unique_ptr<Engine::Component> ViewBehaviour::Clone() const {
    return std::make_unique<ViewBehaviour>(*this);
}

void ViewBehaviour::OnCloned(const Engine::CloneMap& map) {
    for (auto*& text : _settings.toLocalizeOnShow) {
        // Remap takes components, so the text is cast across to one and back; an entry that is
        // null or not a component stays as it is.
        if (auto* component = dynamic_cast<Engine::Component*>(text))
            text = dynamic_cast<ILocalizedText*>(map.Remap(component));
    }
    for (auto*& raycaster : _settings.raycasters)
        raycaster = map.Remap(raycaster);
    _settings.capture = map.Remap(_settings.capture);
    _settings.captureAnimation = map.Remap(_settings.captureAnimation);
}

void ViewBehaviour::Init(std::shared_ptr<ViewManager> viewManager) {
    // Only a raw pointer is kept, so the view does not prolong the manager's life.
    _viewManager = viewManager.get();
}

int ViewBehaviour::ViewId() const {
    return _viewManager ? _viewManager->GetViewIndex(this) : -1;
}

void ViewBehaviour::AskShowView(Action action) {
    if (!_viewManager) {
        Engine::Log::WarningFormat("{0} on {1} has no view manager: it cannot be shown", TypeName(),
                                   GameObject().Name());
        return;
    }
    // Going Back with noNewCaptureOnBack set gives false; any other action captures whenever there
    // is a capture image.
    const bool captureOldView = HasCapture() && !(action == Action::Back && _settings.noNewCaptureOnBack);
    _viewManager->GoToView(this, action, captureOldView, _settings.filterUncaptured);
}

void ViewBehaviour::ShowView(const View& viewFrom, ViewManager& manager) {
    (void)viewFrom;
    CrossFadeFromCapture(manager);
    for (ILocalizedText* text : _settings.toLocalizeOnShow) {
        if (text != nullptr)
            text->Localize(true);
    }
}

void ViewBehaviour::HideView(const View& viewTo, ViewManager& manager) {
    (void)viewTo, (void)manager;
}

void ViewBehaviour::CrossFadeFromCapture(ViewManager& manager) {
    Engine::UI::Image* image = _settings.capture;
    if (image == nullptr)
        return;
    if (_settings.captureAnimation != nullptr) {
        _shownCapture = manager.GetPreviousRenderedTexture();
        // The image's own quad is hidden only if there is a texture to draw in its place; the
        // animation plays either way.
        image->SetCulled(_shownCapture.has_value());
        // Stops Update from continuing an earlier fade over the animation.
        _fadeStart.reset();
        _settings.captureAnimation->Rewind();
        _settings.captureAnimation->Play();
        return;
    }
    const std::optional<Engine::TextureHandle> capture = manager.GetPreviousRenderedTexture();
    if (!capture)
        return;
    _shownCapture = capture;
    // The capture is drawn in the image's place (DrawCapture); the image's own plain quad would
    // only wash it out.
    image->SetCulled(true);
    image->SetColor(Engine::Color::White());
    _fadeStart = Engine::Time::UnscaledTime();
    // Applied at once, so a fade without duration reaches its target colour within this call.
    ApplyFade();
}

void ViewBehaviour::Update() {
    if (_fadeStart)
        ApplyFade();
}

// White to the target colour, alpha included, over the duration in unscaled time.
void ViewBehaviour::ApplyFade() {
    Engine::UI::Image* image = _settings.capture;
    // The image can be destroyed while a fade runs; clearing the start time ends the fade.
    if (image == nullptr || image->IsDestroyed()) {
        _fadeStart.reset();
        return;
    }
    const double elapsed = Engine::Time::UnscaledTime() - *_fadeStart;
    // With a duration of 2 s, 0.5 s after the start gives t = 0.25. A duration of zero or less
    // gives 1, which also avoids the division.
    const float t = _settings.duration > 0.0f ? static_cast<float>(elapsed / _settings.duration) : 1.0f;
    image->SetColor(Engine::Color::Lerp(Engine::Color::White(), _settings.colorTo, t));
    if (t >= 1.0f)
        _fadeStart.reset();
}

void ViewBehaviour::DrawCapture(Engine::IQuadBatch& quads) const {
    Engine::UI::Image* image = _settings.capture;
    // Culling does not matter here: the image is culled on purpose while its capture is drawn.
    if (!_shownCapture || image == nullptr || !image->IsActiveAndEnabled())
        return;
    Engine::UI::RectTransform* rect = image->GetRectTransform();
    Engine::UI::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr || !canvas->IsActiveAndEnabled())
        return;
    const Engine::Color color = image->DrawColor();
    if (color.a <= 0.0f)
        return;
    const auto corners = rect->CanvasCorners();  // lower-left, upper-left, upper-right, lower-right
    // The quad takes the corners in the order 0, 3, 2, 1, so it runs lower-left, lower-right,
    // upper-right, upper-left, with the texture coordinates following the same path.
    auto vertex = [&](const glm::vec2& corner, glm::vec2 uv) {
        return Engine::QuadVertex{canvas->CanvasToScreen(corner), uv, color};
    };
    // A render texture's first row is the bottom of the picture.
    const Engine::QuadVertex quad[4] = {vertex(corners[0], {0.0f, 0.0f}), vertex(corners[3], {1.0f, 0.0f}),
                                        vertex(corners[2], {1.0f, 1.0f}), vertex(corners[1], {0.0f, 1.0f})};
    quads.DrawQuad(quad, *_shownCapture);
}

void ViewBehaviour::OnDestroy() {
    // The value must precede completion, since a completed subject passes nothing on.
    _destroyed.OnNext(::Rx::Unit{});
    _destroyed.OnCompleted();
}

}  // namespace ViewManager
