#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace Engine {

// The convex hull of a set of local points (a mirrored object mirrors the hull).
class ConvexHullCollider : public Collider {
public:
    ConvexHullCollider() = default;
    explicit ConvexHullCollider(std::vector<glm::vec3> points) : _points(std::move(points)) {}

    const std::vector<glm::vec3>& Points() const { return _points; }
    void SetPoints(std::vector<glm::vec3> points);

    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ConvexHullCollider>(*this); }

private:
    std::vector<glm::vec3> _points;
};

}  // namespace Engine
