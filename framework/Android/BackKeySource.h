#pragma once

#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

#include <cstdint>

namespace Android {

// The device's back key (Escape on a desktop keyboard) as the window reports it. The app calls
// Press() from its input listener's OnBackKey(), during the frame's input phase; the back-key
// streams then ask, in that frame's update, whether it went down.
class BackKeySource {
public:
    void Press();

    // True during the frame in which Press() was last called.
    bool WentDownThisFrame() const;
    // One value per Press(), as it happens.
    ::Rx::Observable<::Rx::Unit> Pressed() const { return _pressed.AsObservable(); }

private:
    static constexpr std::int64_t NeverPressed = -1;

    std::int64_t _lastPressFrame = NeverPressed;
    const ::Rx::Subject<::Rx::Unit> _pressed;
};

}  // namespace Android
