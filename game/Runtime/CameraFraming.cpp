#include "game/Runtime/CameraFraming.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Screen.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The limits of the safe area less the margin, in the camera's normalised coordinates
// (-1 left or bottom, 1 right or top).
struct Window {
    float left, right, bottom, top;
};

Window SafeWindow(const FramingView& view) {
    const float w = std::max(view.screenSize.x, 1.0f);
    const float h = std::max(view.screenSize.y, 1.0f);
    const Engine::Rect& s = view.safeArea;
    const float mx = s.width * view.margin;
    const float my = s.height * view.margin;
    Window window{(s.x + mx) / w * 2.0f - 1.0f, (s.XMax() - mx) / w * 2.0f - 1.0f,
                  (s.y + my) / h * 2.0f - 1.0f, (s.YMax() - my) / h * 2.0f - 1.0f};
    // A safe area that does not hold the screen's centre cannot be fitted by a camera looking
    // through it: the centre line stays in, the rest of the window as given.
    window.left = std::min(window.left, -0.05f);
    window.bottom = std::min(window.bottom, -0.05f);
    window.right = std::max(window.right, 0.05f);
    window.top = std::max(window.top, 0.05f);
    return window;
}

// How far back (along the view) a camera shifted by `shift` across one axis has to go for every
// point to lie between `low` (< 0) and `high` (> 0) on that axis; `across` and `depth` are the
// points' coordinates in the authored camera's space, `tanHalf` the half-extent of the view on
// that axis at depth 1.
float BackOff(float shift, std::span<const glm::vec2> points, float low, float high, float tanHalf) {
    float back = 0.0f;
    for (const glm::vec2& p : points) {
        const float across = p.x - shift;
        back = std::max(back, across / (high * tanHalf) - p.y);
        back = std::max(back, across / (low * tanHalf) - p.y);
    }
    return back;
}

struct AxisFit {
    float back;   // world units along the view
    float shift;  // world units across it
};

// The least back-off over every shift, then the shift nearest to 0 that keeps it. BackOff is the
// largest of lines, so it is convex in the shift: a ternary search finds its lowest value and a
// bisection on each side the interval where it stays within reach of that value.
AxisFit FitAxis(std::span<const glm::vec2> points, float low, float high, float tanHalf) {
    if (BackOff(0.0f, points, low, high, tanHalf) <= 0.0f)
        return {0.0f, 0.0f};
    float extent = 1.0f;
    for (const glm::vec2& p : points)
        extent = std::max(extent, std::abs(p.x) + std::abs(p.y) * tanHalf * std::max(high, -low));
    float a = -extent, b = extent;
    for (int i = 0; i < 80; ++i) {
        const float m1 = a + (b - a) / 3.0f;
        const float m2 = b - (b - a) / 3.0f;
        if (BackOff(m1, points, low, high, tanHalf) < BackOff(m2, points, low, high, tanHalf))
            b = m2;
        else
            a = m1;
    }
    const float best = 0.5f * (a + b);
    const float back = BackOff(best, points, low, high, tanHalf);
    // A hair of slack, so that rounding never rejects the very shift the search found.
    const float reach = back + 1e-4f * (1.0f + back);
    auto within = [&](float shift) { return BackOff(shift, points, low, high, tanHalf) <= reach; };
    // Bisect between `inside` (within reach) and `outside` for the point where it stops.
    auto edge = [&](float inside, float outside) {
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (inside + outside);
            (within(mid) ? inside : outside) = mid;
        }
        return inside;
    };
    const float shift = within(0.0f) ? 0.0f : edge(best, 0.0f);
    return {back, shift};
}

}  // namespace

glm::vec3 CameraFraming::FitPosition(const glm::vec3& authored, const FramingView& view,
                                     std::span<const glm::vec3> points) {
    if (points.empty())
        return authored;
    const Window window = SafeWindow(view);
    const float tanY = std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float aspect = view.screenSize.y > 0.0f ? view.screenSize.x / view.screenSize.y : 1.0f;
    const float tanX = tanY * aspect;
    const glm::quat inverse = glm::inverse(view.rotation);
    std::vector<glm::vec2> across, up;
    across.reserve(points.size());
    up.reserve(points.size());
    for (const glm::vec3& point : points) {
        const glm::vec3 local = inverse * (point - authored);
        across.emplace_back(local.x, local.z);
        up.emplace_back(local.y, local.z);
    }
    const AxisFit x = FitAxis(across, window.left, window.right, tanX);
    const AxisFit y = FitAxis(up, window.bottom, window.top, tanY);
    if (x.back <= 0.0f && y.back <= 0.0f && x.shift == 0.0f && y.shift == 0.0f)
        return authored;
    const float back = std::max(x.back, y.back);
    // With the farther back-off, the other axis may need less shift than it found for its own.
    auto relax = [back](std::span<const glm::vec2> pts, float low, float high, float tanHalf, float shift) {
        auto fits = [&](float s) {
            return BackOff(s, pts, low, high, tanHalf) <= back * (1.0f + 1e-4f) + 1e-4f;
        };
        if (fits(0.0f))
            return 0.0f;
        float inside = shift, outside = 0.0f;
        for (int i = 0; i < 60; ++i) {
            const float mid = 0.5f * (inside + outside);
            (fits(mid) ? inside : outside) = mid;
        }
        return inside;
    };
    const float shiftX = relax(across, window.left, window.right, tanX, x.shift);
    const float shiftY = relax(up, window.bottom, window.top, tanY, y.shift);
    return authored + view.rotation * glm::vec3(shiftX, shiftY, -back);
}

void CameraFraming::AppendMeshCorners(const Engine::GameObject& object, std::vector<glm::vec3>& out) {
    std::vector<Engine::MeshFilter*> filters;
    object.GetComponentsInChildren(filters);
    for (const Engine::MeshFilter* filter : filters) {
        if (!filter->SharedMesh())
            continue;
        const Engine::Bounds& bounds = filter->SharedMesh()->bounds;
        const Engine::Transform& transform = filter->Transform();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            out.push_back(transform.TransformPoint(bounds.center + sign * bounds.extents));
        }
    }
}

void CameraFraming::Frame(const glm::vec3& authoredCenter, std::vector<glm::vec3> points) {
    _authoredCenter = authoredCenter;
    _points = std::move(points);
    _fieldOfView = _camera != nullptr ? _camera->FieldOfView() : 60.0f;
    Apply();
}

FramingView CameraFraming::CurrentView() const {
    FramingView view;
    view.rotation = Transform().Rotation() * _boardRotation;
    view.fieldOfView = _fieldOfView;
    view.screenSize = {static_cast<float>(Engine::Screen::Width()),
                       static_cast<float>(Engine::Screen::Height())};
    view.safeArea = Engine::Screen::SafeArea();
    const float reserved = _bottomReserve * view.screenSize.y;
    if (reserved > view.safeArea.y) {
        view.safeArea.height = std::max(0.0f, view.safeArea.YMax() - reserved);
        view.safeArea.y = reserved;
    }
    view.margin = _margin;
    return view;
}

void CameraFraming::SetBottomReserve(float share) {
    _bottomReserve = std::clamp(share, 0.0f, 0.5f);
}

void CameraFraming::Apply() {
    Engine::Transform& pivot = Transform();
    pivot.SetLocalPosition(_authoredCenter);
    const FramingView view = CurrentView();
    _framedScreen = view.screenSize;
    _framedSafeArea = Engine::Screen::SafeArea();
    _framedReserve = _bottomReserve;
    if (_points.empty())
        return;
    // The camera keeps its board offset from the pivot: moving the camera moves the pivot.
    const glm::vec3 camera = pivot.TransformPoint(_boardOffset);
    const glm::vec3 fitted = FitPosition(camera, view, _points);
    if (fitted != camera)
        pivot.SetPosition(pivot.Position() + (fitted - camera));
}

void CameraFraming::Update() {
    const glm::vec2 screen{static_cast<float>(Engine::Screen::Width()),
                           static_cast<float>(Engine::Screen::Height())};
    if (screen != _framedScreen || !(Engine::Screen::SafeArea() == _framedSafeArea) ||
        _bottomReserve != _framedReserve)
        Apply();
}

void CameraFraming::OnCloned(const Engine::CloneMap& map) {
    _camera = map.Remap(_camera);
}
