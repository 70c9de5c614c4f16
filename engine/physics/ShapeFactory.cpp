/*
 * Turns a collider's description and a scale into a Bullet shape with its offset and volume, or
 * into a failure with a reason. A build first records the kind, source, scale and offset, then
 * adds the shape and volume that suit the kind. That record later tells whether a shape still
 * matches its collider, or whether a sphere can be resized without a rebuild. A mesh chains a
 * scaled wrapper, a tree and an interface by raw pointers over shared arrays, so the order in
 * which they are released matters.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include "engine/physics/detail/WorldPose.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::PhysicsDetail {
namespace {

// Bullet's default margin, kept inside boxes and cylinders; small pieces get a proportionally
// smaller one so that the margin never eats the shape.
constexpr float DefaultMargin = 0.04f;
// Hull margins grow the hull outwards, so they stay small.
constexpr float HullMargin = 0.005f;
// Applied to the half extents of a box, but to the radius and the full height of capsules and
// cylinders.
constexpr float MinDimension = 1e-4f;  // m; thinner primitives are thickened to this

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// A half extent of 0.5 gets the full 0.04, one of 0.1 gets 0.02; the switch is at 0.2.
float InnerMargin(float smallestHalfExtent) {
    return std::min(DefaultMargin, 0.2f * smallestHalfExtent);
}

// Radius and full height of a round shape along `axis`, scaled by the two cross axes and the long one.
void RoundDimensions(const ColliderShape& d, const glm::vec3& scale, float& radius, float& height) {
    // The enum value is used as a vector index, so X, Y and Z must be 0, 1 and 2. The remainders
    // below give the two other axes.
    const int axis = static_cast<int>(d.direction);
    // The larger cross scale wins, as a round shape cannot become elliptical. Along Y with scale
    // (2, 3, -4), radius 0.5 and height 2 become 2 and 6.
    const float cross = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::max(MinDimension, std::abs(d.radius) * cross);
    height = std::max(MinDimension, std::abs(d.height) * std::abs(scale[axis]));
}

// Bullet's capsule height is the distance between the centres of its caps, so cylinderPart must
// leave the caps out. Y is Bullet's plain capsule, made after the switch.
std::unique_ptr<btCollisionShape> MakeCapsule(ColliderShape::Axis axis, float radius, float cylinderPart) {
    switch (axis) {
        case ColliderShape::Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinderPart);
        case ColliderShape::Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinderPart);
        case ColliderShape::Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinderPart);
}

// Bullet takes half extents here, with the half height in the component of the long axis.
std::unique_ptr<btCollisionShape> MakeCylinder(ColliderShape::Axis axis, float radius, float height) {
    const float half = height * 0.5f;
    std::unique_ptr<btCylinderShape> shape;
    switch (axis) {
        case ColliderShape::Axis::X:
            shape = std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
            break;
        case ColliderShape::Axis::Z:
            shape = std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
            break;
        case ColliderShape::Axis::Y:
            shape = std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
            break;
    }
    shape->setMargin(InnerMargin(std::min(radius, half)));
    return shape;
}

// Failure is signalled by setting `problem` and leaving built.shape null, which BuildShape checks.
// All checks come before `built` is touched.
void BuildMesh(BuiltShape& built, const ColliderShape& d, const glm::vec3& scale, std::string& problem) {
    const MeshData* mesh = d.mesh.get();
    if (mesh == nullptr) {
        problem = "it has no mesh";
        return;
    }
    const std::size_t vertexCount = mesh->positions.size();
    if (mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0) {
        problem = "its mesh has no whole triangles";
        return;
    }
    // Bullet follows the indices without a range check, so a bad one would read past the
    // positions.
    for (std::uint32_t index : mesh->indices) {
        if (index >= vertexCount) {
            problem = "its mesh has an index past its last vertex";
            return;
        }
    }
    // Bullet counts vertices in an int; this bound keeps the cast below from overflowing.
    if (vertexCount > static_cast<std::size_t>(INT32_MAX) / 3) {
        problem = "its mesh is too large";
        return;
    }
    // Bullet reads the mesh's own arrays; `built.mesh` keeps them alive as long as the shape.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    built.mesh = d.mesh;
    built.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    built.meshInterface->addIndexedMesh(part, PHY_INTEGER);
    // The constructor builds the tree from the triangles, so the part must already be in the
    // interface. The flags ask for quantized bounds and for the tree to be built now, in unscaled
    // mesh coordinates.
    built.meshTree = std::make_unique<btBvhTriangleMeshShape>(built.meshInterface.get(), true, true);
    // The scaled wrapper handles negative scale (a mirrored floor) without rebuilding the tree.
    built.shape = std::make_unique<btScaledBvhTriangleMeshShape>(built.meshTree.get(), ToBt(scale));
    // The volume of the scaled bounding box, not of the enclosed space: a flat floor gets 0. The
    // absolute scale keeps a mirrored mesh from turning it negative.
    const glm::vec3 size = mesh->bounds.Size() * glm::abs(scale);
    built.volume = size.x * size.y * size.z;
}

}  // namespace

BuiltShape::BuiltShape() = default;
BuiltShape::~BuiltShape() {
    // The wrapper refers to the tree, which refers to the interface: release in that order.
    shape.reset();
    meshTree.reset();
    meshInterface.reset();
}
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
// Members are replaced from the wrapper inwards, as in the destructor: each old object goes while
// what it refers to still exists, and the mesh arrays go after all three. Keep this order when
// adding members.
BuiltShape& BuiltShape::operator=(BuiltShape&& other) noexcept {
    if (this != &other) {
        shape = std::move(other.shape);
        meshTree = std::move(other.meshTree);
        meshInterface = std::move(other.meshInterface);
        mesh = std::move(other.mesh);
        kind = other.kind;
        source = std::move(other.source);
        scale = other.scale;
        offset = other.offset;
        volume = other.volume;
    }
    return *this;
}

// Leaves the shape unset, so Fits rejects the result until a shape has been built.
BuiltShape UnbuiltShape(const ColliderShape& d, const glm::vec3& scale) {
    BuiltShape built;
    built.kind = d.kind;
    built.source = d;
    built.scale = scale;
    // A mesh is placed by its own vertices; every other shape sits at its centre.
    if (d.kind != ColliderShape::Kind::Mesh)
        built.offset.setOrigin(ToBt(d.center * scale));
    return built;
}

Result<BuiltShape> BuildShape(const ColliderShape& d, const glm::vec3& scale) {
    BuiltShape built = UnbuiltShape(d, scale);
    std::string problem;
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            // A mirrored box is the same box, so the sign of the scale is dropped. Size (2, 1, 0)
            // with scale (1, -3, 1) gives half extents (1, 1.5, 0.0001).
            const glm::vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, glm::vec3(MinDimension));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(InnerMargin(std::min({half.x, half.y, half.z})));
            built.shape = std::move(box);
            built.volume = 8.0f * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // The largest scale is used so that the sphere stays round: radius 0.5 with scale (1,
            // -3, 2) gives 1.5.
            const float radius =
                std::abs(d.radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            built.shape = std::make_unique<btSphereShape>(radius);
            built.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * radius * radius * radius;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            float radius = 0.0f;
            float height = 0.0f;
            RoundDimensions(d, scale, radius, height);
            // The height includes both caps: height 2 and radius 0.5 leave 1. When the height is
            // below the diameter this is 0 and the capsule becomes a sphere, taller than the
            // height asked for.
            const float cylinderPart = std::max(0.0f, height - 2.0f * radius);
            built.shape = MakeCapsule(d.direction, radius, cylinderPart);
            // The cylinder plus two half spheres, with the common factor of pi times radius
            // squared taken out.
            built.volume =
                std::numbers::pi_v<float> * radius * radius * (cylinderPart + 4.0f / 3.0f * radius);
            break;
        }
        case ColliderShape::Kind::Cylinder: {
            float radius = 0.0f;
            float height = 0.0f;
            RoundDimensions(d, scale, radius, height);
            built.shape = MakeCylinder(d.direction, radius, height);
            built.volume = std::numbers::pi_v<float> * radius * radius * height;
            break;
        }
        case ColliderShape::Kind::ConvexHull: {
            if (d.points == nullptr || d.points->empty()) {
                problem = "it has no points";
                break;
            }
            // Scaled point by point, so that a mirror mirrors the hull.
            auto hull = std::make_unique<btConvexHullShape>();
            // Inverted infinities let the first point set both corners.
            glm::vec3 min(INFINITY);
            glm::vec3 max(-INFINITY);
            for (const glm::vec3& point : *d.points) {
                const glm::vec3 p = point * scale;
                // False puts off the bounds update, which recalcLocalAabb then does once for all
                // points; without that call the bounds would not cover them.
                hull->addPoint(ToBt(p), false);
                min = glm::min(min, p);
                max = glm::max(max, p);
            }
            hull->recalcLocalAabb();
            hull->setMargin(HullMargin);
            built.shape = std::move(hull);
            // The box around the scaled points, without the margin, so at least as large as the
            // hull itself.
            const glm::vec3 size = max - min;
            built.volume = size.x * size.y * size.z;
            break;
        }
        case ColliderShape::Kind::Mesh:
            BuildMesh(built, d, scale, problem);
            break;
    }
    if (!built.shape)
        return Result<BuiltShape>::Failure(std::move(problem));
    return Result<BuiltShape>::Success(std::move(built));
}

// Compares only the fields the kind uses, and exactly, so any change of size, centre or scale asks
// for another shape. A box ignores a changed radius, for instance.
bool Fits(const BuiltShape& built, const ColliderShape& d, const glm::vec3& scale) {
    if (!built.shape || built.kind != d.kind || built.scale != scale)
        return false;
    const ColliderShape& s = built.source;
    switch (d.kind) {
        case ColliderShape::Kind::Box:
            return s.size == d.size && s.center == d.center;
        case ColliderShape::Kind::Sphere:
            return s.radius == d.radius && s.center == d.center;
        case ColliderShape::Kind::Capsule:
        case ColliderShape::Kind::Cylinder:
            return s.radius == d.radius && s.height == d.height && s.direction == d.direction &&
                   s.center == d.center;
        // Hulls and meshes never fit, even with the same source data, because their contents are
        // not compared.
        case ColliderShape::Kind::ConvexHull:
        case ColliderShape::Kind::Mesh:
            break;
    }
    return false;
}

// Returns false with `built` untouched when it cannot resize. The scale must match because it is
// not updated here; a changed radius or centre is fine.
bool UpdateSphereInPlace(BuiltShape& built, const ColliderShape& d, const glm::vec3& scale) {
    if (d.kind != ColliderShape::Kind::Sphere || built.kind != ColliderShape::Kind::Sphere || !built.shape ||
        built.scale != scale)
        return false;
    const float radius =
        std::abs(d.radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // The cast holds because BuildShape gives this kind a btSphereShape. The shape object stays
    // the same, so pointers to it remain valid.
    static_cast<btSphereShape&>(*built.shape).setUnscaledRadius(radius);
    // Source, offset and volume follow the new radius and centre, so that Fits accepts this
    // description next time.
    built.source = d;
    built.offset.setOrigin(ToBt(d.center * scale));
    built.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * radius * radius * radius;
    return true;
}

}  // namespace Engine::PhysicsDetail
