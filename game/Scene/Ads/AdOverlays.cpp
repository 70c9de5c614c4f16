/*
 * Draws the full-screen ad overlays and the banner strip by polling the ad presentation. On each
 * refresh an overlay asks for the pending ad, hides itself unless the format is its own, and
 * otherwise derives its texts, progress and buttons from that ad's elapsed time, length and
 * reward. A click on the close button goes back to the presentation as an answer, followed by
 * another refresh. The helpers at the top accept null pieces and skip writes that would change
 * nothing, which keeps the per-frame polling cheap.
 */
#include "game/Scene/Ads/AdOverlays.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "game/Scene/LocalizedLabel.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes only a changed text: a text is laid out again on each write.
void Write(Engine::UI::Text* text, const std::string& value) {
    if (text != nullptr && text->GetText() != value)
        text->SetText(value);
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

// The layout's element a label belongs to (its background and icon with it).
Engine::GameObject* ElementOf(Engine::UI::Text* label) {
    if (label == nullptr)
        return nullptr;
    // The parent is what gets switched, so that the background and icon disappear with the text. A
    // label at the root stands for itself.
    Engine::Transform* parent = label->GameObject().Transform().Parent();
    return parent != nullptr ? &parent->GameObject() : &label->GameObject();
}

// The term of a label built from the layout (its LocalizedLabel's); empty when it has none.
std::string TermOf(const Engine::UI::Text* text) {
    if (text == nullptr)
        return {};
    const auto* label = text->GameObject().GetComponent<LocalizedLabel>();
    return label != nullptr ? label->Term() : text->GetText();
}

// The network's name, or the label's own term ("Advertisement") when the network tells none.
void WriteNetwork(Engine::UI::Text* text, const std::string& name) {
    if (text != nullptr)
        Write(text, name.empty() ? LocalizedLabel::TextOf(TermOf(text)) : name);
}

}  // namespace

int AdOverlay::SecondsLeft(const AdOnScreen& ad) {
    const double left = ad.length - ad.elapsed;
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}

float AdOverlay::Played(const AdOnScreen& ad) {
    // Catches a zero or negative length before the division below.
    if (ad.length <= 0.0)
        return 1.0f;
    return static_cast<float>(std::clamp(ad.elapsed / ad.length, 0.0, 1.0));
}

std::string AdOverlay::Formatted(const std::string& term, int value) {
    std::string text = LocalizedLabel::TextOf(term);
    const std::string number = std::to_string(value);
    // The search resumes behind the inserted number, so the inserted digits are not scanned again.
    // With 12, "Close in {0}" becomes "Close in 12"; the 3 is the length of "{0}".
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

void AdOverlay::Awake() {
    // The terms are read before the first Refresh writes to these labels. A label without a
    // LocalizedLabel gives its current text as the term, and once that is written over, its {0} is
    // gone.
    _countdownTerm = TermOf(_parts.countdown);
    _rewardTerm = TermOf(_parts.reward);
    if (_parts.close != nullptr)
        _closeClicks = _parts.close->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { Close(); });
    Refresh();
}

void AdOverlay::Show(bool shown) {
    if (shown == _shown)
        return;
    _shown = shown;
    if (_parts.canvas != nullptr)
        _parts.canvas->SetEnabled(shown);
    if (_parts.raycaster != nullptr)
        _parts.raycaster->SetEnabled(shown);
}

void AdOverlay::Refresh() {
    const std::optional<AdOnScreen> ad = _presentation ? _presentation->Pending() : std::nullopt;
    // Covers a missing presentation, no pending ad and an ad of another format. The pieces keep
    // their last contents while the canvas is off.
    if (!ad || ad->format != _format) {
        Show(false);
        return;
    }
    Show(true);
    WriteNetwork(_parts.network, _presentation->NetworkName(_format));
    Engine::GameObject* close = _parts.close != nullptr ? &_parts.close->GameObject() : nullptr;
    if (_format == AdScreenFormat::Interstitial) {
        const int left = SecondsLeft(*ad);
        if (_parts.countdown != nullptr) {
            Write(_parts.countdown, Formatted(_countdownTerm, left));
            SetActive(ElementOf(_parts.countdown), left > 0);
        }
        // Uses the same rounded value as the text: with 0.2 s left it is still 1 and the button
        // stays hidden, and at 0 the countdown and the button swap.
        SetActive(close, left == 0);
        return;
    }
    const float played = Played(*ad);
    if (_parts.progress != nullptr)
        _parts.progress->SetFillAmount(played);
    // The same Played value decides the answer in Close, so the warning disappears at the point
    // where closing starts to pay.
    SetActive(_parts.forfeit, played < 1.0f);
    if (_parts.reward != nullptr) {
        Write(_parts.reward, Formatted(_rewardTerm, ad->reward));
        SetActive(ElementOf(_parts.reward), ad->reward > 0);
    }
    SetActive(close, true);
}

void AdOverlay::Close() {
    const std::optional<AdOnScreen> ad = _presentation ? _presentation->Pending() : std::nullopt;
    // The presentation is asked again because the ad may have ended or changed since the last
    // refresh; in that case the click sends no answer.
    if (!ad || ad->format != _format)
        return;
    // A video closed once it has played to its end pays; before, the player gives the reward up.
    const bool watched = _format == AdScreenFormat::Rewarded && Played(*ad) >= 1.0f;
    _presentation->Answer(watched ? AdScreenAnswer::Complete : AdScreenAnswer::Close);
    Refresh();
}

float BannerStrip::Height() const {
    // The canvas decides, not the strip, because a hidden strip keeps the size it last had.
    return _strip != nullptr && _canvas != nullptr && _canvas->Enabled() ? _strip->SizeDelta().y : 0.0f;
}

void BannerStrip::Refresh() {
    const int pixels = _presentation ? _presentation->BannerHeightPixels() : 0;
    const bool shown = pixels > 0;
    if (_canvas != nullptr && _canvas->Enabled() != shown)
        _canvas->SetEnabled(shown);
    if (!shown || _strip == nullptr)
        return;
    const float scale = _canvas != nullptr ? _canvas->ScaleFactor() : 1.0f;
    // Screen pixels are divided by the canvas scale to get canvas units: 150 pixels at a scale of
    // 1.5 make a strip 100 units tall. A scale of zero or below counts as 1, which avoids a
    // division by zero.
    _strip->SetSizeDelta({0.0f, static_cast<float>(pixels) / (scale > 0.0f ? scale : 1.0f)});
    WriteNetwork(_network, _presentation->NetworkName(AdScreenFormat::Banner));
}
