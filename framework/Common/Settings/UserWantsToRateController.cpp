/*
 * Merges the clicks of a list of buttons into one stream and opens the rating address on each. The
 * address is read from the config once, in Init.
 */
#include "framework/Common/Settings/UserWantsToRateController.h"

#include "rx/operators/Combine.h"
#include "rx/operators/Creation.h"

#include <vector>

namespace Common::User {

void UserWantsToRateController::Init(Di::Id<"ButtonRateMe", UI::ButtonList> buttons,
                                     std::shared_ptr<ApplicationConfig> config,
                                     std::shared_ptr<Engine::IUrlOpener> urlOpener) {
    std::vector<::Rx::Observable<::Rx::Unit>> clicks;
    // Null entries in the list are skipped, so clicks can end up empty even when the list is not.
    for (const auto& button : *buttons)
        if (button)
            clicks.push_back(button->OnClick());
    // Never emits nothing, so with no buttons Initialize can still subscribe without a special
    // case.
    _clicks = clicks.empty() ? ::Rx::Never<::Rx::Unit>() : ::Rx::Merge(std::move(clicks));
    _ratingUri = config->RatingUri();
    _urlOpener = std::move(urlOpener);
}

void UserWantsToRateController::Initialize() {
    _disposable->Add(_clicks.Subscribe([this] { _urlOpener->OpenUrl(_ratingUri); }));
}

}  // namespace Common::User
