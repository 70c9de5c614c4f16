/*
 * A box collider kept as a local center and full edge lengths, by default a unit cube around the
 * object's origin.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
        : _center(center), _size(size) {}

    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    // Full edge lengths in local units.
    glm::vec3 Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    // Returned by value, so a later setter call leaves a description handed out earlier unchanged.
    ColliderShape Shape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Engine
