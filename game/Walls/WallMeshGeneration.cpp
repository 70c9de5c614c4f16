/*
 * Sweeps a centre point around the vertical axis through the origin for each wall run, and joins
 * the inner and outer edges found at every step with quads. Waking and re-initialising both make
 * sure the mesh exists, set the collider switch, then rebuild: the runs append to shared scratch
 * vectors, which are copied into one mesh object that is created once and refilled in place.
 */
#include "game/Walls/WallMeshGeneration.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

// Positive degrees turn +x towards -z: 90 takes (1, 0, 0) to (0, 0, -1).
glm::quat AboutVertical(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Up);
}

// Unit vector of v, or zero for a vector too short to have a direction (a run centred on the axis
// has no radial direction; its faces collapse instead of turning into NaNs).
glm::vec3 DirectionOf(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

WallMeshGeneration::WallMeshGeneration(std::vector<WallMeshData> datas, bool useCollider)
    : _datas(std::move(datas)), _useCollider(useCollider) {
    ReserveScratch();
}

WallMeshGeneration::WallMeshGeneration(const WallMeshGeneration& other)
    : Engine::ComponentT<WallMeshGeneration>(other), _datas(other._datas), _useCollider(other._useCollider) {
    ReserveScratch();
}

// Starting capacity only: 64 vertices hold 16 quads. A run with both end faces takes 3 * segments
// + 2 quads, so 4 segments fit with 14 and 5 need 17.
void WallMeshGeneration::ReserveScratch() {
    _vertices.reserve(64);
    _triangles.reserve(128);
    _uvs.reserve(64);
}

void WallMeshGeneration::Awake() {
    EnsureMesh();
    ApplyCollider();
    Rebuild();
}

void WallMeshGeneration::Init(std::span<const WallMeshData> datas, bool useCollider) {
    EnsureMesh();
    _useCollider = useCollider;
    _datas.assign(datas.begin(), datas.end());
    ApplyCollider();
    Rebuild();
}

void WallMeshGeneration::EnsureMesh() {
    // Init may run before Awake, so whichever comes first creates the mesh and hands it to the
    // filter.
    if (_mesh)
        return;
    _mesh = std::make_shared<Engine::MeshData>();
    if (auto* filter = GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(_mesh);
}

void WallMeshGeneration::ApplyCollider() {
    if (auto* collider = GetComponent<Engine::MeshCollider>())
        collider->SetEnabled(_useCollider);
}

void WallMeshGeneration::Rebuild() {
    _mesh->Clear();
    _vertices.clear();
    _triangles.clear();
    _uvs.clear();
    for (const WallMeshData& data : _datas)
        AddRun(data);
    _mesh->positions.assign(_vertices.begin(), _vertices.end());
    _mesh->indices.assign(_triangles.begin(), _triangles.end());
    _mesh->uvs.assign(_uvs.begin(), _uvs.end());
    _mesh->RecalculateNormals();
    _mesh->RecalculateBounds();
    // The mesh changed in place: handing it over again makes the collider rebuild its shape.
    if (auto* collider = GetComponent<Engine::MeshCollider>())
        collider->SetSharedMesh(_mesh);
}

void WallMeshGeneration::AddQuad(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                 const glm::vec3& p4) {
    _vertices.insert(_vertices.end(), {p1, p2, p3, p4});
    _uvs.insert(_uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    // Taken after the insert, so the corners are n - 4 to n - 1: the first quad has n = 4 and
    // yields triangles 2, 1, 0 and 3, 2, 0.
    const auto n = static_cast<std::uint32_t>(_vertices.size());
    _triangles.insert(_triangles.end(), {n - 2, n - 3, n - 4, n - 1, n - 2, n - 4});
}

void WallMeshGeneration::AddRun(const WallMeshData& data) {
    const int segments = data.segments;
    // Also keeps the step from dividing by zero. An angle of 90 over 3 segments steps by 30
    // degrees.
    if (segments <= 0)
        return;
    const float step = data.angle / static_cast<float>(segments);
    const float halfThickness = data.thickness * 0.5f;
    const glm::vec3 up(0.0f, data.height, 0.0f);
    const glm::quat stepRotation = AboutVertical(step);
    glm::vec3 centre = data.position;

    // A one-segment run turns its end faces a further quarter turn.
    const float startTurn = (segments == 1 ? 90.0f : 0.0f) + data.startingAngleDelta;
    // The turn tilts only the end edge, not the centre. With one segment, position (2, 0, 0),
    // angle 180, thickness 0.5 and no deltas, both ends get the offset (0, 0, -0.25), which makes
    // a straight bar with parallel sides.
    glm::vec3 offset = AboutVertical(startTurn) * (DirectionOf(centre) * halfThickness);
    glm::vec3 outer = centre + offset;
    glm::vec3 inner = centre - offset;
    if (data.drawStart)
        AddQuad(outer, inner, inner + up, outer + up);

    auto addJoint = [&](const glm::vec3& nextOuter, const glm::vec3& nextInner) {
        AddQuad(inner, nextInner, nextInner + up, inner + up);            // inner face
        AddQuad(inner + up, nextInner + up, nextOuter + up, outer + up);  // top face
        AddQuad(outer + up, nextOuter + up, nextOuter, outer);            // outer face
        outer = nextOuter;
        inner = nextInner;
    };

    // Stops one joint early because the last edge also needs endTurn.
    for (int i = 0; i < segments - 1; ++i) {
        centre = stepRotation * centre;
        offset = DirectionOf(centre) * halfThickness;
        addJoint(centre + offset, centre - offset);
    }

    centre = stepRotation * centre;
    const float endTurn = (segments == 1 ? -90.0f : 0.0f) + data.lastAngleDelta;
    offset = AboutVertical(endTurn) * (DirectionOf(centre) * halfThickness);
    addJoint(centre + offset, centre - offset);
    // addJoint has moved inner and outer to the final edge. The corners start from inner, the
    // reverse of the start face, so this face looks the opposite way along the run.
    if (data.drawEnd)
        AddQuad(inner, outer, outer + up, inner + up);
}
