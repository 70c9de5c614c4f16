#pragma once

#include "rx/Observable.h"
#include "rx/Unit.h"

#include <memory>
#include <vector>

namespace Common::UI {

// A screen control the player can press. A button's press is its click (after its pre-click
// animations for an animated one); any other control's press is a pointer going down on it.
class IPressable {
public:
    virtual ~IPressable() = default;
    // One value per press.
    virtual ::Rx::Observable<::Rx::Unit> OnPressed() = 0;
};

// Controls that act alike, whatever their kind (the end-of-game choice's sets).
using PressableList = std::vector<std::shared_ptr<IPressable>>;

}  // namespace Common::UI
