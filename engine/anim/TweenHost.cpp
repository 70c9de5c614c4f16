/*
 * Holds an object's tweens and advances them once per frame. Finished tweens are dropped after the
 * pass, not during it. Tweens adopted by a sequence stay in the list, so KillAll and destruction
 * still reach them, but Update leaves their timing to the sequence.
 */
#include "engine/anim/TweenHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

TweenHost& TweenHost::Of(Engine::GameObject& object) {
    if (auto* host = object.GetComponent<TweenHost>(); host != nullptr)
        return *host;
    return object.AddComponent<TweenHost>();
}

void TweenHost::Add(std::shared_ptr<Detail::TweenCore> tween) {
    if (tween)
        _tweens.push_back(std::move(tween));
}

std::size_t TweenHost::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) { return tween->Active(); }));
}

void TweenHost::KillAll(bool complete) {
    // Completion callbacks may add tweens; those are kept.
    const std::vector<std::shared_ptr<Detail::TweenCore>> running = _tweens;
    for (const auto& tween : running)
        tween->Kill(complete);
}

void TweenHost::Update() {
    const float game = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens added while this runs start next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may add a tween, and the growing vector would move
        // its elements.
        const std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
        if (tween->Active() && !tween->Adopted())
            tween->Advance(tween->Clock() == TweenClock::Game ? game : unscaled);
    }
    // Erasing waits until here so that the indices above stay valid.
    std::erase_if(_tweens, [](const auto& tween) { return !tween->Active(); });
}

void TweenHost::OnDestroy() {
    for (const auto& tween : _tweens)
        tween->Kill(false);
    _tweens.clear();
}

}  // namespace Engine
