#pragma once

#include "di/IInitializable.h"
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"

#include <memory>

namespace Common::Rx {

// The base of every controller: prepares its observables in its injection method, subscribes
// in Initialize() and adds each subscription to _disposable, which Dispose() releases when the
// container ends. A subscription added after Dispose() is disposed at once.
class BaseController : public Di::IInitializable, public ::Rx::IDisposable {
public:
    ~BaseController() override;

    void Dispose() final;
    void Initialize() override = 0;

protected:
    BaseController();

    std::shared_ptr<::Rx::CompositeDisposable> _disposable;
};

}  // namespace Common::Rx
