#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Android/IOnNativeBackClickedAsObservable.h"
#include "framework/Android/IViewNativeBackStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/ViewInstaller.h"

#include <memory>

namespace ViewManager {
class ViewManager;
}  // namespace ViewManager

namespace Android {

// A back-key press while this view is shown goes, one frame later, to a fixed view (bound as
// "AndroidBackViewIndexId"), with Back.
class SimpleAndroidViewGoToViewStream : public Common::Rx::SharedStream<::Rx::Unit>,
                                        public IViewNativeBackStream {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IOnNativeBackClickedAsObservable> onNativeBackClicked,
              std::shared_ptr<::ViewManager::IViewChangedStream> viewChangedStream,
              Di::Id<::ViewManager::ViewInstaller::CurrentViewIndexId, int> currentViewIndex,
              Di::Id<::ViewManager::ViewInstaller::AndroidBackViewIndexId, int> androidBackViewIndex,
              std::shared_ptr<::ViewManager::ViewManager> viewManager);
};

}  // namespace Android
