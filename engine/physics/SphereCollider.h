#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// The radius may change every step (a growing explosion): the world resizes the shape in place.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f))
        : _center(center), _radius(radius) {}

    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    // Local units.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace Engine
