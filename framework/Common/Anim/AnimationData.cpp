/*
 * Forwards calls to the animation component when there is one; without it, actions do nothing and
 * IsPlaying() is false. An empty clip name selects the default clip, in Play() by calling the
 * component without a name and in sampling through ClipToUse().
 */
#include "framework/Common/Anim/AnimationData.h"

#include "engine/anim/Animation.h"
#include "framework/Common/Anim/LegacyAnimationExtension.h"

namespace Common {

// Needs a component when clipName is empty, so callers check for null first, as both sampling
// methods do.
const std::string& AnimationData::ClipToUse() const {
    return clipName.empty() ? animation->DefaultClip() : clipName;
}

void AnimationData::SetEnabled(bool enabled) const {
    if (animation != nullptr)
        animation->SetEnabled(enabled);
}

void AnimationData::Rewind() const {
    if (animation != nullptr)
        animation->Rewind();
}

void AnimationData::Play() const {
    if (animation == nullptr)
        return;
    if (clipName.empty())
        animation->Play();
    else
        animation->Play(clipName);
}

void AnimationData::Stop() const {
    if (animation != nullptr)
        animation->Stop();
}

void AnimationData::Sample(float time) const {
    if (animation != nullptr)
        animation->SampleClip(ClipToUse(), time);
}

void AnimationData::SampleNormalized(float normalizedTime) const {
    if (animation != nullptr)
        animation->SampleClipNormalized(ClipToUse(), normalizedTime);
}

bool AnimationData::IsPlaying() const {
    return animation != nullptr && animation->IsPlaying();
}

// Passes a null component on as it is; the resulting nullopt tells the caller there is nothing to
// wait for.
std::optional<FrameRoutine> AnimationData::WhilePlaying() const {
    return LegacyAnimationExtension::WhilePlaying(animation);
}

}  // namespace Common
