#pragma once

#include "engine/core/Result.h"
#include "engine/physics/ColliderShape.h"

#include <LinearMath/btTransform.h>

#include <memory>
#include <string>

class btCollisionShape;
class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace Engine::PhysicsDetail {

// A Bullet shape built for one collider at one world scale, with what it needs kept alive.
struct BuiltShape {
    BuiltShape();
    ~BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;

    std::unique_ptr<btCollisionShape> shape;  // null when the description gave nothing to collide with
    // Triangle meshes: the indexed view of the mesh, its unscaled tree, and the mesh itself.
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btBvhTriangleMeshShape> meshTree;
    std::shared_ptr<const MeshData> mesh;

    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    ColliderShape source;                             // the description it was built from
    glm::vec3 scale{1.0f};                            // the signed world scale it was built for
    btTransform offset = btTransform::getIdentity();  // shape frame in the collider object's rigid frame
    float volume = 0.0f;                              // m³, for sharing a body's mass among its colliders
};

// Builds the shape, or says why the description gives nothing to collide with.
Result<BuiltShape> BuildShape(const ColliderShape& description, const glm::vec3& scale);
// What stands for a description that gave no shape: its description and scale, so that it is built
// again only when they change.
BuiltShape UnbuiltShape(const ColliderShape& description, const glm::vec3& scale);

// Whether a shape built earlier (kept by a body out of play) can serve this description at this
// scale as it is: the same primitive at the same size. Hulls and meshes never do: their points may
// have changed in place.
bool Fits(const BuiltShape& built, const ColliderShape& description, const glm::vec3& scale);

// Resizes a built sphere in place when only its radius or centre changed, so that a growing sphere
// allocates nothing. False when a rebuild is needed.
bool UpdateSphereInPlace(BuiltShape& built, const ColliderShape& description, const glm::vec3& scale);

}  // namespace Engine::PhysicsDetail
