#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "di/Optional.h"
#include "framework/Android/IViewNativeBackStream.h"
#include "framework/Common/Anim/AnimationData.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/ViewManager/ICurrentViewAccessStream.h"
#include "framework/ViewManager/ICurrentViewExitStream.h"
#include "framework/ViewManager/IViewAccessedStream.h"
#include "framework/ViewManager/IViewBackStream.h"
#include "framework/ViewManager/ViewInstaller.h"
#include "rx/Observable.h"

#include <memory>
#include <vector>

namespace ViewManager {

class ViewBehaviour;

// One per view: plays the intro animations each time the view is entered, then loops the idle
// ones until the view is left, and keeps the view's click and back-key navigation running.
class ViewController : public Common::Rx::BaseController {
public:
    using AnimationList = std::vector<Common::AnimationData>;

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ICurrentViewAccessStream> currentViewAccessStream,
              std::shared_ptr<ICurrentViewExitStream> currentViewExitStream,
              Di::OptionalId<ViewInstaller::Intro, AnimationList> introAnimations,
              Di::OptionalId<ViewInstaller::Idle, AnimationList> idleAnimations,
              std::shared_ptr<ViewBehaviour> view, Di::Optional<IViewAccessedStream> viewAccessedStream,
              Di::Optional<IViewBackStream> viewBackStream,
              Di::Optional<Android::IViewNativeBackStream> viewNativeBackStream);

    // The intro for one entry of the view: one Unit when it is over.
    ::Rx::Observable<::Rx::Unit> Intro(const ViewChangeData& entered) const;
    void StartIdle() const;
    void StopIdle() const;

    ::Rx::Observable<ViewChangeData> _access;
    ::Rx::Observable<ViewChangeData> _exit;
    AnimationList _introAnimations;
    AnimationList _idleAnimations;
    std::shared_ptr<ViewBehaviour> _view;
    std::vector<::Rx::Observable<::Rx::Unit>> _navigation;
};

}  // namespace ViewManager
