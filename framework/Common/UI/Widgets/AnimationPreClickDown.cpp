/*
 * Reports presses after a delay: OnPointerDown feeds a subject, and OnPointerDownAsObservable runs
 * that subject through the pre-click animations.
 */
#include "framework/Common/UI/Widgets/AnimationPreClickDown.h"

#include "engine/anim/Animation.h"

namespace Common::UI {

// Neither _touch nor _lifetime is copied, so the copy starts without the original's subscribers
// and with its own lifetime token.
AnimationPreClickDown::AnimationPreClickDown(const AnimationPreClickDown& other)
    : Engine::ComponentT<AnimationPreClickDown>(other),
      Engine::UI::IPointerDownHandler(other),
      _settings(other._settings),
      _viewManager(other._viewManager) {}

void AnimationPreClickDown::OnPointerDown(Engine::PointerEventData&) {
    // A subject keeps no values, so a press while nobody is subscribed is lost.
    _touch.OnNext(::Rx::Unit{});
}

void AnimationPreClickDown::OnCloned(const Engine::CloneMap& map) {
    // Points the copied settings at the clone's animations instead of the source's.
    for (auto& animation : _settings.animations)
        animation.animation = map.Remap(animation.animation);
}

::Rx::Observable<::Rx::Unit> AnimationPreClickDown::OnPointerDownAsObservable() {
    AnimationPreClickDown* self = this;
    return DelayByPreClickAnimations(
        _touch.AsObservable(), _settings, _viewManager, [self](bool enabled) { self->SetEnabled(enabled); },
        _lifetime);
}

}  // namespace Common::UI
