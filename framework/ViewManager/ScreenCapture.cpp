/*
 * Lends a camera to a texture and gives it back. Begin stores the camera and its mask in _pending,
 * which Finish uses to undo the redirection. GetTexture depends on _hasCapture alone, so it
 * answers even while the capture is pending.
 */
#include "framework/ViewManager/ScreenCapture.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/backend/IRenderBackend.h"

namespace ViewManager {

bool ScreenCapture::Begin(Engine::Camera& camera, bool removeUncaptured) {
    // Must come before the mask is saved: a second Begin on the same camera would otherwise record
    // the reduced mask as the original.
    Finish();
    _hasCapture = false;
    if (_backend == nullptr)
        return false;
    const glm::ivec2 size(Engine::Screen::Width(), Engine::Screen::Height());
    if (!_texture || _textureSize != size) {
        // A failed creation leaves the old texture and size untouched, with no capture reported.
        const Engine::TextureHandle texture = _backend->CreateRenderTexture(size.x, size.y);
        if (texture.id == 0)
            return false;
        _texture = texture;
        _textureSize = size;
    }
    _pending = Pending{&camera, camera.CullingMask(), Engine::Time::FrameCount()};
    if (removeUncaptured)
        camera.SetCullingMask(camera.CullingMask() & ~Engine::LayerMask::FromLayer(UncapturedLayer));
    _backend->SetCameraTarget(camera, *_texture);
    _hasCapture = true;
    return true;
}

Engine::Camera* ScreenCapture::Finish() {
    if (!_pending)
        return nullptr;
    const Pending pending = *_pending;
    _pending.reset();
    pending.camera->SetCullingMask(pending.cullingMask);
    if (_backend != nullptr)
        _backend->SetCameraTarget(*pending.camera, std::nullopt);
    return pending.camera;
}

std::optional<Engine::TextureHandle> ScreenCapture::GetTexture() const {
    if (!_hasCapture)
        return std::nullopt;
    return _texture;
}

}  // namespace ViewManager
