/*
 * Delays a button's clicks until its animations have played. ClicksOf turns the click event into
 * an observable, GetBaseObservable supplies it, and OnClickAsObservable wraps it with the
 * settings, the raycast blocker and a callback that enables or disables the button.
 */
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"

#include "engine/anim/Animation.h"

#include "rx/operators/Creation.h"

namespace Common::UI {

::Rx::Observable<::Rx::Unit> ClicksOf(Engine::UI::Button& button) {
    // The pointer is followed when someone subscribes, so the button must still exist then;
    // disposing later does not need it.
    Engine::UI::Button* target = &button;
    return ::Rx::Create<::Rx::Unit>([target](::Rx::ObserverPtr<::Rx::Unit> observer) {
        Engine::UI::EventConnection connection =
            target->ClickEvent().AddListener([observer] { observer->OnNext(::Rx::Unit{}); });
        // The connection is weak: disconnecting after the button is gone does nothing.
        return ::Rx::Disposable::Create([connection]() mutable { connection.Disconnect(); });
    });
}

// _lifetime is left out, so the copy gets a token of its own from the member's default. A shared
// token would outlive the first of the two buttons to be destroyed.
AnimationPreClickButton::AnimationPreClickButton(const AnimationPreClickButton& other)
    : Engine::UI::Button(other),
      IButton(other),
      _settings(other._settings),
      _id(other._id),
      _viewManager(other._viewManager) {}

void AnimationPreClickButton::OnCloned(const Engine::CloneMap& map) {
    Engine::UI::Button::OnCloned(map);
    // The copied settings still point at the source's animations; Remap replaces them with their
    // counterparts in the clone.
    for (auto& animation : _settings.animations)
        animation.animation = map.Remap(animation.animation);
}

::Rx::Observable<::Rx::Unit> AnimationPreClickButton::GetBaseObservable() {
    return ClicksOf(*this);
}

::Rx::Observable<::Rx::Unit> AnimationPreClickButton::OnClickAsObservable() {
    // The callback holds a bare pointer, valid only while the button lives; _lifetime is passed
    // along to mark that span.
    AnimationPreClickButton* self = this;
    return DelayByPreClickAnimations(
        GetBaseObservable(), _settings, _viewManager, [self](bool enabled) { self->SetEnabled(enabled); },
        _lifetime);
}

}  // namespace Common::UI
