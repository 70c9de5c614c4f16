#pragma once

#include "framework/Common/Anim/AnimationData.h"
#include "game/Runtime/IPlayableAnimation.h"

#include <memory>
#include <vector>

namespace Engine {
class ParticleEmitter;
class Transform;
}  // namespace Engine

// A screen animation of the level authored as a clip (a caption that pops and fades), with the
// particle bursts that go with it, shown where the platform stands as the clip starts. The bursts
// come from emitters of their own, with their own generators: playing it draws nothing from the
// game's randomness and touches no body.
class ClipAnimation : public IPlayableAnimation {
public:
    struct Burst {
        Engine::ParticleEmitter* emitter = nullptr;  // none: no burst
        int count = 0;
        const Engine::Transform* at = nullptr;  // where it bursts (the platform's centre); none: the emitter
    };

    explicit ClipAnimation(Common::AnimationData clip, std::vector<Burst> bursts = {});

    // Rewinds the clip when asked and plays it; the bursts go off each time.
    void Play(bool rewind = true) override;

    const Common::AnimationData& Clip() const { return _clip; }
    bool IsPlaying() const { return _clip.IsPlaying(); }

private:
    Common::AnimationData _clip;
    std::vector<Burst> _bursts;
};

// Counts the plays of an animation and passes them on to it (when there is one): the strike
// celebration is both shown and counted.
class CountingAnimation : public IPlayableAnimation {
public:
    explicit CountingAnimation(std::shared_ptr<IPlayableAnimation> inner = nullptr)
        : _inner(std::move(inner)) {}

    void Play(bool rewind = true) override {
        ++_plays;
        if (_inner != nullptr)
            _inner->Play(rewind);
    }
    void SetInner(std::shared_ptr<IPlayableAnimation> inner) { _inner = std::move(inner); }
    int Plays() const { return _plays; }

private:
    std::shared_ptr<IPlayableAnimation> _inner;
    int _plays = 0;
};
