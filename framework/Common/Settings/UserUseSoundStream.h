#pragma once

#include "framework/Common/Settings/IUserUseSoundStream.h"

namespace Common::User {

// The stored "ToggleSound" (true = sound switched off), read for each subscriber when it
// subscribes, negated: true means the sound is on.
class UserUseSoundStream final : public IUserUseSoundStream {
public:
    static constexpr const char* ToggleId = "ToggleSound";

    using ::Rx::IObservable<bool>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<bool> observer) override;
};

}  // namespace Common::User
