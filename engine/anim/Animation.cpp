/*
 * Plays named clips on a game object. Each state keeps its own running time, which Update advances
 * by the frame's time and Wrapped turns into a time inside the clip; Show then samples the clip
 * there. Play clears the other states, tells the matching behaviours and shows the first pose
 * itself, without waiting for Update. Stop and Rewind change only flags and times, so the objects
 * keep their pose until something samples again.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimatorParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The time inside the clip that a playing state shows.
float Wrapped(const AnimationState& state) {
    const float length = state.Length();
    // A missing or empty clip has length 0, and fmod by 0 would give NaN.
    if (length <= 0.0f)
        return 0.0f;
    switch (state.wrapMode) {
        case WrapMode::Loop:
            // With length 2, time 5 shows 1, and time 2 shows 0 again. A negative time is held at
            // 0.
            return std::fmod(std::max(state.time, 0.0f), length);
        case WrapMode::PingPong: {
            // One round trip is twice the length. With length 2, time 3 lies on the way back and
            // shows 4 - 3 = 1; time 5 is 1 into the next trip.
            const float t = std::fmod(std::max(state.time, 0.0f), 2.0f * length);
            return t > length ? 2.0f * length - t : t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(state.time, 0.0f, length);
}

}  // namespace

// The running time is not wrapped, so the result can pass 1: time 5 on a looping clip of length 2
// gives 2.5.
float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0.0f ? time / length : 0.0f;
}

// Clips and behaviours are shared with the source, while speeds and wrap modes are copied.
// _lifetime is left out of the list on purpose of its default initialiser, which makes a new
// token.
Animation::Animation(const Animation& other)
    : ComponentT<Animation>(other),
      _states(other._states),
      _behaviours(other._behaviours),
      _defaultClip(other._defaultClip),
      _playAutomatically(other._playAutomatically),
      _unscaledTime(other._unscaledTime) {
    for (auto& state : _states) {
        state.playing = false;
        state.time = 0.0f;
    }
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip)
        return;
    if (name.empty())
        name = clip->Name();
    if (_defaultClip.empty())
        _defaultClip = name;
    AnimationState state{name, clip, 0.0f, 1.0f, false, clip->Wrap()};
    // Replacing resets the whole state: the clip stops, its time is 0, its speed 1 and its wrap
    // mode the new clip's. Appending may move the vector's elements, so a pointer from State()
    // must not be kept across this call.
    if (AnimationState* existing = Find(name); existing != nullptr)
        *existing = std::move(state);
    else
        _states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(_states, [name](const AnimationState& state) { return state.name == name; });
}

AnimationState* Animation::Find(std::string_view name) {
    for (auto& state : _states)
        if (state.name == name)
            return &state;
    return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
    return Find(name);
}

const AnimationState* Animation::State(std::string_view name) const {
    return const_cast<Animation*>(this)->Find(name);
}

// An empty default name falls back to the first state in the list.
bool Animation::Play() {
    return Play(_defaultClip.empty() && !_states.empty() ? std::string_view(_states.front().name)
                                                         : std::string_view(_defaultClip));
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = Find(name);
    if (state == nullptr) {
        Log::WarningFormat("Animation on {0} has no clip named \"{1}\"", GameObject().Name(), name);
        return false;
    }
    // The others also lose their time, so each starts from its beginning when played next.
    for (auto& other : _states) {
        if (&other != state && other.playing) {
            other.playing = false;
            other.time = 0.0f;
        }
    }
    // Read before the flag is set: playing a clip that already plays does not run its behaviours
    // again.
    const bool entering = !state->playing;
    state->playing = true;
    if (entering)
        Entered(*state);
    Show(*state, Wrapped(*state));
    return true;
}

void Animation::Stop() {
    for (auto& state : _states) {
        state.playing = false;
        state.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = Find(name); state != nullptr) {
        state->playing = false;
        state->time = 0.0f;
    }
}

void Animation::Rewind() {
    for (auto& state : _states)
        state.time = 0.0f;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = Find(name); state != nullptr)
        state->time = 0.0f;
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = State(name);
    return state != nullptr && state->playing;
}

// The time goes to the clip unwrapped, and a non-finite one counts as 0. The state's own time and
// flag stay as they are.
bool Animation::SampleClip(std::string_view name, float time) {
    AnimationState* state = Find(name);
    if (state == nullptr)
        return false;
    Show(*state, std::isfinite(time) ? time : 0.0f);
    return true;
}

bool Animation::SampleClipNormalized(std::string_view name, float normalizedTime) {
    AnimationState* state = Find(name);
    if (state == nullptr)
        return false;
    Show(*state, (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * state->Length());
    return true;
}

void Animation::AddStateBehaviour(std::string clipName, std::shared_ptr<StateMachineBehaviour> behaviour) {
    if (behaviour)
        _behaviours.push_back({std::move(clipName), std::move(behaviour)});
}

void Animation::Show(const AnimationState& state, float time) {
    if (state.clip)
        state.clip->Sample(GameObject(), time);
}

// Behaviours match the name the clip was added under, which may differ from the clip's own name.
// They need AnimatorParameters to work on; without that component none run.
void Animation::Entered(const AnimationState& state) {
    if (_behaviours.empty())
        return;
    auto* parameters = GetComponent<AnimatorParameters>();
    if (parameters == nullptr)
        return;
    for (const auto& entry : _behaviours)
        if (entry.clipName == state.name)
            entry.behaviour->OnStateEnter(*parameters);
}

// A state whose flag is still set goes on from its time instead of being replaced by the default
// clip.
void Animation::OnEnable() {
    if (_playAutomatically && !IsPlaying() && !_states.empty())
        Play();
}

void Animation::Update() {
    const float delta = _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    for (std::size_t i = 0; i < _states.size(); ++i) {
        AnimationState& state = _states[i];
        if (!state.playing)
            continue;
        state.time += delta * state.speed;
        // With length 0.4, a step from 0.39 to 0.41 ends the clip and shows exactly 0.4, not the
        // overshoot.
        if (state.wrapMode == WrapMode::Once && state.time >= state.Length()) {
            // The last pose stays on screen; the clip is ready to play again from the start.
            const float end = state.Length();
            state.playing = false;
            state.time = 0.0f;
            Show(state, end);
            continue;
        }
        Show(state, Wrapped(state));
    }
}

}  // namespace Engine
