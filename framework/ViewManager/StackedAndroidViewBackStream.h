#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Android/IOnNativeBackClickedAsObservable.h"
#include "framework/Android/IViewNativeBackStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/IViewHistoryStream.h"
#include "framework/ViewManager/ViewInstaller.h"

#include <memory>

namespace ViewManager {
class ViewManager;
}  // namespace ViewManager

namespace Android {

// A back-key press while this view is shown walks the history back one step, one frame later:
// to the view left by the last history entry (or, with an empty history, the view this one was
// entered from), through that view's behaviour, with Back.
class StackedAndroidViewBackStream : public Common::Rx::SharedStream<::Rx::Unit>,
                                     public IViewNativeBackStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IOnNativeBackClickedAsObservable> onNativeBackClicked,
              std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
              std::shared_ptr<::ViewManager::IViewHistoryStream> viewHistoryStream,
              Di::Id<::ViewManager::ViewInstaller::CurrentViewIndexId, int> currentViewIndex,
              std::shared_ptr<::ViewManager::ViewManager> viewManager);
};

}  // namespace Android
