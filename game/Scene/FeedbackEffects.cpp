/*
 * Answers hits and bursts of pieces with glow, debris, a combo caption, haptics, a short hit stop
 * and a camera shake. The event methods mostly set timers and counters, and LateUpdate plays them
 * out in unscaled time. While hit-stop frames remain, LateUpdate only counts them down, so
 * flashes, shake and caption wait and the held emitters stay paused. Flashes live in a fixed table
 * whose first _flashCount entries are in use.
 */
#include "game/Scene/FeedbackEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/backend/Material.h"
#include "engine/ui/Text.h"
#include "framework/Common/Settings/IUserUseVibrationStream.h"
#include "game/Scene/LocalizedLabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// The piece's own renderer wins, then the first one found on a direct child; deeper levels are not
// searched. Null when neither has one.
const Engine::MeshRenderer* RendererOf(const Engine::GameObject& piece) {
    if (const auto* renderer = piece.GetComponent<Engine::MeshRenderer>())
        return renderer;
    const Engine::Transform& transform = piece.Transform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        if (const auto* renderer = transform.GetChild(i).GameObject().GetComponent<Engine::MeshRenderer>())
            return renderer;
    return nullptr;
}

}  // namespace

FeedbackEffects::FeedbackEffects(FeedbackTargets targets, FeedbackSettings settings)
    : _targets(std::move(targets)), _settings(settings) {}

FeedbackEffects::~FeedbackEffects() {
    _vibrationSetting.Dispose();
}

void FeedbackEffects::OnDestroy() {
    _vibrationSetting.Dispose();
}

// The old subscription goes before the new stream is stored, so two streams never drive the flag
// together. A null stream ends the following and leaves the last value in force.
void FeedbackEffects::FollowVibration(std::shared_ptr<Common::User::IUserUseVibrationStream> setting) {
    _vibrationSetting.Dispose();
    _vibrationStream = std::move(setting);
    if (_vibrationStream)
        _vibrationSetting = _vibrationStream->Subscribe([this](bool on) { _vibrationOn = on; });
}

// The colour the piece shows now: its own property block overrides the material's values, and
// _ColorLerp blends base into touched. Alpha is forced to 1 so that debris starts opaque; a piece
// without a renderer gives white.
Engine::Color FeedbackEffects::PieceColor(const Engine::GameObject& piece) {
    const Engine::MeshRenderer* renderer = RendererOf(piece);
    if (renderer == nullptr)
        return Engine::Color::White();
    const Engine::Material& material = Engine::MaterialLibrary::Shared().Resolve(renderer->Material());
    const Engine::MaterialPropertyBlock& block = renderer->PropertyBlock();
    const Engine::Color base = block.GetColor("_Color", material.color);
    const Engine::Color touched = block.GetColor("_TouchedColor", material.touchedColor);
    Engine::Color color =
        Engine::Color::Lerp(base, touched, block.GetFloat("_ColorLerp", material.colorLerp));
    color.a = 1.0f;
    return color;
}

void FeedbackEffects::PieceTouched(Engine::GameObject& piece, float ballSpeed) {
    if (auto* renderer = const_cast<Engine::MeshRenderer*>(RendererOf(piece))) {
        // A renderer holds one slot at most: a second touch restarts its time instead of adding an
        // entry. With the table full the piece gets no glow, but the hit and the haptics below
        // still follow.
        auto known = std::find_if(_flashes.begin(), _flashes.begin() + static_cast<long>(_flashCount),
                                  [renderer](const Flash& flash) { return flash.renderer == renderer; });
        if (known != _flashes.begin() + static_cast<long>(_flashCount)) {
            known->left = _settings.flashSeconds;
        } else if (_flashCount < MaxFlashes) {
            _flashes[_flashCount++] = Flash{renderer, &piece, _settings.flashSeconds};
            SetGlow(*renderer, 1.0f);
        }
    }
    if (ballSpeed >= _settings.strongHitSpeed) {
        StrongHit();
        Vibrate(Engine::HapticFeedback::MediumImpact);
    } else {
        Vibrate(Engine::HapticFeedback::LightImpact);
    }
}

void FeedbackEffects::PieceBursts(const Engine::GameObject& piece, const glm::vec3& position, int score) {
    (void)score;
    // The table keeps raw pointers, so the piece's flashes end here, before the piece can go away.
    // Walking backwards suits EndFlash, which moves the last entry into the freed slot.
    for (std::size_t i = _flashCount; i-- > 0;)
        if (_flashes[i].piece == &piece)
            EndFlash(i);
    if (_targets.debris != nullptr) {
        _targets.debris->SetStartColor(PieceColor(piece));
        _targets.debris->Emit(_settings.debrisPerPiece, position);
    }
    const double now = Engine::Time::UnscaledTime();
    // Each burst is measured against the one before, not the first of the chain: bursts inside the
    // window count 1, 2, 3, and a longer gap starts again at 1.
    _combo = now - _lastBurst <= _settings.comboWindowSeconds ? _combo + 1 : 1;
    _lastBurst = now;
    if (_combo >= _settings.comboMinimum && _targets.comboCaption != nullptr) {
        _targets.comboCaption->SetText(fmt::format(fmt::runtime(LocalizedLabel::TextOf(ComboTerm)), _combo));
        _targets.comboCaption->GameObject().SetActive(true);
        _comboShownLeft = _settings.comboCaptionSeconds;
    }
}

void FeedbackEffects::Exploded(const glm::vec3& position) {
    (void)position;
    StrongHit();
    Vibrate(Engine::HapticFeedback::HeavyImpact);
}

bool FeedbackEffects::ComboShown() const {
    return _targets.comboCaption != nullptr && _targets.comboCaption->GameObject().ActiveSelf();
}

void FeedbackEffects::StrongHit() {
    // The longer stop wins and stops don't add up: with 2 frames left and a setting of 4, the
    // result is 4, not 6.
    _hitStopFrames = std::max(_hitStopFrames, _settings.hitStopFrames);
    _shakePending = true;
    HoldEmitters(_hitStopFrames > 0);
}

void FeedbackEffects::Vibrate(Engine::HapticFeedback feedback) {
    if (!_vibrationOn || !_targets.haptics)
        return;
    const double now = Engine::Time::UnscaledTime();
    // A pulse too soon after the last one is dropped, not queued, and doesn't move the time the
    // gap is measured from.
    if (now - _lastVibration < _settings.hapticsGapSeconds)
        return;
    _lastVibration = now;
    ++_vibrations;
    _targets.haptics->Play(feedback);
}

void FeedbackEffects::SetGlow(Engine::MeshRenderer& renderer, float glow) {
    Engine::MaterialPropertyBlock block;
    // The current block is read first so that writing it back keeps the piece's other overrides,
    // such as its colour.
    renderer.GetPropertyBlock(block);
    block.SetFloat("_Emission", glow);
    renderer.SetPropertyBlock(block);
}

void FeedbackEffects::HoldEmitters(bool held) {
    // Acts on a change only, so a second strong hit during a stop leaves the emitters as they are.
    if (held == _emittersHeld)
        return;
    _emittersHeld = held;
    for (Engine::ParticleEmitter* emitter : _targets.held) {
        if (emitter == nullptr)
            continue;
        if (held && !emitter->IsStopped())
            emitter->Pause();
        else if (!held && emitter->IsPaused())
            emitter->Play();
        // A stopped burst emitter still moves its live particles: freeze them by hand.
        if (held && emitter->IsStopped() && emitter->ParticleCount() > 0) {
            emitter->Play();
            emitter->Pause();
        }
    }
}

void FeedbackEffects::LateUpdate() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    // With 3 frames set, three updates return early, the third also releases the emitters, and the
    // shake begins on the fourth.
    if (_hitStopFrames > 0) {
        --_hitStopFrames;
        if (_hitStopFrames == 0)
            HoldEmitters(false);
        return;  // the effects' clock stands still
    }
    if (_shakePending) {
        _shakePending = false;
        _shakeLeft = _settings.shakeSeconds;
        _shakeTime = 0.0f;
    }
    UpdateFlashes(dt);
    UpdateShake(dt);
    if (_comboShownLeft > 0.0f) {
        _comboShownLeft -= dt;
        if (_comboShownLeft <= 0.0f && _targets.comboCaption != nullptr)
            _targets.comboCaption->GameObject().SetActive(false);
    }
}

void FeedbackEffects::UpdateFlashes(float dt) {
    for (std::size_t i = _flashCount; i-- > 0;) {
        Flash& flash = _flashes[i];
        flash.left -= dt;
        if (flash.left <= 0.0f)
            EndFlash(i);
        else
            SetGlow(*flash.renderer, flash.left / _settings.flashSeconds);
    }
}

void FeedbackEffects::EndFlash(std::size_t index) {
    SetGlow(*_flashes[index].renderer, 0.0f);
    // The last entry fills the gap, so order isn't kept. Ending index 0 of three moves index 2
    // there, which a backward walk has already visited.
    _flashes[index] = _flashes[--_flashCount];
}

void FeedbackEffects::UpdateShake(float dt) {
    Engine::Transform* camera = _targets.camera;
    if (camera == nullptr)
        return;
    if (_shakeLeft <= 0.0f) {
        if (_cameraMoved) {
            camera->SetLocalPosition(_cameraRest);
            _cameraMoved = false;
        }
        return;
    }
    if (!_cameraMoved) {
        // The rest position is taken only when the camera is not yet displaced. A new shake during
        // an old one keeps it, so offsets don't pile up and the camera returns exactly there.
        _cameraRest = camera->LocalPosition();
        _cameraMoved = true;
    }
    _shakeTime += dt;
    _shakeLeft -= dt;
    // A fixed pattern of two detuned waves, fading out: no random draw, the same every run.
    const float fade = std::max(0.0f, _shakeLeft) / _settings.shakeSeconds;
    // Squaring makes the fade soft at the end: with half the time left the amplitude is a quarter.
    const float a = _settings.shakeAmplitude * fade * fade;
    const glm::vec3 offset(a * std::sin(_shakeTime * 91.0f), a * 0.6f * std::sin(_shakeTime * 67.0f + 1.3f),
                           0.0f);
    camera->SetLocalPosition(_cameraRest + offset);
}
