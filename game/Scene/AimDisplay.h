#pragma once

#include "engine/core/Component.h"
#include "game/Player/TrajectoryPreview.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <optional>

namespace Engine {
class PhysicsWorld;
class Transform;
}  // namespace Engine
class PlayerBehaviour;

// What the aiming display is drawn for: the ball, its tuning and the world its preview looks into.
struct AimDisplaySettings {
    PlayerBehaviour* ball = nullptr;
    const PhysicConfig* physicConfig = nullptr;
    const Engine::PhysicsWorld* world = nullptr;  // none: a flat floor, nothing in the way
    float ballRadius = 0.5f;                      // local units, before the ball scale
    float ballFriction = 0.5f;                    // with the floor, combined
    float ballAngularDrag = 0.05f;                // 1/s, the body's own
};

// The ball's aiming display, kept in step with its aim every frame: while a drag aims, a thick
// dotted line of the flight the release would give (the trajectory preview of the launch, until
// the first contact), a band from the ball back towards the finger that stretches with the pull,
// and a ring around the ball that grows and warms with the power; a drag that points the wrong
// way shows only a red band. While the ball waits for its launch and nobody aims, a soft ring
// pulses around it; it never shows on a launched ball.
class AimDisplay : public Engine::ComponentT<AimDisplay> {
public:
    static constexpr std::size_t DotCount = 18;
    static constexpr std::size_t StepsPerDot = 3;  // physics steps between two dots
    static constexpr std::size_t PreviewSteps = DotCount * StepsPerDot;
    // Material names of the display's pieces.
    static constexpr const char* DotMaterial = "aimDot";
    static constexpr const char* BandMaterial = "aimBand";
    static constexpr const char* WrongWayMaterial = "aimWrongWay";
    static constexpr const char* PowerMaterial = "aimPower";
    static constexpr const char* IdleMaterial = "aimIdle";

    explicit AimDisplay(AimDisplaySettings settings);

    // The dots shown now (the preview's points every StepsPerDot steps), world positions.
    std::size_t ShownDots() const { return _shownDots; }
    glm::vec3 DotPosition(std::size_t index) const;
    bool BandShown() const;
    bool PowerRingShown() const;
    bool IdleRingShown() const;
    bool WrongWayShown() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    void ShowAim(const glm::vec3& ballPosition, float worldRadius);
    void HideAim();
    void PlaceBand(const glm::vec3& ballPosition, float worldRadius);

    AimDisplaySettings _settings;
    std::optional<TrajectoryPreview> _preview;
    std::array<glm::vec3, PreviewSteps> _points{};
    std::array<Engine::Transform*, DotCount> _dots{};
    Engine::Transform* _band = nullptr;
    Engine::Transform* _wrongWay = nullptr;
    Engine::Transform* _powerRing = nullptr;
    Engine::Transform* _idleRing = nullptr;
    std::size_t _shownDots = 0;
    float _idleTime = 0.0f;  // s the idle ring has pulsed
};
