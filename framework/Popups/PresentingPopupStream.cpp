/*
 * Delays each chosen popup briefly before showing it, with input blocked meanwhile. When the timer
 * fires, the view is requested, input returns, the content is switched and the popup is passed on
 * to observers, in that order.
 */
#include "framework/Popups/PresentingPopupStream.h"

#include "rx/operators/Creation.h"
#include "rx/operators/Time.h"

namespace Popups {

// The list position is the space id and the inner position is the content id. With (1, 0), only
// the first content of the second space is activated. A pair outside the lists matches nothing, so
// all contents end up hidden.
void PresentingPopupStream::ShowSpace(const SpacesList& spaces, std::int32_t spaceId, std::int32_t id) {
    const SpacesDefinition::SpaceDefinition* chosen = nullptr;
    for (std::size_t s = 0; s < spaces.size(); ++s) {
        for (std::size_t i = 0; i < spaces[s].spaces.size(); ++i) {
            const auto& space = spaces[s].spaces[i];
            const bool isChosen =
                static_cast<std::int32_t>(s) == spaceId && static_cast<std::int32_t>(i) == id;
            space.SetActive(isChosen);
            if (isChosen)
                chosen = &space;
        }
    }
    // Once more when everything else is hidden, so that contents sharing an object still show.
    if (chosen != nullptr)
        chosen->SetActive(true);
}

void PresentingPopupStream::Init(std::shared_ptr<IPresentPopupStream> presentPopupStream,
                                 Di::Id<"Popup", ViewManager::ViewBehaviour> popupView,
                                 std::shared_ptr<ViewManager::ViewManager> viewManager,
                                 std::shared_ptr<SpacesList> spaces) {
    std::shared_ptr<ViewManager::ViewBehaviour> view = popupView.Get();
    SetObservable(::Rx::AsObservable(presentPopupStream)
                      .Do([viewManager](const PopupData&) { viewManager->SetRaycastEnabled(false); })
                      .SelectMany([view, viewManager, spaces](const PopupData& data) {
                          // Unscaled time lets the delay run out even while game time is slowed or
                          // stopped; otherwise input could stay blocked.
                          return ::Rx::Timer(PresentDelay, ::Rx::TimeSource::Unscaled)
                              .Take(1)
                              .Select([view, viewManager, spaces, data](std::int64_t) {
                                  view->AskShowView(data.Action());
                                  viewManager->SetRaycastEnabled(true);
                                  ShowSpace(*spaces, data.spaceId, data.id);
                                  // Emitted last, so that observers react once the content is
                                  // already active.
                                  return data;
                              });
                      }));
}

}  // namespace Popups
