/*
 * Drives a view's animations and navigation from streams. Init stores the streams and whatever
 * optional parts were bound; Initialize subscribes to them, so it has to run after Init. Each
 * entry goes through Intro, which picks one of four ways to begin and emits a Unit when it is
 * over, and that Unit starts the idle animations. An exit stops and rewinds them.
 */
#include "framework/ViewManager/ViewController.h"

#include "framework/Common/Anim/FrameRoutine.h"
#include "framework/ViewManager/Action.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "rx/Observable.h"

namespace ViewManager {
namespace {

using AnimationList = ViewController::AnimationList;

// One Unit once every animation has stopped playing; each is watched from the next frame on.
::Rx::Observable<::Rx::Unit> WhenAllStopped(const AnimationList& animations) {
    std::vector<::Rx::Observable<::Rx::Unit>> ends;
    for (const Common::AnimationData& animation : animations) {
        // An animation that gives no routine isn't waited for and doesn't count towards the end.
        if (auto routine = animation.WhilePlaying())
            ends.push_back(Common::FromRoutine(std::move(*routine)));
    }
    // Without this return, count would be 0 and count - 1 would wrap round to a huge unsigned
    // number of reports to skip.
    if (ends.empty())
        return ::Rx::Return(::Rx::Unit{});
    // Each routine reports its end once: the last report is the end of them all.
    const std::size_t count = ends.size();
    // With three routines, Skip(2) drops the first two reports and Take(1) passes on the third.
    return ::Rx::Merge(std::move(ends)).Skip(count - 1).Take(1);
}

}  // namespace

void ViewController::Init(std::shared_ptr<ICurrentViewAccessStream> currentViewAccessStream,
                          std::shared_ptr<ICurrentViewExitStream> currentViewExitStream,
                          Di::OptionalId<ViewInstaller::Intro, AnimationList> introAnimations,
                          Di::OptionalId<ViewInstaller::Idle, AnimationList> idleAnimations,
                          std::shared_ptr<ViewBehaviour> view,
                          Di::Optional<IViewAccessedStream> viewAccessedStream,
                          Di::Optional<IViewBackStream> viewBackStream,
                          Di::Optional<Android::IViewNativeBackStream> viewNativeBackStream) {
    _access = ::Rx::AsObservable(currentViewAccessStream);
    _exit = ::Rx::AsObservable(currentViewExitStream);
    if (introAnimations)
        _introAnimations = *introAnimations;
    if (idleAnimations)
        _idleAnimations = *idleAnimations;
    _view = std::move(view);
    if (viewAccessedStream)
        _navigation.push_back(::Rx::AsObservable(viewAccessedStream.Get()));
    if (viewBackStream)
        _navigation.push_back(::Rx::AsObservable(viewBackStream.Get()));
    if (viewNativeBackStream)
        _navigation.push_back(::Rx::AsObservable(viewNativeBackStream.Get()));
}

void ViewController::Initialize() {
    // SelectSwitch follows the latest entry only: if the view is entered again during an intro,
    // the end of the earlier intro no longer starts the idle animations. The lambdas capture this,
    // so the subscriptions must not outlive the controller.
    _disposable->Add(_access.SelectSwitch([this](const ViewChangeData& entered) { return Intro(entered); })
                         .Subscribe([this] { StartIdle(); }));
    if (!_idleAnimations.empty())
        _disposable->Add(_exit.Subscribe([this] { StopIdle(); }));
    // Listening is what makes the view's click and back-key navigation act.
    for (const auto& navigation : _navigation)
        _disposable->Add(navigation.Subscribe());
}

::Rx::Observable<::Rx::Unit> ViewController::Intro(const ViewChangeData& entered) const {
    // The deferred lambdas below hold this copy, so they don't reach back into the controller's
    // member when they run.
    const AnimationList intro = _introAnimations;
    if (_view && _view->NoIntroAnimationOnBack() && entered.action == ToString(Action::Back)) {
        // A return to the view jumps each animation to its end pose (1.0) and reports the end at
        // once. Defer puts this off until the subscription.
        return ::Rx::Defer([intro] {
            for (const auto& animation : intro)
                animation.SampleNormalized(1.0f);
            return ::Rx::Return(::Rx::Unit{});
        });
    }
    const bool ignored = entered.action == ToString(Action::Ignore);
    // Unlike the return case above, this one applies no pose at all: the animated objects stay as
    // they are.
    if (_view && _view->NoIntroAnimationOnIgnore() && ignored)
        return ::Rx::Return(::Rx::Unit{});

    auto play = ::Rx::Defer([intro] {
        for (const auto& animation : intro) {
            animation.Rewind();
            animation.Play();
            animation.Sample();
        }
        return WhenAllStopped(intro);
    });
    if (!ignored)
        return play;
    // The startup view shows its first pose now and starts the intro on the next frame.
    return ::Rx::Defer([intro, play] {
        for (const auto& animation : intro) {
            animation.Rewind();
            animation.Sample(0.0f);
        }
        // If another entry arrives before that frame, the outer SelectSwitch drops this pending
        // start.
        return ::Rx::NextFrame().SelectSwitch([play](::Rx::Unit) { return play; });
    });
}

void ViewController::StartIdle() const {
    for (const auto& animation : _idleAnimations) {
        animation.Rewind();
        animation.Play();
    }
}

void ViewController::StopIdle() const {
    for (const auto& animation : _idleAnimations) {
        animation.Rewind();
        animation.Stop();
    }
}

}  // namespace ViewManager
