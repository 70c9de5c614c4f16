#pragma once

#include "engine/core/LayerMask.h"
#include "engine/render/backend/QuadBatch.h"

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

namespace Engine {
class Camera;
class IRenderBackend;
}  // namespace Engine

namespace ViewManager {

// The picture of a view's camera in a render texture of the screen's size, for the cross-fade
// of the next view.
//
// The backend draws cameras only in the frame's render pass, so a capture is a one-frame
// redirection: Begin() points the camera at the texture (without layer UncapturedLayer when
// asked) and the camera draws there in this frame's render; Finish(), on a later frame, sends it
// back to the screen and restores its culling mask. The caller keeps the camera enabled until
// then. One texture is kept and drawn over again, made anew only when the screen size changes
// (the backend offers no way to release one).
class ScreenCapture {
public:
    static constexpr int UncapturedLayer = 8;

    void SetBackend(Engine::IRenderBackend* backend) { _backend = backend; }
    Engine::IRenderBackend* Backend() const { return _backend; }

    // Finishes any pending capture first. False (and no texture) without a backend.
    bool Begin(Engine::Camera& camera, bool removeUncaptured);
    // Ends the pending capture; returns its camera (null when none was pending).
    Engine::Camera* Finish();
    // Drops the current texture: GetTexture() is empty until the next capture.
    void Release() { _hasCapture = false; }

    bool IsPending() const { return _pending.has_value(); }
    Engine::Camera* PendingCamera() const { return _pending ? _pending->camera : nullptr; }
    // The frame in which the pending capture began.
    std::int64_t PendingFrame() const { return _pending ? _pending->frame : -1; }
    // The last capture's texture.
    std::optional<Engine::TextureHandle> GetTexture() const;

private:
    struct Pending {
        Engine::Camera* camera = nullptr;
        Engine::LayerMask cullingMask;  // as it was before the capture
        std::int64_t frame = 0;
    };

    Engine::IRenderBackend* _backend = nullptr;
    std::optional<Engine::TextureHandle> _texture;
    glm::ivec2 _textureSize{0};
    bool _hasCapture = false;
    std::optional<Pending> _pending;
};

}  // namespace ViewManager
