#include "framework/Common/Rx/BaseController.h"

namespace Common::Rx {

BaseController::BaseController() : _disposable(std::make_shared<::Rx::CompositeDisposable>()) {}

// A controller destroyed without Dispose must not be called back any more: releasing its
// composite disposes what it still holds (unless someone else shares the composite).
BaseController::~BaseController() = default;

void BaseController::Dispose() {
    if (_disposable)
        _disposable->Dispose();
}

}  // namespace Common::Rx
