/*
 * Builds a new chain on each Subscribe, which flips the stored flag on its way to the observer: a
 * stored true arrives as false.
 */
#include "framework/Common/Settings/UserUseSoundStream.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"

namespace Common::User {

::Rx::Disposable UserUseSoundStream::Subscribe(::Rx::ObserverPtr<bool> observer) {
    return PlayerPrefsStream::GetInstance()
        .GetBoolStreamForKey(ToggleId)
        .Select([](bool muted) { return !muted; })
        .Subscribe(std::move(observer));
}

}  // namespace Common::User
