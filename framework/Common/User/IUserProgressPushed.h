#pragma once

#include "rx/Observable.h"

#include <cstdint>

namespace Common::User {

// The progressions pushed with IUserProgressStream::Progress, as they come: what
// UserProgressController stores on the logged user.
class IUserProgressPushed {
public:
    virtual ~IUserProgressPushed() = default;
    virtual ::Rx::Observable<std::int32_t> OnProgressPushed() const = 0;
};

}  // namespace Common::User
