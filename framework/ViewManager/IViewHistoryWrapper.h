#pragma once

#include "framework/ViewManager/ViewChangeData.h"

namespace ViewManager {

// Records the view changes into the history that IViewHistoryStream publishes.
class IViewHistoryWrapper {
public:
    virtual ~IViewHistoryWrapper() = default;
    // Folds one change into the history and publishes the result.
    virtual void Record(const ViewChangeData& change) = 0;
};

}  // namespace ViewManager
