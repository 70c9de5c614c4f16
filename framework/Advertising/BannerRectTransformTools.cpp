/*
 * Lifts layout elements to make room for the banner. The base class waits until it is both enabled
 * and injected, saves the element's place once, then turns each height fraction into reference
 * units. The two subclasses choose which RectTransform property is saved and shifted.
 */
#include "framework/Advertising/BannerRectTransformTools.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Ads {

// Leaves out the subscription and both flags, so a clone starts on its own and saves its own
// place.
BaseBannerRectTransformTool::BaseBannerRectTransformTool(const BaseBannerRectTransformTool& other)
    : Engine::Component(other),
      _bannerActuallPercentHeightStream(other._bannerActuallPercentHeightStream),
      _canvasScaler(other._canvasScaler) {}

void BaseBannerRectTransformTool::OnEnable() {
    _enabled = true;
    TryStart();
}

// OnEnable and Init both call this, in either order, and the one that completes the conditions
// starts the tool. The _started guard also keeps a later enable from saving an already lifted
// place as the default.
void BaseBannerRectTransformTool::TryStart() {
    if (_started || !_enabled || !_bannerActuallPercentHeightStream)
        return;
    _started = true;
    // Has to come before the subscription, which may deliver a height at once.
    SaveDefaults();
    // Read once at the start: a reference height of 1920 and a fraction of 0.05 lift by 96 units.
    // Without a scaler the lift is 0.
    const float referenceHeight = _canvasScaler ? _canvasScaler->ReferenceResolution().y : 0.0f;
    _subscription = ::Rx::AsObservable(_bannerActuallPercentHeightStream)
                        .Subscribe([this, referenceHeight](float fraction) {
                            SetBannerHeight(referenceHeight * fraction);
                        });
}

void BaseBannerRectTransformTool::OnDestroy() {
    // The subscription's lambda holds a raw this, so it must end with the component.
    std::exchange(_subscription, {}).Dispose();
}

void BannerAnchoredPositionAdd::SaveDefaults() {
    if (auto* rect = GetComponent<Engine::UI::RectTransform>())
        _defaultAnchoredPosition = rect->AnchoredPosition();
}

void BannerAnchoredPositionAdd::SetBannerHeight(float wantedHeight) {
    // Adds to the saved place, not the current one, so successive heights do not pile up.
    if (auto* rect = GetComponent<Engine::UI::RectTransform>())
        rect->SetAnchoredPosition(_defaultAnchoredPosition + glm::vec2(0.0f, wantedHeight));
}

void BannerOffsetMinAdd::SaveDefaults() {
    if (auto* rect = GetComponent<Engine::UI::RectTransform>())
        _defaultOffsetMin = rect->OffsetMin();
}

void BannerOffsetMinAdd::SetBannerHeight(float wantedHeight) {
    if (auto* rect = GetComponent<Engine::UI::RectTransform>())
        rect->SetOffsetMin(_defaultOffsetMin + glm::vec2(0.0f, wantedHeight));
}

}  // namespace Ads
