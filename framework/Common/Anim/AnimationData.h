#pragma once

#include "framework/Common/Anim/FrameRoutine.h"

#include <optional>
#include <string>

namespace Engine {
class Animation;
}

namespace Common {

// A handle on an authored animation clip: the legacy animation component that holds it (may be
// absent) and the clip's name (empty: the component's default clip).
struct AnimationData {
    Engine::Animation* animation = nullptr;
    std::string clipName;

    // Enables or disables the animation component (nothing when absent).
    void SetEnabled(bool enabled) const;
    // Rewinds every clip of the component. Nothing when absent.
    void Rewind() const;
    // Plays the clip (or the default clip). Nothing when absent.
    void Play() const;
    // Nothing when absent.
    void Stop() const;
    // Shows the clip's pose at a time (seconds) or a share of its length, without playing it.
    void Sample(float time = 0.0f) const;
    void SampleNormalized(float normalizedTime = 0.0f) const;
    bool IsPlaying() const;
    // The per-frame wait for the end of the animation; none when there is no component.
    std::optional<FrameRoutine> WhilePlaying() const;

    bool operator==(const AnimationData&) const = default;

private:
    const std::string& ClipToUse() const;
};

}  // namespace Common
