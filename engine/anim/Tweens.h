#pragma once

#include "engine/anim/Tween.h"
#include "engine/anim/TweenSequence.h"
#include "engine/core/Color.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace Engine {

class Camera;
class GameObject;
class Transform;

namespace UI {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace UI

// Tweens of the usual properties. Each starts from the property's value when it starts running
// (after its delay), ends at the given value after `duration` seconds of its clock, eases with
// DefaultEase unless told otherwise, and belongs to the target's object.
namespace Tweens {

// The general form: `start` reads the starting values, `apply` writes them at an eased share.
Tween Run(GameObject& owner, float duration, std::function<void()> start, std::function<void(float)> apply);

// A value read by `getter` when the tween starts and written by `setter` each frame.
Tween Float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration);
Tween Vector2(GameObject& owner, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
              glm::vec2 to, float duration);
Tween Vector3(GameObject& owner, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
              glm::vec3 to, float duration);
Tween ColorTo(GameObject& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
              float duration);

Tween Move(Transform& transform, glm::vec3 to, float duration);       // world position
Tween LocalMove(Transform& transform, glm::vec3 to, float duration);  // local position
Tween Rotate(Transform& transform, glm::quat to, float duration);     // world rotation, shortest way
Tween LocalRotate(Transform& transform, glm::quat to, float duration);
Tween Scale(Transform& transform, glm::vec3 to, float duration);  // local scale

Tween Color(UI::Graphic& graphic, Engine::Color to, float duration);
Tween Fade(UI::Graphic& graphic, float alpha, float duration);
Tween Fade(UI::CanvasGroup& group, float alpha, float duration);
Tween Fill(UI::Image& image, float amount, float duration);
Tween AnchoredPosition(UI::RectTransform& rect, glm::vec2 to, float duration);
Tween Pivot(UI::RectTransform& rect, glm::vec2 to, float duration);

// Both clip planes of a camera together.
Tween ClipPlanes(Camera& camera, float nearPlane, float farPlane, float duration);
Tween NearClipPlane(Camera& camera, float to, float duration);
Tween FarClipPlane(Camera& camera, float to, float duration);
Tween FieldOfView(Camera& camera, float degrees, float duration);

// An empty timeline owned by `owner`; insert tweens and callbacks into it.
TweenSequence Sequence(GameObject& owner);

// Kills every tween of the object (with `complete`, each first jumps to its end).
void KillAll(GameObject& owner, bool complete = false);

}  // namespace Tweens

}  // namespace Engine
