#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Gradient.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

struct TrailRendererSettings {
    float time = 0.5f;               // seconds a trail point lives
    float minVertexDistance = 0.1f;  // world units the object moves before a new point is added
    float width = 0.2f;              // world units
    bool emitting = true;
};

// A ribbon behind a moving object, in state only: while emitting, the object's position is
// sampled once per frame into trail points that expire after `time` seconds of game time.
class TrailRenderer : public ComponentT<TrailRenderer> {
public:
    struct Point {
        glm::vec3 position{0.0f};
        double time = 0.0;  // game time when added, seconds
    };

    explicit TrailRenderer(const TrailRendererSettings& settings = {}) : _settings(settings) {}

    const TrailRendererSettings& Settings() const { return _settings; }

    // The ribbon's own colour runs from the start colour at the newest point to the end colour at
    // the oldest, multiplied by the colour gradient over the same age (without keys: white). The
    // renderer multiplies it with the trail's appearance.
    Color StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(const Color& color) { _endColor = color; }
    const Gradient& ColorGradient() const { return _colorGradient; }
    void SetColorGradient(const Gradient& gradient) { _colorGradient = gradient; }
    // The ribbon's own colour at a normalised age (0 newest point, 1 oldest).
    Color ColorAt(float age01) const;

    bool Emitting() const { return _settings.emitting; }
    void SetEmitting(bool emitting) { _settings.emitting = emitting; }
    // Removes every point (a teleported object leaves no streak).
    void Clear() { _points.clear(); }

    const std::vector<Point>& Points() const { return _points; }

protected:
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    TrailRendererSettings _settings;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    Gradient _colorGradient;
    std::vector<Point> _points;
};

}  // namespace Engine
