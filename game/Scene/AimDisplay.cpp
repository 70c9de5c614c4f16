/*
 * Draws the aiming aids around the ball: a dotted path, a band pulled back from the ball, a power
 * ring, and a pulsing ring while the ball waits for a drag. Awake creates the pieces once, hidden,
 * and LateUpdate then only moves, scales and toggles them. Each frame it reads the ball's aim and
 * either lets ShowAim place the aiming pieces or has HideAim clear them, while the idle ring is
 * handled apart. The number of dots shown is shared state: ShowAim and HideAim set it, and
 * DotPosition relies on it.
 */
#include "game/Scene/AimDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "game/Level/PhysicConfig.h"
#include "game/Player/PlayerBehaviour.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int RingSegments = 48;
constexpr float RingInner = 0.82f;    // share of the outer radius
constexpr float DotSize = 0.26f;      // world units, the first dot; the last is half of it
constexpr float BandWidth = 0.14f;    // world units
constexpr float BandPerRatio = 2.6f;  // world units of band at full power
constexpr float IdlePulseSeconds = 1.1f;
constexpr float LiftOverFloor = 0.02f;  // keeps the flat pieces off the floor's surface

const Engine::Color PowerLow{1.0f, 0.85f, 0.15f, 0.9f};
const Engine::Color PowerHigh{0.95f, 0.15f, 0.1f, 0.95f};

// A flat ring of outer radius 1 facing up.
std::shared_ptr<Engine::MeshData> RingMesh() {
    // Built on first use and shared by both rings, whose sizes come from their transforms. Because
    // the outer radius is 1, a ring's scale is its radius in world units.
    static const std::shared_ptr<Engine::MeshData> ring = [] {
        auto mesh = std::make_shared<Engine::MeshData>();
        // The loop runs one step past the last segment: 49 pairs for 48 segments. The last pair
        // lies on the first but has a texture coordinate of 1, so the texture does not run
        // backwards across the seam.
        for (int i = 0; i <= RingSegments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / RingSegments;
            const glm::vec3 direction(std::cos(a), 0.0f, std::sin(a));
            for (float r : {RingInner, 1.0f}) {
                mesh->positions.push_back(direction * r);
                mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
                mesh->uvs.emplace_back(static_cast<float>(i) / RingSegments, r);
            }
        }
        for (std::uint32_t i = 0; i < RingSegments; ++i) {
            // Each pair is stored inner vertex first, so segment i uses vertices 2i to 2i + 3. The
            // last segment, 47, takes 94 to 97, which is the end of the 98 vertices.
            const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            // Counter-clockwise seen from above.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
        mesh->RecalculateBounds();
        return mesh;
    }();
    return ring;
}

void RegisterMaterials() {
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Shared();
    auto add = [&library](const char* name, Engine::Color color) {
        // A material already registered under the name is kept, so running Awake again changes
        // nothing and an earlier definition wins.
        if (library.Find(name) != nullptr)
            return;
        Engine::Material material;
        material.name = name;
        material.color = color;
        material.unlit = true;
        // Transparency follows from alpha: the dots at 1.0 are opaque, the other pieces are
        // blended over the floor.
        material.transparent = color.a < 1.0f;
        material.castShadows = false;
        library.Set(material);
    };
    // Strong colours: the floor is pale.
    add(AimDisplay::DotMaterial, {1.0f, 0.42f, 0.08f, 1.0f});
    add(AimDisplay::BandMaterial, {0.16f, 0.22f, 0.38f, 0.85f});
    add(AimDisplay::WrongWayMaterial, {0.9f, 0.1f, 0.12f, 0.85f});
    add(AimDisplay::PowerMaterial, PowerLow);
    add(AimDisplay::IdleMaterial, {1.0f, 1.0f, 1.0f, 0.55f});
}

Engine::Transform& Piece(Engine::GameObject& parent, const std::string& name,
                         std::shared_ptr<Engine::MeshData> mesh, const char* material) {
    Engine::GameObject& object = parent.Scene().CreateGameObject(name, &parent.Transform());
    object.AddComponent<Engine::MeshFilter>(std::move(mesh));
    object.AddComponent<Engine::MeshRenderer>(material);
    // Pieces start hidden, since their place is not known until LateUpdate first shows them.
    object.SetActive(false);
    return object.Transform();
}

// Tests the piece's own flag and acts only on a change, so it can be called every frame without
// switching objects needlessly.
void Show(Engine::Transform* piece, bool shown) {
    if (piece != nullptr && piece->GameObject().ActiveSelf() != shown)
        piece->GameObject().SetActive(shown);
}

bool Shown(const Engine::Transform* piece) {
    return piece != nullptr && piece->GameObject().ActiveSelf();
}

// The turn about the vertical axis that brings +Z onto the direction: for (1, 0, 0) it is atan2(1,
// 0), a quarter turn. A piece turned by it must have its length along local Z.
glm::quat Yaw(const glm::vec3& direction) {
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

AimDisplay::AimDisplay(AimDisplaySettings settings) : _settings(settings) {}

void AimDisplay::Awake() {
    RegisterMaterials();
    // The preview uses the physics world's gravity so that the dots follow the ball's real fall,
    // and standard gravity if there is no world. Without a physics config there is no preview, and
    // LateUpdate draws nothing either.
    if (_settings.physicConfig != nullptr && _settings.world != nullptr)
        _preview.emplace(*_settings.physicConfig, _settings.world->Gravity());
    else if (_settings.physicConfig != nullptr)
        _preview.emplace(*_settings.physicConfig, glm::vec3(0.0f, -9.81f, 0.0f));
    Engine::GameObject& root = GameObject();
    const auto& sphere = Engine::PrimitiveMeshes::Shared(Engine::PrimitiveType::Sphere);
    for (std::size_t i = 0; i < DotCount; ++i)
        _dots[i] = &Piece(root, "AimDot" + std::to_string(i), sphere, DotMaterial);
    const auto& box = Engine::PrimitiveMeshes::Shared(Engine::PrimitiveType::Box);
    _band = &Piece(root, "AimBand", box, BandMaterial);
    _wrongWay = &Piece(root, "AimWrongWay", box, WrongWayMaterial);
    _powerRing = &Piece(root, "AimPowerRing", RingMesh(), PowerMaterial);
    _idleRing = &Piece(root, "AimIdleRing", RingMesh(), IdleMaterial);
}

// Hidden dots keep their old transforms, so an index past the shown ones gives the origin and not
// a stale place.
glm::vec3 AimDisplay::DotPosition(std::size_t index) const {
    return index < _shownDots ? _dots[index]->Position() : glm::vec3(0.0f);
}

bool AimDisplay::BandShown() const {
    return Shown(_band);
}
bool AimDisplay::PowerRingShown() const {
    return Shown(_powerRing);
}
bool AimDisplay::IdleRingShown() const {
    return Shown(_idleRing);
}
bool AimDisplay::WrongWayShown() const {
    return Shown(_wrongWay);
}

// Runs after the frame's updates, so the pieces follow where the ball has ended up. Without a ball
// or a config it returns early and leaves the pieces as they are.
void AimDisplay::LateUpdate() {
    PlayerBehaviour* ball = _settings.ball;
    if (ball == nullptr || _settings.physicConfig == nullptr)
        return;
    const bool waiting = ball->DragEnabled() && ball->GameObject().ActiveInHierarchy();
    const AimState& aim = ball->Aim();
    const glm::vec3 position = ball->Transform().Position();
    // The authored radius is scaled by the config's ball scale, so the rings, the band and the
    // preview fit the ball's size in the world.
    const float radius = _settings.ballRadius * _settings.physicConfig->BallScale().x;
    if (waiting && aim.aiming) {
        ShowAim(position, radius);
    } else {
        HideAim();
    }
    const bool idle = waiting && !aim.aiming;
    Show(_idleRing, idle);
    if (idle) {
        // Unscaled time keeps the ring pulsing even when the game's time scale is 0.
        _idleTime += Engine::Time::UnscaledDeltaTime();
        // The sine is shifted into 0 to 1, so the ring swings between 1.5 and 1.85 ball radii once
        // every 1.1 s.
        const float pulse = 0.5f + 0.5f * std::sin(_idleTime * 6.2831853f / IdlePulseSeconds);
        // One radius below the ball's centre is the floor it rests on, and the lift raises the
        // ring just clear of it: for a radius of 0.5 that is 0.48 below the centre.
        _idleRing->SetPosition(position + glm::vec3(0.0f, LiftOverFloor - radius, 0.0f));
        _idleRing->SetLocalScale(glm::vec3(radius * (1.5f + 0.35f * pulse)));
    } else {
        // Resetting the time makes the next wait start at the middle of the pulse, 1.675 radii,
        // and not wherever the last one stopped.
        _idleTime = 0.0f;
    }
}

void AimDisplay::ShowAim(const glm::vec3& ballPosition, float radius) {
    const AimState& aim = _settings.ball->Aim();
    PlaceBand(ballPosition, radius);
    // Cleared first, so an aim the wrong way, or one without a preview, shows no dots from the
    // frame before.
    _shownDots = 0;
    if (!aim.wrongWay && _preview) {
        TrajectoryBall body;
        body.position = ballPosition;
        body.radius = radius;
        body.friction = _settings.ballFriction;
        body.angularDrag = _settings.ballAngularDrag;
        if (const Engine::Rigidbody* rigidBody = _settings.ball->RigidBody())
            body.mass = rigidBody->Mass();
        TrajectoryWorld world;
        world.world = _settings.world;
        // The path tells the two kinds of collider apart by layer: the default layer is floor, the
        // "Object" layer holds the obstacles.
        world.floors = Engine::LayerMask::FromLayer(
            Engine::LayerRegistry::Shared().NameToLayer(Engine::LayerRegistry::DefaultLayerName));
        world.obstacles = Engine::LayerMask::FromLayer(Engine::LayerRegistry::Shared().NameToLayer("Object"));
        const std::size_t count = _preview->Compute(body, aim.launchVector, _points, world);
        // Whole groups of steps only: if a dot stood for 5 steps, 23 computed points would give 4
        // dots and the last 3 points would go unused.
        _shownDots = count / StepsPerDot;
    }
    for (std::size_t i = 0; i < DotCount; ++i) {
        const bool shown = i < _shownDots;
        Show(_dots[i], shown);
        if (!shown)
            continue;
        // The fade stays below 1, so sizes shrink from 0.26 towards half of that; a dot halfway
        // along is 0.195.
        const float fade = static_cast<float>(i) / static_cast<float>(DotCount);
        // A dot takes the last point of its group, so the first one lies ahead of the ball and not
        // on it. As only full groups count, the index stays within the points just computed.
        _dots[i]->SetPosition(_points[(i + 1) * StepsPerDot - 1]);
        _dots[i]->SetLocalScale(glm::vec3(DotSize * (1.0f - 0.5f * fade)));
    }
    Show(_powerRing, !aim.wrongWay);
    if (!aim.wrongWay) {
        // The clamped ratio drives both size and colour: at 0.5 the ring is 2 ball radii wide from
        // its centre and its colour lies midway between the low and high tints.
        const float r = std::clamp(aim.ratio, 0.0f, 1.0f);
        _powerRing->SetPosition(ballPosition + glm::vec3(0.0f, LiftOverFloor - radius, 0.0f));
        _powerRing->SetLocalScale(glm::vec3(radius * (1.4f + 1.2f * r)));
        auto* renderer = _powerRing->GameObject().GetComponent<Engine::MeshRenderer>();
        Engine::MaterialPropertyBlock block;
        // The block tints this renderer alone and leaves the shared material as it is. It is read
        // before being written so that other properties set on the renderer survive.
        renderer->GetPropertyBlock(block);
        block.SetColor("_Color", Engine::Color::Lerp(PowerLow, PowerHigh, r));
        renderer->SetPropertyBlock(block);
    }
}

// From the ball back towards the finger: the pull of the slingshot, red when it pulls the wrong way.
void AimDisplay::PlaceBand(const glm::vec3& ballPosition, float radius) {
    const AimState& aim = _settings.ball->Aim();
    Engine::Transform* band = aim.wrongWay ? _wrongWay : _band;
    // The piece for the other direction is hidden first, so the two bands never show together when
    // the aim flips.
    Show(aim.wrongWay ? _band : _wrongWay, false);
    const glm::vec3 flat(aim.launchVector.x, 0.0f, aim.launchVector.z);
    const float length = glm::length(flat);
    // A launch with no horizontal part has no direction to pull back along, and the division below
    // would be by zero.
    if (length <= 0.0f) {
        Show(band, false);
        return;
    }
    const glm::vec3 back = -flat / length;
    // The square root makes weak pulls easier to see: a ratio of 0.25 already gives half the
    // stretch, 1.3 units beyond the radius. Ratios above 1 are held at the full 2.6.
    const float bandLength = radius + BandPerRatio * std::clamp(std::sqrt(aim.ratio), 0.0f, 1.0f);
    Show(band, true);
    // The box is placed by its middle, so moving it back by half its length puts one end at the
    // ball's centre. It lies about halfway between that centre and the floor.
    band->SetPosition(ballPosition + back * (bandLength * 0.5f) +
                      glm::vec3(0.0f, LiftOverFloor - radius * 0.5f, 0.0f));
    band->SetRotation(Yaw(back));
    band->SetLocalScale({BandWidth, 0.04f, bandLength});
}

// Leaves the idle ring alone, since LateUpdate decides on it right after this call. The count is
// zeroed as well, so DotPosition stops reporting the hidden dots.
void AimDisplay::HideAim() {
    _shownDots = 0;
    for (Engine::Transform* dot : _dots)
        Show(dot, false);
    Show(_band, false);
    Show(_wrongWay, false);
    Show(_powerRing, false);
}
