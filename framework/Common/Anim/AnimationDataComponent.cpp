/*
 * Plays the carried clip and, on cloning, remaps the animation pointer, which would otherwise
 * still name the original's component.
 */
#include "framework/Common/Anim/AnimationDataComponent.h"

#include "engine/anim/Animation.h"

namespace Common {

void AnimationDataComponent::Play(bool rewind) {
    if (rewind)
        _data.Rewind();
    _data.Play();
}

void AnimationDataComponent::OnCloned(const Engine::CloneMap& map) {
    _data.animation = map.Remap(_data.animation);
}

}  // namespace Common
