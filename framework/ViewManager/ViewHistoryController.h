#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/IViewHistoryWrapper.h"

#include <memory>

namespace ViewManager {

// Keeps the view history: records every view change from the start of the scene, whether or not
// anyone reads the history yet.
class ViewHistoryController : public Common::Rx::BaseController {
public:
    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IViewChangedStream> viewChangedStream,
              std::shared_ptr<IViewHistoryWrapper> viewHistory);

    std::shared_ptr<IViewChangedStream> _viewChangedStream;
    std::shared_ptr<IViewHistoryWrapper> _viewHistory;
};

}  // namespace ViewManager
