/*
 * Flattens a scene into arrays of batches, instances, billboards and ribbon vertices that a
 * backend can draw. One walk over the hierarchy fills lists that the cameras share, then each
 * camera's meshes, particles and trails are appended to the render list and its pass records where
 * each range starts and how long it is. The light comes last, because fitting the shadow reads
 * back the mesh batches and instances just written for that pass. The gathered lists hold raw
 * pointers into the scene, so they are good only until the scene changes and are refilled on each
 * Collect.
 */
#include "engine/render/backend/SceneRenderCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/Light.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Engine {
namespace {

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Camera space looks along +z with +x to the right; GL's eye space looks along −z. Flipping z
// turns one into the other (and keeps +x on the right of the picture).
glm::mat4 ViewMatrix(const Transform& transform) {
    // Built from position and rotation alone, so a scale on the transform does not stretch the
    // view.
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The flip comes after the inverse: a point 5 units ahead of the camera is at z = 5 after the
    // inverse and at z = -5 after the scale, where glm::perspective expects it. The mirror also
    // reverses the winding of triangles compared with a plain rotation.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

}  // namespace

// The arrays are emptied together because passes, batches and ribbons refer to the others by
// index.
void RenderList::Clear() {
    passes.clear();
    batches.clear();
    instances.clear();
    particleBatches.clear();
    billboards.clear();
    ribbons.clear();
    ribbonVertices.clear();
}

// Compares addresses, so the order means nothing in itself; it only brings equal (mesh, material)
// pairs together. The renderer index breaks ties, which keeps hierarchy order within a pair
// although std::sort is not stable.
bool SceneRenderCollector::SortItem::operator<(const SortItem& other) const {
    return std::tie(mesh, material, renderer) < std::tie(other.mesh, other.material, other.renderer);
}

void SceneRenderCollector::Gather(const Scene& scene) {
    _cameras.clear();
    _renderers.clear();
    _emitters.clear();
    _trails.clear();
    _light = nullptr;
    _stack.clear();

    const auto& roots = scene.RootObjects();
    // Pushed in reverse so that the first root is popped first. With children pushed the same way
    // below, roots A (children B and C) and D are visited as A, B, C, D.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        _stack.push_back(*it);
    while (!_stack.empty()) {
        const GameObject* object = _stack.back();
        _stack.pop_back();
        // Skipping here also skips the whole subtree, since children are pushed only at the end of
        // the loop body.
        if (object->IsDestroyed() || !object->ActiveInHierarchy())
            continue;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            const Component& component = object->ComponentAt(i);
            if (!component.IsActiveAndEnabled())
                continue;
            if (const auto* renderer = dynamic_cast<const MeshRenderer*>(&component)) {
                // Renderers without a mesh or without indices are dropped here, so the later steps
                // use SharedMesh without checking it again.
                const auto* filter = object->GetComponent<MeshFilter>();
                if (filter != nullptr && filter->SharedMesh() && !filter->SharedMesh()->indices.empty())
                    _renderers.push_back({renderer, filter, object});
            } else if (const auto* camera = dynamic_cast<const Camera*>(&component)) {
                _cameras.push_back(camera);
            } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&component)) {
                if (emitter->ParticleCount() > 0)
                    _emitters.push_back(emitter);
            } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&component)) {
                // AddTrails reads the last point of each gathered trail, so an empty one must not
                // get in.
                if (!trail->Points().empty())
                    _trails.push_back(trail);
            } else if (const auto* light = dynamic_cast<const Light*>(&component)) {
                // The first light in hierarchy order wins; later ones are ignored.
                if (_light == nullptr)
                    _light = light;
            }
        }
        const Transform& transform = object->Transform();
        for (std::size_t i = transform.ChildCount(); i > 0; --i)
            _stack.push_back(&transform.GetChild(i - 1).GameObject());
    }
}

void SceneRenderCollector::Collect(const Scene& scene, glm::ivec2 screenSize, double now, RenderList& out) {
    out.Clear();
    Gather(scene);

    for (const Camera* camera : _cameras) {
        CameraPass pass;
        pass.camera = camera;
        glm::ivec2 targetSize = screenSize;
        // A camera with no entry here keeps the screen size. If it is listed twice, the last entry
        // wins.
        for (const CameraTarget& target : _targets) {
            if (target.camera == camera) {
                pass.target = target.texture;
                targetSize = {target.width, target.height};
            }
        }
        const Rect v = camera->Viewport();
        // A zero-sized target counts as one pixel.
        const glm::vec2 size(std::max(targetSize.x, 1), std::max(targetSize.y, 1));
        // The viewport is given in fractions of the target: a width of 0.25 on 1280 pixels becomes
        // 320.
        pass.viewport = {static_cast<int>(std::lround(v.x * size.x)),
                         static_cast<int>(std::lround(v.y * size.y)),
                         static_cast<int>(std::lround(v.width * size.x)),
                         static_cast<int>(std::lround(v.height * size.y))};
        // Must come before the aspect ratio, which divides by the height. Nothing has been
        // appended yet, so the camera simply gets no pass.
        if (pass.viewport.width <= 0 || pass.viewport.height <= 0)
            continue;
        const float aspect =
            static_cast<float>(pass.viewport.width) / static_cast<float>(pass.viewport.height);
        // The three clamps keep the projection finite: near stays above zero, far stays beyond
        // near, and the angle stays short of 180 degrees. Near and far both at 0 become 0.0001 and
        // 0.0001001.
        const float nearPlane = std::max(camera->NearClipPlane(), 1e-4f);
        const float farPlane = std::max(camera->FarClipPlane(), nearPlane * 1.001f);
        const float fov = std::clamp(camera->FieldOfView(), 0.1f, 179.0f);
        pass.projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
        pass.view = ViewMatrix(camera->Transform());
        // Set before the Add calls, which sort particles and turn ribbons by this position.
        pass.position = camera->Transform().Position();
        pass.background = camera->BackgroundColor();

        AddMeshes(*camera, out, pass);
        AddParticles(*camera, out, pass);
        AddTrails(*camera, now, out, pass);

        // The light obeys the culling mask like any object, so a camera that does not see its
        // layer keeps the pass's default light data.
        if (_light != nullptr && camera->CullingMask().Contains(_light->GameObject().Layer())) {
            const LightSettings& s = _light->Settings();
            DirectionalLightData& light = pass.light;
            light.present = true;
            // The direction the light travels in, not the direction towards it; FitShadow relies
            // on that.
            light.direction = glm::normalize(_light->Transform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
            light.color = glm::vec3(s.color.r, s.color.g, s.color.b) * s.intensity;
            light.shadows = s.shadows;
            light.shadowStrength = std::clamp(s.shadowStrength, 0.0f, 1.0f);
            light.shadowBias = s.shadowBias;
            if (light.shadows)
                FitShadow(pass, *camera, out, light);
        }
        out.passes.push_back(pass);
    }
}

void SceneRenderCollector::AddMeshes(const Camera& camera, RenderList& out, CameraPass& pass) {
    const LayerMask mask = camera.CullingMask();
    MaterialLibrary& library = MaterialLibrary::Shared();
    _items.clear();
    for (std::uint32_t i = 0; i < _renderers.size(); ++i) {
        const Renderer& r = _renderers[i];
        if (!mask.Contains(r.object->Layer()))
            continue;
        // The material's address serves as sort key and is stored in the batch, so the material
        // must stay in place until the list has been drawn. Materials at different addresses never
        // share a batch, even with equal values.
        _items.push_back({r.filter->SharedMesh().get(), &library.Resolve(r.renderer->Material()), i});
    }
    std::sort(_items.begin(), _items.end());

    pass.firstBatch = static_cast<std::uint32_t>(out.batches.size());
    for (const SortItem& item : _items) {
        // The size test opens a new batch for the camera's first item even when the previous
        // camera ended on the same pair; otherwise its instances would join another pass's batch.
        // It also keeps back() from running on an empty list. Sorted items A/red, A/red, B/red
        // give batches of 2 and 1 instances.
        if (out.batches.size() == pass.firstBatch || out.batches.back().mesh.get() != item.mesh ||
            out.batches.back().material != item.material) {
            MeshBatch batch;
            batch.mesh = _renderers[item.renderer].filter->SharedMesh();
            batch.material = item.material;
            batch.firstInstance = static_cast<std::uint32_t>(out.instances.size());
            out.batches.push_back(std::move(batch));
        }
        const Renderer& r = _renderers[item.renderer];
        const Material& m = *item.material;
        const MaterialPropertyBlock& block = r.renderer->PropertyBlock();
        MeshInstance instance;
        instance.model = r.object->Transform().LocalToWorldMatrix();
        // Without overrides the material's values are taken directly, with no lookups by name.
        if (block.IsEmpty()) {
            instance.color = ToVec4(m.color);
            instance.touchedColor = ToVec4(m.touchedColor);
            instance.params = {m.colorLerp, m.emission, m.glossiness, m.unlit ? 1.0f : 0.0f};
        } else {
            instance.color = ToVec4(block.GetColor("_Color", m.color));
            instance.touchedColor = ToVec4(block.GetColor("_TouchedColor", m.touchedColor));
            // The override is clamped, so a _ColorLerp of 1.3 becomes 1. Unlit has no override and
            // comes from the material in both branches.
            instance.params = {std::clamp(block.GetFloat("_ColorLerp", m.colorLerp), 0.0f, 1.0f),
                               block.GetFloat("_Emission", m.emission),
                               block.GetFloat("_Glossiness", m.glossiness), m.unlit ? 1.0f : 0.0f};
        }
        out.instances.push_back(instance);
        ++out.batches.back().instanceCount;
    }
    pass.batchCount = static_cast<std::uint32_t>(out.batches.size()) - pass.firstBatch;
}

void SceneRenderCollector::AddParticles(const Camera& camera, RenderList& out, CameraPass& pass) {
    const LayerMask mask = camera.CullingMask();
    pass.firstParticleBatch = static_cast<std::uint32_t>(out.particleBatches.size());
    // Stands in for a missing or disabled ParticleRenderer. It is declared outside the loop
    // because `look` may point to it.
    const ParticleRenderer fallback;
    for (const ParticleEmitter* emitter : _emitters) {
        if (!mask.Contains(emitter->GameObject().Layer()))
            continue;
        const ParticleRenderer* look = emitter->GetComponent<ParticleRenderer>();
        if (look == nullptr || !look->IsActiveAndEnabled())
            look = &fallback;

        // The buffer is sized first because GetParticles fills it; the loop below trusts the
        // returned count.
        _particleScratch.resize(emitter->ParticleCount());
        const std::size_t count = emitter->GetParticles(_particleScratch);
        const bool local = emitter->Settings().simulationSpace == ParticleSimulationSpace::Local;
        const glm::mat4& toWorld = emitter->Transform().LocalToWorldMatrix();

        ParticleBatch batch;
        batch.blend = look->Settings().blend;
        batch.softness = look->Settings().softness;
        batch.first = static_cast<std::uint32_t>(out.billboards.size());
        _billboardScratch.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Particle& p = _particleScratch[i];
            // Runs from 0 at birth to 1 at the end: 0.5 seconds left of 2 gives 0.75. A zero
            // lifetime counts as fully aged instead of dividing by zero.
            const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
            ParticleBillboard billboard;
            // Only the centre goes through the matrix; the emitter's scale does not change the
            // billboard's size.
            billboard.center = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            billboard.size = p.size * look->SizeAt(age);
            const Color tint = look->ColorAt(age);
            billboard.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                               p.color.a * tint.a};
            if (billboard.size > 0.0f && billboard.color.a > 0.0f)
                _billboardScratch.push_back(billboard);
        }
        // Billboards have so far gone only to the scratch array, so skipping leaves no empty batch
        // behind.
        if (_billboardScratch.empty())
            continue;
        if (batch.blend == ParticleBlend::Alpha) {
            // Blended particles are drawn far to near so that nearer ones cover farther ones.
            _depthOrder.clear();
            for (std::uint32_t i = 0; i < _billboardScratch.size(); ++i) {
                const glm::vec3 d = _billboardScratch[i].center - pass.position;
                // Negated squared distance makes an ascending sort put the farthest first:
                // distance 10 gives -100, ahead of -4 for distance 2. The order holds within one
                // emitter; batches stay in hierarchy order.
                _depthOrder.emplace_back(-glm::dot(d, d), i);
            }
            std::sort(_depthOrder.begin(), _depthOrder.end());
            for (const auto& entry : _depthOrder)
                out.billboards.push_back(_billboardScratch[entry.second]);
        } else {
            out.billboards.insert(out.billboards.end(), _billboardScratch.begin(), _billboardScratch.end());
        }
        batch.count = static_cast<std::uint32_t>(out.billboards.size()) - batch.first;
        out.particleBatches.push_back(batch);
    }
    pass.particleBatchCount =
        static_cast<std::uint32_t>(out.particleBatches.size()) - pass.firstParticleBatch;
}

void SceneRenderCollector::AddTrails(const Camera& camera, double now, RenderList& out, CameraPass& pass) {
    const LayerMask mask = camera.CullingMask();
    pass.firstRibbon = static_cast<std::uint32_t>(out.ribbons.size());
    const TrailAppearance fallback;
    for (const TrailRenderer* trail : _trails) {
        if (!mask.Contains(trail->GameObject().Layer()))
            continue;
        const TrailAppearance* look = trail->GetComponent<TrailAppearance>();
        if (look == nullptr || !look->IsActiveAndEnabled())
            look = &fallback;
        const TrailAppearanceSettings& style = look->Settings();
        const TrailRendererSettings& settings = trail->Settings();

        // Oldest point first; the object's own position is the head while the trail emits.
        _trailScratch.clear();
        for (const TrailRenderer::Point& point : trail->Points())
            _trailScratch.push_back(point.position);
        const glm::vec3 head = trail->Transform().Position();
        // A head that has barely moved would repeat the last point and leave the end without a
        // usable tangent.
        if (trail->Emitting() && glm::distance(_trailScratch.back(), head) > 1e-4f)
            _trailScratch.push_back(head);
        // One point has no direction, so no ribbon can be built from it.
        if (_trailScratch.size() < 2)
            continue;

        RibbonStrip strip;
        strip.blend = style.blend;
        strip.firstVertex = static_cast<std::uint32_t>(out.ribbonVertices.size());
        const auto& points = trail->Points();
        const float lifetime = std::max(settings.time, 1e-3f);
        const std::size_t n = _trailScratch.size();
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 p = _trailScratch[i];
            // Inner points take the direction between their two neighbours, and the ends use the
            // one neighbour they have.
            const glm::vec3 tangent =
                _trailScratch[std::min(i + 1, n - 1)] - _trailScratch[i > 0 ? i - 1 : 0];
            const glm::vec3 toCamera = pass.position - p;
            // Perpendicular to both the trail and the line to the camera, which turns the ribbon's
            // flat side to the viewer.
            glm::vec3 side = glm::cross(tangent, toCamera);
            const float length = glm::length(side);
            // Looking straight along the trail gives no sideways direction; both vertices then
            // fall on the point instead of becoming NaN.
            if (length < 1e-6f)
                side = glm::vec3(0.0f);
            else
                side /= length;
            // An index past the recorded points is the appended head, which is new by definition
            // and gets age 0.
            const double time = i < points.size() ? points[i].time : now;
            const float age = std::clamp(static_cast<float>((now - time) / lifetime), 0.0f, 1.0f);
            // The width runs linearly from full at the head to tailWidth times full at the tail.
            // Width 0.4 and tailWidth 0.25 give half widths of 0.2, 0.125 and 0.05 at ages 0, 0.5
            // and 1.
            const float halfWidth = settings.width * 0.5f * (1.0f + (style.tailWidth - 1.0f) * age);
            const Color styled = Color::Lerp(style.headColor, style.tailColor, age);
            const Color own = trail->ColorAt(age);
            const Color c{styled.r * own.r, styled.g * own.g, styled.b * own.b, styled.a * own.a};
            const glm::vec4 color = ToVec4(c);
            // Alternating sides make the zigzag order of a triangle strip, so n points give 2n
            // vertices.
            out.ribbonVertices.push_back({p + side * halfWidth, age, color});
            out.ribbonVertices.push_back({p - side * halfWidth, age, color});
        }
        strip.vertexCount = static_cast<std::uint32_t>(out.ribbonVertices.size()) - strip.firstVertex;
        out.ribbons.push_back(strip);
    }
    pass.ribbonCount = static_cast<std::uint32_t>(out.ribbons.size()) - pass.firstRibbon;
}

// Boxes the casters in world axes, cuts that box to the region ahead of the camera, and wraps an
// orthographic light view around the sphere enclosing the rest. Only casters batched for this
// camera count.
void SceneRenderCollector::FitShadow(const CameraPass& pass, const Camera& camera, const RenderList& out,
                                     DirectionalLightData& light) const {
    // The shadow map covers what casts shadows, but never more than the light's shadow distance
    // ahead of the camera, so a vast ground does not spread the map's pixels thin.
    const float reach = std::max(_light->Settings().shadowDistance, 1.0f);
    const glm::vec3 forward = camera.Transform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // With a reach of 40, a camera at the origin looking along +z gets a cube from -20 to 20 in x
    // and y and from 0 to 40 in z.
    const glm::vec3 viewCentre = pass.position + forward * (reach * 0.5f);
    const glm::vec3 viewMin = viewCentre - glm::vec3(reach * 0.5f);
    const glm::vec3 viewMax = viewCentre + glm::vec3(reach * 0.5f);

    // Starts inside out, so the first caster sets both corners; still being inside out afterwards
    // means there were no casters.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (std::uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
        const MeshBatch& batch = out.batches[b];
        if (!batch.material->castShadows || batch.material->transparent)
            continue;
        const Bounds& bounds = batch.mesh->bounds;
        for (std::uint32_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
            const glm::mat4& m = out.instances[i].model;
            const glm::vec3 centre(m * glm::vec4(bounds.center, 1.0f));
            // The absolute matrix columns give the world-axis box around the rotated and scaled
            // mesh box: a unit extent turned 45 degrees about y reaches about 1.41 in x and z.
            const glm::vec3 extent = glm::abs(glm::vec3(m[0])) * bounds.extents.x +
                                     glm::abs(glm::vec3(m[1])) * bounds.extents.y +
                                     glm::abs(glm::vec3(m[2])) * bounds.extents.z;
            lo = glm::min(lo, centre - extent);
            hi = glm::max(hi, centre + extent);
        }
    }
    if (lo.x > hi.x) {
        lo = viewMin;
        hi = viewMax;
    } else {
        lo = glm::max(lo, viewMin);
        hi = glm::min(hi, viewMax);
        // Casters exist but lie outside the camera's region, so the cut box is inside out on some
        // axis and the whole region is used.
        if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) {
            lo = viewMin;
            hi = viewMax;
        }
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal encloses the box from whatever direction the light comes. The minimum
    // keeps the projection from collapsing when the box is tiny.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.5f);
    const glm::vec3 dir = light.direction;
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 lightView = glm::lookAt(centre - dir * (radius * 2.0f), centre, up);
    // The eye sits two radii back, so the sphere spans depths of one to three radii; the planes at
    // 0.5 and 3.5 leave half a radius spare at either end.
    const glm::mat4 lightProjection =
        glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    light.shadowViewProjection = lightProjection * lightView;
}

}  // namespace Engine
