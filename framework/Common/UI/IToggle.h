#pragma once

#include "rx/Observable.h"

#include <string>

namespace Common::UI {

// What the framework's controllers need of a two-state toggle: its position, the changes the
// player makes, and a way to show a stored state without that counting as a change.
class IToggle {
public:
    virtual ~IToggle() = default;

    virtual const std::string& Id() const = 0;
    virtual bool IsOn() const = 0;
    // Moves the toggle and emits the new position on OnValueChanged when it differs.
    virtual void Set(bool on) = 0;
    // Moves the toggle silently (restoring a stored setting).
    virtual void SetWithoutNotify(bool on) = 0;
    // Each change of position, as the player (or Set) makes it.
    virtual ::Rx::Observable<bool> OnValueChanged() = 0;
};

}  // namespace Common::UI
