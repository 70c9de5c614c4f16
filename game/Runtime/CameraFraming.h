#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

// What a framing has to fit: the camera's orientation and field of view, and the screen with the
// part of it that notches and rounded corners leave visible.
struct FramingView {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};         // the camera's world rotation
    float fieldOfView = 60.0f;                          // degrees, vertical
    glm::vec2 screenSize{540.0f, 960.0f};               // pixels
    Engine::Rect safeArea{0.0f, 0.0f, 540.0f, 960.0f};  // pixels, bottom-left origin
    float margin = 0.03f;  // share of the safe area's width and height kept clear on each side
};

// The board's framing on every screen: the camera pivot sits where the platform's author put it,
// unless the waiting ball or a piece of the structure would then fall outside the safe area; then
// the pivot moves back along the view (and, when that is shorter, sideways or up) by the least
// that brings every point in. The camera keeps its rotation and its offset from the pivot, so the
// per-view camera presets still apply on top.
class CameraFraming : public Engine::ComponentT<CameraFraming> {
public:
    // `camera` is a child of this object (the pivot); on the board it sits at `boardOffset` from
    // the pivot with the local rotation `boardRotation`, whatever pose another view gave it.
    CameraFraming(Engine::Camera* camera, const glm::vec3& boardOffset, const glm::quat& boardRotation,
                  float margin = FramingView{}.margin)
        : _camera(camera), _boardOffset(boardOffset), _boardRotation(boardRotation), _margin(margin) {}

    // Where a camera of `view` placed at `authored` has to go so that every point projects inside
    // the safe area less the margin: `authored` itself when they all do, otherwise the position
    // nearest to it along the view that fits, shifted across the view by the least that helps.
    static glm::vec3 FitPosition(const glm::vec3& authored, const FramingView& view,
                                 std::span<const glm::vec3> points);
    // The corners of the world bounds of every mesh on `object` and its children.
    static void AppendMeshCorners(const Engine::GameObject& object, std::vector<glm::vec3>& out);

    // Puts the pivot at `authoredCenter` moved as FitPosition asks for these points (world space),
    // for the board pose with the camera's current field of view. The points are kept: a later change of the
    // screen or of its safe area frames them again.
    void Frame(const glm::vec3& authoredCenter, std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& Points() const { return _points; }
    // The bottom share of the screen height that something drawn over the board covers (the ad
    // banner), kept clear like the safe area's insets; the board frames again when it changes.
    void SetBottomReserve(float share);
    float BottomReserve() const { return _bottomReserve; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    FramingView CurrentView() const;
    void Apply();

    Engine::Camera* _camera = nullptr;
    glm::vec3 _boardOffset{0.0f};
    glm::quat _boardRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _margin = 0.0f;
    float _fieldOfView = 0.0f;  // degrees, the camera's at the last Frame
    glm::vec3 _authoredCenter{0.0f};
    std::vector<glm::vec3> _points;
    glm::vec2 _framedScreen{0.0f};
    Engine::Rect _framedSafeArea{};
    float _bottomReserve = 0.0f;
    float _framedReserve = 0.0f;
};
