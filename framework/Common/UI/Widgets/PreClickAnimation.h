#pragma once

#include "framework/Common/Anim/AnimationData.h"
#include "framework/Common/UI/Widgets/IRaycastBlocker.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

#include <functional>
#include <memory>
#include <vector>

namespace Common::UI {

// The settings the animated buttons share.
struct PreClickSettings {
    std::vector<AnimationData> animations;  // played before the click is reported
    bool disableButtonDuringAnimation = true;
    bool disableRaycast = true;  // through the raycast blocker, when there is one
};

// Delays each value of `raw` until the pre-click animations have played: the component is
// switched off (`setComponentEnabled(false)`) and input blocked, every animation rewound and
// played, and once all have stopped the component and input come back and the click passes.
// Only the newest click is followed. Without animations `raw` is returned as it is.
//
// `alive` expires with the component; a wait that outlives it touches nothing.
::Rx::Observable<::Rx::Unit> DelayByPreClickAnimations(::Rx::Observable<::Rx::Unit> raw,
                                                       const PreClickSettings& settings,
                                                       std::shared_ptr<IRaycastBlocker> raycastBlocker,
                                                       std::function<void(bool)> setComponentEnabled,
                                                       std::weak_ptr<const void> alive);

}  // namespace Common::UI
