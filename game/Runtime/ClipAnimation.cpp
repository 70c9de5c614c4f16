/*
 * Starts a clip and sets off its particle bursts in the same call, each at its given transform's
 * current position or else wherever its emitter is.
 */
#include "game/Runtime/ClipAnimation.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"

ClipAnimation::ClipAnimation(Common::AnimationData clip, std::vector<Burst> bursts)
    : _clip(std::move(clip)), _bursts(std::move(bursts)) {}

void ClipAnimation::Play(bool rewind) {
    if (rewind)
        _clip.Rewind();
    _clip.Play();
    for (const Burst& burst : _bursts) {
        // A count of zero or less skips the burst.
        if (burst.emitter == nullptr || burst.count <= 0)
            continue;
        if (burst.at != nullptr)
            burst.emitter->Emit(burst.count, burst.at->Position());
        else
            burst.emitter->Emit(burst.count);
    }
}
