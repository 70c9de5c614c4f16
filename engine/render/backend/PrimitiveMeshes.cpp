/*
 * Builds triangle meshes for the built-in shapes, and bevelled boxes of any size, from a few
 * helpers that append to a mesh. Each helper notes the current vertex count before adding vertices
 * and offsets its indices by it, so one mesh can be put together from several calls. Positions,
 * normals and uvs must grow in step, and front faces wind counter-clockwise seen from outside. The
 * shape builders leave the bounds alone: Create and BevelledBox compute them last, once all
 * positions are final. Shared caches the results of Create for each thread.
 */
#include "engine/render/backend/PrimitiveMeshes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr float Pi = glm::pi<float>();

void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // a, b, c, d run counter-clockwise seen from the side the normal points to.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // The four vertices belong to this quad alone, so neighbouring faces keep hard edges with
    // their own normals.
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
    // u runs from a to b and v from a to d, so the order of the corners also decides how a texture
    // lies on the face.
    mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Two triangles split along the diagonal from a to c. With 8 vertices already present the
    // indices are 8, 9, 10 and 8, 10, 11.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData mesh;
    const float h = 0.5f;
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face, ordered so that cross(u, v) = n.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y) : glm::vec3(-n.z, 0, n.x);
        // For n = (1, 0, 0), u is (0, 0, 1) and v is (0, -1, 0). The corners c - u - v, c + u - v,
        // c + u + v, c - u + v then run counter-clockwise around n, as AddQuad needs.
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * h;
        AddQuad(mesh, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
    }
    return mesh;
}

// A convex polygon given in order around its outline, turned to wind counter-clockwise seen from
// the side `normal` points to, as a fan.
void AddFlatPolygon(MeshData& mesh, std::initializer_list<glm::vec3> corners, glm::vec3 normal) {
    std::vector<glm::vec3> points(corners);
    // The cross product of the first two edges points to the side from which the outline looks
    // counter-clockwise. If that is against the normal, the order is reversed, so callers may list
    // corners either way round. At least three corners are needed, and the first three must not
    // lie on one line.
    if (glm::dot(glm::cross(points[1] - points[0], points[2] - points[0]), normal) < 0.0f)
        std::reverse(points.begin(), points.end());
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec3& point : points) {
        mesh.positions.push_back(point);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(0.0f, 0.0f);
    }
    // The fan starts at the first corner: four corners give (0, 1, 2) and (0, 2, 3), three give
    // one triangle. It covers the outline correctly only because the polygon is convex.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

// A surface of revolution around y: rings of (radius, y, normal) profile points, `segments` around.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
    float v;
};

// Sweeps the profile around the y axis. The points must run from bottom to top, since the winding
// below takes the next ring as the upper one; a profile from top to bottom would turn the surface
// inside out.
void AddRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const ProfilePoint& p : profile) {
        // One vertex more than there are segments: the last repeats the first position but has u =
        // 1 instead of 0. Without it the last strip would squeeze the whole texture backwards into
        // one segment.
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = t * 2.0f * Pi;
            const float cx = std::cos(angle);
            const float cz = std::sin(angle);
            mesh.positions.emplace_back(p.radius * cx, p.y, p.radius * cz);
            // The outward part of the profile normal turns with the angle while the up part stays,
            // so shading is smooth around the axis.
            mesh.normals.push_back(glm::normalize(glm::vec3(p.normal.x * cx, p.normal.y, p.normal.x * cz)));
            mesh.uvs.emplace_back(t, p.v);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With base 0, 24 segments and a stride of 25, ring 1 and s = 3 give a = 28, b = 29, c
            // = 53 and d = 54.
            const std::uint32_t a = base + ring * stride + s;  // lower ring
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride;  // upper ring
            const std::uint32_t d = c + 1;
            // Angle grows from +x towards +z, which seen from outside runs clockwise: wind a, c, b.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
}

// A flat cap as a fan around a centre vertex. It has its own rim vertices with vertical normals,
// so the edge towards a side wall stays sharp.
void AddDisc(MeshData& mesh, float y, float radius, bool up, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 normal(0, up ? 1.0f : -1.0f, 0);
    mesh.positions.emplace_back(0, y, 0);
    mesh.normals.push_back(normal);
    mesh.uvs.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Pi;
        mesh.positions.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle));
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        // The rim begins right after the centre. Its last vertex repeats the first, so a + 1 stays
        // in range without wrapping around.
        const std::uint32_t a = centre + 1 + s;
        // The rim angle runs clockwise seen from above, so the upward disc swaps the two rim
        // vertices and the downward one keeps their order.
        if (up)
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
    }
}

// Half a sphere's profile from the equator to a pole, shifted along y.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float radius, float yCentre, bool top, int rings,
                      float vFrom, float vTo) {
    // Both halves add their points with rising y, the order AddRevolution relies on. The loop
    // includes both ends, giving rings + 1 points.
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        // top: from the equator up to the pole; bottom: from the pole up to the equator.
        const float phi = top ? t * Pi * 0.5f : -Pi * 0.5f + t * Pi * 0.5f;
        profile.push_back({radius * std::cos(phi),
                           yCentre + radius * std::sin(phi),
                           {std::cos(phi), std::sin(phi)},
                           vFrom + (vTo - vFrom) * t});
    }
}

// Thirteen rings from the south pole to the north pole, 24 segments around. The pole rings shrink
// to almost a point, so one triangle of each cell there has practically no area, while each vertex
// still has its own u.
MeshData Sphere() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    const int rings = 12;
    for (int r = 0; r <= rings; ++r) {
        const float phi = -Pi * 0.5f + Pi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(phi),
                           0.5f * std::sin(phi),
                           {std::cos(phi), std::sin(phi)},
                           static_cast<float>(r) / static_cast<float>(rings)});
    }
    AddRevolution(mesh, profile, 24);
    return mesh;
}

// The wall is only two rings with horizontal normals. The discs use the same 32 segments, so their
// rims coincide with the wall's ends.
MeshData Cylinder() {
    MeshData mesh;
    AddRevolution(mesh, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, 32);
    AddDisc(mesh, 1.0f, 0.5f, true, 32);
    AddDisc(mesh, -1.0f, 0.5f, false, 32);
    return mesh;
}

MeshData Capsule() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    // The lower half ends with its equator at y = -0.5 and the upper half starts with its own at y
    // = 0.5. AddRevolution joins neighbouring rings, so the straight wall between them arises by
    // itself and takes v from 0.25 to 0.75. The bottom half has to be appended first.
    AppendHemisphere(profile, 0.5f, -0.5f, false, 8, 0.0f, 0.25f);
    AppendHemisphere(profile, 0.5f, 0.5f, true, 8, 0.75f, 1.0f);
    AddRevolution(mesh, profile, 32);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            mesh.positions.emplace_back(static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f);
            mesh.normals.emplace_back(0, 1, 0);
            mesh.uvs.emplace_back(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
        }
    }
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            // A row holds 11 vertices for 10 cells. The cell x = 2, z = 1 has a = 13, b = 14, c =
            // 24 and d = 25.
            const std::uint32_t a = z * (cells + 1) + x;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + cells + 1;
            const std::uint32_t d = c + 1;
            // Seen from above (+y), x right and z towards the viewer's top: a, c, b is counter-clockwise.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    // The corners start at positive x because the face looks towards -z: only in this order do
    // they run counter-clockwise from that side. So u grows towards negative x.
    AddQuad(mesh, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    return mesh;
}

MeshData Arrow() {
    MeshData mesh;
    const glm::vec3 up(0, 1, 0);
    // Shaft from z = 0 to 0.6, head from 0.6 to 1; every triangle counter-clockwise seen from +y.
    const std::array<glm::vec3, 7> p = {glm::vec3(-0.1f, 0, 0),    glm::vec3(0.1f, 0, 0),
                                        glm::vec3(0.1f, 0, 0.6f),  glm::vec3(-0.1f, 0, 0.6f),
                                        glm::vec3(0.25f, 0, 0.6f), glm::vec3(0, 0, 1.0f),
                                        glm::vec3(-0.25f, 0, 0.6f)};
    for (const glm::vec3& point : p) {
        mesh.positions.push_back(point);
        mesh.normals.push_back(up);
        mesh.uvs.emplace_back(point.x + 0.5f, point.z);
    }
    // The first two triangles form the shaft and the third the head. There are no triangles facing
    // down, so with back-face culling the arrow is invisible from below.
    mesh.indices = {0, 3, 2, 0, 2, 1, 6, 5, 4};
    return mesh;
}

}  // namespace

const char* ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Arrow:
            return "Arrow";
    }
    // Reached only by a value outside the enum; ParsePrimitiveType does not accept this text back.
    return "?";
}

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char matters: std::tolower has undefined behaviour for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "box" || lower == "cube")
        return PrimitiveType::Box;
    if (lower == "sphere")
        return PrimitiveType::Sphere;
    if (lower == "cylinder")
        return PrimitiveType::Cylinder;
    if (lower == "capsule")
        return PrimitiveType::Capsule;
    if (lower == "plane")
        return PrimitiveType::Plane;
    if (lower == "quad")
        return PrimitiveType::Quad;
    if (lower == "arrow")
        return PrimitiveType::Arrow;
    return std::nullopt;
}

MeshData PrimitiveMeshes::BevelledBox(glm::vec3 size, float bevel) {
    const glm::vec3 h = glm::max(size, glm::vec3(0.0f)) * 0.5f;
    // The cap of 0.9 times the smallest half extent keeps a strip of flat face on every side. For
    // a size of (2, 1, 1) a bevel of 0.6 becomes 0.45, while 0.1 stays as it is.
    const float b = std::min(bevel, 0.9f * std::min({h.x, h.y, h.z}));
    // Written as a negation so that a NaN bevel also ends up here, as does a box with a side of
    // zero.
    if (!(b > 0.0f)) {
        MeshData box = Box();
        for (glm::vec3& position : box.positions)
            position *= size;
        box.RecalculateBounds();
        return box;
    }
    // With size (2, 1, 1) and bevel 0.1, h is (1, 0.5, 0.5) and inner is (0.9, 0.4, 0.4). The face
    // at x = 1 then spans 0.4 either way in y and z.
    const glm::vec3 inner = h - glm::vec3(b);
    MeshData mesh;
    // Point on the box's surface: along each axis, on the outer plane (o) or the inner extent (i).
    auto at = [&](glm::vec3 sign, glm::bvec3 outer) {
        return glm::vec3(sign.x * (outer.x ? h.x : inner.x), sign.y * (outer.y ? h.y : inner.y),
                         sign.z * (outer.z ? h.z : inner.z));
    };
    for (int axis = 0; axis < 3; ++axis) {
        // The axes are taken cyclically. Pairing each face only with those of the next axis yields
        // 3 × 2 × 2 = 12 chamfers, each edge once; using both other axes would make every chamfer
        // twice.
        const int j = (axis + 1) % 3;
        const int k = (axis + 2) % 3;
        for (const float s : {-1.0f, 1.0f}) {
            // The flat face.
            glm::vec3 n(0.0f);
            n[axis] = s;
            glm::bvec3 outer(false);
            outer[axis] = true;
            auto corner = [&](float a, float c) {
                glm::vec3 sign(0.0f);
                sign[axis] = s;
                sign[j] = a;
                sign[k] = c;
                return at(sign, outer);
            };
            AddFlatPolygon(mesh, {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)}, n);
            // The chamfers along the edges between this face and the next axis's faces.
            for (const float t : {-1.0f, 1.0f}) {
                glm::vec3 sign(0.0f);
                sign[axis] = s;
                sign[j] = t;
                glm::bvec3 onThis(false);
                onThis[axis] = true;
                glm::bvec3 onNext(false);
                onNext[j] = true;
                auto point = [&](glm::bvec3 outerAxes, float c) {
                    glm::vec3 signed3 = sign;
                    signed3[k] = c;
                    return at(signed3, outerAxes);
                };
                glm::vec3 edgeNormal(0.0f);
                edgeNormal[axis] = s;
                edgeNormal[j] = t;
                // The strip joins the rim of this face to the rim of the next one and runs along k
                // between the inner extents. Its normal lies halfway between the two face normals.
                AddFlatPolygon(mesh,
                               {point(onThis, -1), point(onNext, -1), point(onNext, 1), point(onThis, 1)},
                               glm::normalize(edgeNormal));
            }
        }
    }
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f}) {
                const glm::vec3 sign(x, y, z);
                // Each corner triangle uses the points where three faces end, which are also the
                // end points of the three chamfers meeting there. This closes the surface.
                AddFlatPolygon(mesh,
                               {at(sign, {true, false, false}), at(sign, {false, true, false}),
                                at(sign, {false, false, true})},
                               glm::normalize(sign));
            }
    mesh.RecalculateBounds();
    return mesh;
}

MeshData PrimitiveMeshes::Create(PrimitiveType type) {
    MeshData mesh;
    switch (type) {
        case PrimitiveType::Box:
            mesh = Box();
            break;
        case PrimitiveType::Sphere:
            mesh = Sphere();
            break;
        case PrimitiveType::Cylinder:
            mesh = Cylinder();
            break;
        case PrimitiveType::Capsule:
            mesh = Capsule();
            break;
        case PrimitiveType::Plane:
            mesh = Plane();
            break;
        case PrimitiveType::Quad:
            mesh = Quad();
            break;
        case PrimitiveType::Arrow:
            mesh = Arrow();
            break;
    }
    // A value outside the enum arrives here with an empty mesh.
    mesh.RecalculateBounds();
    return mesh;
}

const std::shared_ptr<MeshData>& PrimitiveMeshes::Shared(PrimitiveType type) {
    // Per thread: made on first use, so threads never race to fill a slot.
    thread_local std::array<std::shared_ptr<MeshData>, 7> meshes;
    // The enum value is the index, so the array length must grow with the enum. The reference
    // returned below points into this thread's array; copy the pointer to keep the mesh beyond the
    // thread's life.
    auto& slot = meshes[static_cast<std::size_t>(type)];
    if (!slot)
        slot = std::make_shared<MeshData>(Create(type));
    return slot;
}

}  // namespace Engine
