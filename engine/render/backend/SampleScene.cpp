/*
 * Builds a small demonstration scene and plays a short scripted sequence in it. BuildSampleScene
 * registers the materials, replaces the global environment, creates the objects and gathers
 * pointers to them in a SampleScene, which it returns and also hands to a director component. The
 * director's Update adds up the frame time and derives the ball's position, the arrow's visibility
 * and the pieces' look from that total, then fires the particle bursts once. The objects must stay
 * alive as long as the director updates.
 */
#include "engine/render/backend/SampleScene.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/Light.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/ParticleRenderer.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "engine/render/backend/RenderSettings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// Position and scale are local to the parent when one is given. Shapes of one type use the same
// shared mesh, and the material is referred to by name.
GameObject& AddShape(Scene& scene, const std::string& name, PrimitiveType type, const std::string& material,
                     const glm::vec3& position, const glm::vec3& scale, Transform* parent = nullptr) {
    GameObject& object = scene.CreateGameObject(name, parent);
    object.Transform().SetLocalPosition(position);
    object.Transform().SetLocalScale(scale);
    object.AddComponent<MeshFilter>(PrimitiveMeshes::Shared(type));
    object.AddComponent<MeshRenderer>(material);
    return object;
}

// The names set here are the ones BuildSampleScene passes to AddShape, so a rename has to be made
// in both places.
void RegisterMaterials() {
    MaterialLibrary& library = MaterialLibrary::Shared();
    Material floor;
    floor.name = "SampleFloor";
    floor.color = {0.74f, 0.77f, 0.82f, 1.0f};
    floor.glossiness = 0.05f;
    library.Set(floor);

    Material ground;
    ground.name = "SampleGround";
    ground.color = {0.36f, 0.55f, 0.72f, 1.0f};
    ground.glossiness = 0.0f;
    ground.castShadows = false;
    library.Set(ground);

    Material piece;
    piece.name = "SamplePiece";
    piece.color = {0.18f, 0.62f, 0.86f, 1.0f};
    // The look the director blends the pieces towards through "_ColorLerp".
    piece.touchedColor = {1.0f, 0.42f, 0.28f, 1.0f};
    piece.glossiness = 0.35f;
    library.Set(piece);

    Material ball;
    ball.name = "SampleBall";
    ball.color = {1.0f, 0.84f, 0.2f, 1.0f};
    ball.glossiness = 0.8f;
    library.Set(ball);

    Material arrow;
    arrow.name = "SampleArrow";
    arrow.color = {1.0f, 1.0f, 1.0f, 0.75f};
    arrow.unlit = true;
    arrow.transparent = true;
    arrow.castShadows = false;
    library.Set(arrow);
}

// The emitter stays quiet by itself, with a zero rate and no play on awake; particles come only
// from the director's Emit calls.
ParticleEmitter& AddEmitter(Scene& scene, const std::string& name, const Color& color, float size,
                            float speed, float lifetime, ParticleBlend blend, std::uint64_t seed) {
    GameObject& object = scene.CreateGameObject(name);
    ParticleEmitterSettings settings;
    settings.shape = ParticleShape::Sphere;
    settings.radius = 0.35f;
    settings.startColor = color;
    settings.startSize = size;
    settings.startSpeed = speed;
    settings.startLifetime = lifetime;
    // The three emitters built below are all alpha-blended, so they use -0.05 here and a softness
    // of 0.45.
    settings.gravityModifier = blend == ParticleBlend::Additive ? 0.15f : -0.05f;
    settings.rateOverTime = 0.0f;
    settings.playOnAwake = false;
    settings.seed = seed;
    auto& emitter = object.AddComponent<ParticleEmitter>(settings);
    ParticleRendererSettings look;
    look.blend = blend;
    look.softness = blend == ParticleBlend::Additive ? 0.8f : 0.45f;
    object.AddComponent<ParticleRenderer>(look);
    return emitter;
}

}  // namespace

// Builds a rotation that turns local +z to forward, keeping local +y as near to up as it can.
// Forward must not be zero, since it is normalised.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // When forward is parallel to up the cross product vanishes and cannot be normalised. The z
    // axis then stands in for up: forward (0, 1, 0) gives x = (-1, 0, 0) and y = (0, 0, 1).
    if (glm::length(x) < 1e-5f)
        x = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), z);
    x = glm::normalize(x);
    // Already unit length, as z and x are perpendicular unit vectors. This order also keeps the
    // basis right-handed, which quat_cast needs to read it as a pure rotation.
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

SampleScene BuildSampleScene(Scene& scene) {
    RegisterMaterials();
    RenderEnvironment environment;
    environment.ambientColor = {0.42f, 0.45f, 0.52f, 1.0f};
    environment.fog = true;
    environment.fogColor = {0.55f, 0.72f, 0.86f, 1.0f};
    environment.fogStart = 25.0f;
    environment.fogEnd = 70.0f;
    RenderSettings::SetEnvironment(environment);

    SampleScene objects;
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.Transform().SetPosition({0.0f, 11.0f, -15.0f});
    cameraObject.Transform().SetRotation(
        LookRotation(glm::vec3(0.0f, 1.0f, 1.5f) - glm::vec3(0.0f, 11.0f, -15.0f)));
    CameraSettings cameraSettings;
    cameraSettings.fieldOfView = 60.0f;
    // The background matches the fog, so distant ground fades into it without a visible edge.
    cameraSettings.backgroundColor = environment.fogColor;
    objects.camera = &cameraObject.AddComponent<Camera>(cameraSettings);

    GameObject& lightObject = scene.CreateGameObject("Light");
    lightObject.Transform().SetRotation(LookRotation({-0.45f, -1.0f, 0.55f}));
    LightSettings lightSettings;
    lightSettings.color = {1.0f, 0.97f, 0.9f, 1.0f};
    lightSettings.intensity = 0.75f;
    lightSettings.shadowStrength = 0.65f;
    objects.light = &lightObject.AddComponent<Light>(lightSettings);

    // The 10 × 10 plane becomes 80 × 80. It lies 0.02 below the floor's top, which is at y = 0
    // (-0.25 plus half of 0.5), so the two surfaces do not coincide.
    AddShape(scene, "Ground", PrimitiveType::Plane, "SampleGround", {0.0f, -0.02f, 0.0f}, {8.0f, 1.0f, 8.0f});
    AddShape(scene, "Floor", PrimitiveType::Box, "SampleFloor", {0.0f, -0.25f, 1.5f}, {9.0f, 0.5f, 13.0f});

    // A small structure: two towers of boxes and a bridge, a column on each side.
    GameObject& structure = scene.CreateGameObject("Structure");
    // Numbers the names in step with the index in objects.pieces. The director staggers its
    // effects by that index, so the order of the piece calls below matters.
    int n = 0;
    const auto piece = [&](PrimitiveType type, glm::vec3 position, glm::vec3 scale) {
        GameObject& object = AddShape(scene, "Piece" + std::to_string(n++), type, "SamplePiece", position,
                                      scale, &structure.Transform());
        objects.pieces.push_back(object.GetComponent<MeshRenderer>());
    };
    // Box centres at 0.5, 1.5 and 2.5 stack each tower from the floor to y = 3; left boxes get
    // even indices and right ones odd.
    for (int level = 0; level < 3; ++level) {
        const float y = 0.5f + static_cast<float>(level);
        piece(PrimitiveType::Box, {-1.3f, y, 3.0f}, {1.0f, 1.0f, 1.0f});
        piece(PrimitiveType::Box, {1.3f, y, 3.0f}, {1.0f, 1.0f, 1.0f});
    }
    // The bridge's underside is at 3.25 - 0.25 = 3, right on the towers, and its top at 3.5
    // carries the sphere centred at y = 4.
    piece(PrimitiveType::Box, {0.0f, 3.25f, 3.0f}, {3.8f, 0.5f, 1.0f});
    piece(PrimitiveType::Cylinder, {-3.0f, 1.0f, 4.5f}, {0.8f, 1.0f, 0.8f});
    piece(PrimitiveType::Cylinder, {3.0f, 1.0f, 4.5f}, {0.8f, 1.0f, 0.8f});
    piece(PrimitiveType::Capsule, {0.0f, 1.0f, 5.5f}, {0.8f, 1.0f, 0.8f});
    piece(PrimitiveType::Sphere, {0.0f, 4.0f, 3.0f}, {1.0f, 1.0f, 1.0f});

    // A radius of 0.5 at y = 0.5 rests on the floor. The position equals the director's start of
    // the path, so the ball does not jump on the first update.
    GameObject& ball =
        AddShape(scene, "Ball", PrimitiveType::Sphere, "SampleBall", {0.0f, 0.5f, -4.0f}, glm::vec3(1.0f));
    TrailRendererSettings trailSettings;
    trailSettings.time = 0.45f;
    trailSettings.width = 0.8f;
    trailSettings.minVertexDistance = 0.05f;
    objects.trail = &ball.AddComponent<TrailRenderer>(trailSettings);
    TrailAppearanceSettings trailLook;
    trailLook.headColor = {1.0f, 0.55f, 0.1f, 0.9f};
    trailLook.tailColor = {1.0f, 0.3f, 0.1f, 0.0f};
    trailLook.tailWidth = 0.3f;
    ball.AddComponent<TrailAppearance>(trailLook);
    objects.ball = &ball;

    // Lies just above the floor and starts under the ball; scaled by 3 along z, it reaches from z
    // = -4 to -1.
    GameObject& arrow = AddShape(scene, "AimArrow", PrimitiveType::Arrow, "SampleArrow", {0.0f, 0.02f, -4.0f},
                                 {2.2f, 1.0f, 3.0f});
    objects.arrow = &arrow;

    objects.pouf =
        &AddEmitter(scene, "Pouf", {1.0f, 1.0f, 1.0f, 0.9f}, 0.7f, 2.2f, 0.9f, ParticleBlend::Alpha, 3);
    objects.gain =
        &AddEmitter(scene, "Gain", {1.0f, 0.62f, 0.05f, 1.0f}, 0.4f, 3.5f, 0.8f, ParticleBlend::Alpha, 5);
    objects.collect = &AddEmitter(scene, "Collect", {0.15f, 0.85f, 0.35f, 1.0f}, 0.35f, 3.0f, 0.8f,
                                  ParticleBlend::Alpha, 7);

    // Comes last, once every pointer in objects has been filled in.
    scene.CreateGameObject("Director").AddComponent<SampleSceneDirector>(objects);
    return objects;
}

void SampleSceneDirector::Update() {
    _time += Time::DeltaTime();
    const float t = static_cast<float>(_time);
    // The ball rolls in from the launch point towards the structure over 1.2 s.
    if (_objects.ball != nullptr) {
        // Stops at 1, so the ball stays at the end of its path. Halfway, s = 0.5 gives x =
        // sin(1.25) × 0.8, about 0.76, and z = -1.5; the end is at x of about 0.48 and z = 1.
        const float s = std::min(t / 1.2f, 1.0f);
        _objects.ball->Transform().SetPosition({std::sin(s * 2.5f) * 0.8f, 0.5f, -4.0f + s * 5.0f});
    }
    if (_objects.arrow != nullptr)
        _objects.arrow->SetActive(t < 0.25f);
    // Pieces take on their touched look one after another, the first one flashes.
    for (std::size_t i = 0; i < _objects.pieces.size(); ++i) {
        // Each piece starts 0.06 s after the one before and blends for 0.25 s: piece 0 from 0.45
        // to 0.7 s, piece 10 from 1.05 to 1.3 s.
        const float start = 0.45f + 0.06f * static_cast<float>(i);
        const float lerp = std::clamp((t - start) / 0.25f, 0.0f, 1.0f);
        MaterialPropertyBlock block;
        // The block is read before it is changed and written back, so that overrides not touched
        // here are kept.
        _objects.pieces[i]->GetPropertyBlock(block);
        // Every third piece (indices 2, 5 and 8) keeps its own colour.
        block.SetFloat("_ColorLerp", i % 3 == 2 ? 0.0f : lerp);
        // A triangular pulse: zero until 0.65 s, 0.7 at its peak at 0.9 s and zero again from 1.15
        // s.
        if (i == 0)
            block.SetFloat("_Emission", std::max(0.0f, 1.0f - std::abs(t - 0.9f) * 4.0f) * 0.7f);
        _objects.pieces[i]->SetPropertyBlock(block);
    }
    // The flag makes this happen once, on the first update at or past 0.7 s; a frame rarely lands
    // on that moment exactly. Pouf and gain appear 0.3 in front of the left tower, whose front
    // face is at z = 2.5.
    if (!_burst && t >= 0.7f) {
        _burst = true;
        if (_objects.pouf != nullptr)
            _objects.pouf->Emit(14, {-1.3f, 1.5f, 2.2f});
        if (_objects.gain != nullptr)
            _objects.gain->Emit(18, {-1.3f, 1.8f, 2.2f});
        if (_objects.collect != nullptr)
            _objects.collect->Emit(18, {2.6f, 1.2f, 0.5f});
    }
}

}  // namespace Engine
