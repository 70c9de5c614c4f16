#pragma once

#include "framework/Common/UI/IPressable.h"
#include "rx/IObservable.h"
#include "rx/Observable.h"
#include "rx/Unit.h"

#include <memory>
#include <string>
#include <vector>

namespace Common::UI {

// What the framework's controllers need of an on-screen button: the clicks and whether it takes
// them. The UI toolkit's buttons implement it; scenes bind each button under its id. Pressing a
// button is clicking it.
class IButton : public IPressable {
public:
    // The id the scene binds the button under ("ButtonEn", "ButtonRateMe"...).
    virtual const std::string& Id() const = 0;
    // One value per click; a button that is not interactable emits nothing.
    virtual ::Rx::Observable<::Rx::Unit> OnClick() = 0;
    ::Rx::Observable<::Rx::Unit> OnPressed() override { return OnClick(); }
    virtual bool IsInteractable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
};

// Several buttons bound under one id (every "ButtonRateMe" of a scene, the hint buttons).
using ButtonList = std::vector<std::shared_ptr<IButton>>;

}  // namespace Common::UI
