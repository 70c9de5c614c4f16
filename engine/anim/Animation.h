#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimatorParameters;
class StateMachineBehaviour;

// The playing state of one clip on an Animation.
struct AnimationState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0f;   // seconds since the start of the clip (not wrapped)
    float speed = 1.0f;  // multiplies the frame's time
    bool playing = false;
    WrapMode wrapMode = WrapMode::Once;

    float Length() const { return clip ? clip->Length() : 0.0f; }
    // time / length (0 for an empty clip).
    float NormalizedTime() const;
};

// The legacy animation component: named clips of keyframed curves, one playing at a time. A clip
// advances in Update with the game's time (or unscaled time) and shows its pose on this object
// and the objects below it.
class Animation : public ComponentT<Animation> {
public:
    Animation() = default;
    // A copy plays nothing yet and has its own lifetime token.
    Animation(const Animation& other);

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    std::size_t ClipCount() const { return _states.size(); }
    AnimationState* State(std::string_view name);
    const AnimationState* State(std::string_view name) const;

    // The clip Play() without a name plays; the first clip added until set.
    const std::string& DefaultClip() const { return _defaultClip; }
    void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }
    bool UseUnscaledTime() const { return _unscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Plays a clip from where its time stands (0 after Rewind or Stop) and stops the others. The
    // first pose is shown at once. False (with a warning) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops every clip (or one) and puts its time back to 0; the pose stays where it is.
    void Stop();
    void Stop(std::string_view name);
    // Puts the time of every clip (or one) back to 0; a playing clip keeps playing from there.
    void Rewind();
    void Rewind(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Shows a clip's pose at a time (seconds) or a share of its length, without playing it.
    bool SampleClip(std::string_view name, float time);
    bool SampleClipNormalized(std::string_view name, float normalizedTime);

    // Runs when a clip starts playing (see StateMachineBehaviour).
    void AddStateBehaviour(std::string clipName, std::shared_ptr<StateMachineBehaviour> behaviour);

    // Expires when this component is freed: code that waits on it across frames checks this
    // before touching it.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

protected:
    void OnEnable() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    struct Behaviour {
        std::string clipName;
        std::shared_ptr<StateMachineBehaviour> behaviour;
    };

    AnimationState* Find(std::string_view name);
    void Show(const AnimationState& state, float time);
    void Entered(const AnimationState& state);

    std::vector<AnimationState> _states;
    std::vector<Behaviour> _behaviours;
    std::string _defaultClip;
    bool _playAutomatically = false;  // plays the default clip each time it is enabled
    bool _unscaledTime = false;
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

}  // namespace Engine
