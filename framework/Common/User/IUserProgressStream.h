#pragma once

#include "rx/IObservable.h"

#include <cstdint>

namespace Common::User {

// The user's progression: the index of the next normal level to play.
class IUserProgressStream : public virtual ::Rx::IObservable<std::int32_t> {
public:
    // Stores a new progression on the logged user (which saves it; UserProgressController) and
    // publishes it to the stream's subscribers. Has an effect only once a user is logged.
    virtual void Progress(std::int32_t progression) = 0;
};

}  // namespace Common::User
