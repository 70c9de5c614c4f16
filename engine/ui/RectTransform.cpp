/*
 * Works out where a screen element lies from its anchors, pivot, position and size delta. Nothing
 * is cached: GetRect asks the parent for its rectangle, and LocalToCanvasMatrix multiplies its way
 * up the parents, so a change to an ancestor shows at the next call and deep hierarchies cost
 * more. Both climbs end at a root canvas, which takes its size from the Canvas, or at an object
 * whose direct parent has no RectTransform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"

#include <cmath>

namespace Engine::UI {

namespace {

// glm stores columns, so the offset goes in the third one and applies to points written as (x, y,
// 1).
glm::mat3 Translation(const glm::vec2& offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// Rotation about z and scale in x, y of the object's own Transform, as a 2-D matrix.
glm::mat3 RotationAndScale(const Transform& transform) {
    const glm::vec3 scale = transform.LocalScale();
    const glm::vec3 xAxis = transform.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    float angle = 0.0f;
    // The angle is that of the rotated x axis seen in the screen plane. If that axis points
    // straight along z it has no such angle, and 0 is used.
    if (xAxis.x * xAxis.x + xAxis.y * xAxis.y > 1e-12f)
        angle = std::atan2(xAxis.y, xAxis.x);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    glm::mat3 m(1.0f);
    // The columns scale first and rotate afterwards, so scale follows the element's own axes.
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

// A nested canvas is not a root, so it is laid out by its anchors like any other element.
bool DrivesCanvasRect(const RectTransform& rect) {
    const Canvas* canvas = rect.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas();
}

}  // namespace

// Changes size and position together so the opposite corner stays put. With pivot 0.5, size 100
// and position 0, moving the minimum from -50 to -30 gives size 80 and position 10, and the
// maximum stays at 50.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
    const glm::vec2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
    const glm::vec2 offset = value - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentLocalRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // With a parent 400 wide and anchors at 0.25 and 0.75, the span is 200, so a size of 150 needs
    // a delta of -50.
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
}

// Looks at the direct parent only; a plain object in between cuts the element off from rectangles
// higher up.
RectTransform* RectTransform::ParentRect() const {
    const Engine::Transform* parent = Transform().Parent();
    return parent != nullptr ? parent->GameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    glm::vec2 size;
    if (DrivesCanvasRect(*this)) {
        size = GetComponent<Canvas>()->Size();
    } else {
        size = ParentLocalRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    }
    // A size of 200 by 100 with pivot (0.5, 0) starts at (-100, 0), which puts the pivot at the
    // origin.
    const glm::vec2 min = -_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

// Unlike ParentRect, this search passes through plain objects.
Canvas* RectTransform::GetCanvas() const {
    for (const Engine::Transform* t = &Transform(); t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->GameObject().GetComponent<Canvas>(); canvas != nullptr)
            return canvas;
    }
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->RootCanvas() : nullptr;
}

glm::vec2 RectTransform::LocalPivotPosition() const {
    const Rect parent = ParentLocalRect();
    // The reference lies between the anchors at the pivot's fraction. In a parent spanning -200 to
    // 200, anchors 0.25 and 0.75 with pivot 0 give -100.
    const glm::vec2 anchorReference =
        parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    return anchorReference + _anchoredPosition;
}

glm::mat3 RectTransform::LocalToCanvasMatrix() const {
    // Shifts the pivot-based space so the canvas's lower-left corner becomes (0, 0).
    if (DrivesCanvasRect(*this))
        return Translation(-GetRect().Min());
    const RectTransform* parent = ParentRect();
    const glm::mat3 parentMatrix = parent != nullptr ? parent->LocalToCanvasMatrix() : glm::mat3(1.0f);
    // Read from right to left: turn and scale about the pivot, move the pivot into the parent's
    // space, then apply the parent's matrix. Another order would rotate the position too.
    return parentMatrix * Translation(LocalPivotPosition()) * RotationAndScale(Transform());
}

glm::vec2 RectTransform::LocalToCanvas(const glm::vec2& local) const {
    return glm::vec2(LocalToCanvasMatrix() * glm::vec3(local, 1.0f));
}

bool RectTransform::CanvasToLocal(const glm::vec2& canvasPoint, glm::vec2& local) const {
    const glm::mat3 m = LocalToCanvasMatrix();
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // The finite test is needed because NaN passes the first comparison. On failure `local` is
    // left untouched.
    if (std::abs(det) < 1e-12f || !std::isfinite(det))
        return false;
    local = glm::vec2(glm::inverse(m) * glm::vec3(canvasPoint, 1.0f));
    return true;
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
    const Rect r = GetRect();
    const glm::mat3 m = LocalToCanvasMatrix();
    auto map = [&m](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    return {map(r.x, r.y), map(r.x, r.YMax()), map(r.XMax(), r.YMax()), map(r.XMax(), r.y)};
}

Rect RectTransform::CanvasBounds() const {
    const auto corners = CanvasCorners();
    glm::vec2 min = corners[0];
    glm::vec2 max = corners[0];
    for (const auto& corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return RectFromMinMax(min, max);
}

}  // namespace Engine::UI
