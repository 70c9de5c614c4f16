#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/platform/IHaptics.h"
#include "game/Effects/IImpactListener.h"
#include "rx/Disposable.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

namespace Common::User {
class IUserUseVibrationStream;
}
namespace Engine {
class MeshRenderer;
class ParticleEmitter;
class Transform;
namespace UI {
class Text;
}
}  // namespace Engine

// The tuning of the hits' feedback; seconds are real (unscaled) time.
struct FeedbackSettings {
    int debrisPerPiece = 20;           // particles in the piece's colour when it bursts
    float flashSeconds = 0.12f;        // the touched piece glows this long
    float strongHitSpeed = 7.0f;       // world units per second of the ball: a strong hit
    int hitStopFrames = 4;             // frames the effects hold still on a strong hit or explosion
    float shakeSeconds = 0.28f;        // camera shake after a strong hit or explosion
    float shakeAmplitude = 0.14f;      // world units at the start of the shake
    float comboWindowSeconds = 0.6f;   // bursts closer than this build a combo
    int comboMinimum = 3;              // pieces in a row that show the combo caption
    float comboCaptionSeconds = 1.0f;  // how long the caption shows
    float hapticsGapSeconds = 0.08f;   // at most one vibration this often
};

// What the feedback acts on. Every pointer is a scene piece that outlives the component; all may
// be null (that part of the feedback is then left out).
struct FeedbackTargets {
    Engine::ParticleEmitter* debris = nullptr;   // emitter of the pieces' debris
    std::vector<Engine::ParticleEmitter*> held;  // emitters frozen during a hit-stop (debris included)
    Engine::Transform* camera = nullptr;         // shaken in its local position
    Engine::UI::Text* comboCaption = nullptr;    // on the board, hidden until a combo
    std::shared_ptr<Engine::IHaptics> haptics;
};

// Makes the hits of a shot felt: debris in the colour of each piece that bursts, a short glow on
// each piece the ball touches, a hit-stop, a light camera shake on strong hits and explosions, a
// "Combo xN!" caption for pieces that burst in quick succession and, with the vibration setting
// on, a vibration on hits. It only presents: the hit-stop freezes the effects' own clock (the
// particles, the glow, the shake), never the physics step, so every run simulates the same.
class FeedbackEffects : public Engine::ComponentT<FeedbackEffects>, public IImpactListener {
public:
    static constexpr const char* ComboTerm = "Game/Combo";
    static constexpr std::size_t MaxFlashes = 24;

    FeedbackEffects(FeedbackTargets targets, FeedbackSettings settings = {});
    ~FeedbackEffects() override;

    // Vibration follows the user's setting from now on (off until it says otherwise).
    void FollowVibration(std::shared_ptr<Common::User::IUserUseVibrationStream> setting);

    void PieceTouched(Engine::GameObject& piece, float ballSpeed) override;
    void PieceBursts(const Engine::GameObject& piece, const glm::vec3& position, int score) override;
    void Exploded(const glm::vec3& position) override;

    // State for tests and tools.
    int HitStopFramesLeft() const { return _hitStopFrames; }
    bool Shaking() const { return _shakeLeft > 0.0f; }
    int Combo() const { return _combo; }
    bool ComboShown() const;
    std::size_t Flashing() const { return _flashCount; }
    int Vibrations() const { return _vibrations; }

    // The colour a piece shows now: its material's look with its own overrides.
    static Engine::Color PieceColor(const Engine::GameObject& piece);

protected:
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }
    void OnDestroy() override;

private:
    struct Flash {
        Engine::MeshRenderer* renderer = nullptr;
        const Engine::GameObject* piece = nullptr;
        float left = 0.0f;  // s
    };

    void StrongHit();
    void Vibrate(Engine::HapticFeedback feedback);
    void SetGlow(Engine::MeshRenderer& renderer, float glow);
    void HoldEmitters(bool held);
    void UpdateFlashes(float dt);
    void UpdateShake(float dt);
    void EndFlash(std::size_t index);

    FeedbackTargets _targets;
    FeedbackSettings _settings;
    std::array<Flash, MaxFlashes> _flashes{};
    std::size_t _flashCount = 0;
    int _hitStopFrames = 0;
    bool _emittersHeld = false;
    float _shakeLeft = 0.0f;
    float _shakeTime = 0.0f;
    bool _shakePending = false;  // starts when the hit-stop ends
    glm::vec3 _cameraRest{0.0f};
    bool _cameraMoved = false;
    double _lastBurst = -1.0e9;  // unscaled s
    int _combo = 0;
    float _comboShownLeft = 0.0f;
    double _lastVibration = -1.0e9;
    int _vibrations = 0;
    bool _vibrationOn = false;
    std::shared_ptr<Common::User::IUserUseVibrationStream> _vibrationStream;  // held while followed
    Rx::Disposable _vibrationSetting;
};
