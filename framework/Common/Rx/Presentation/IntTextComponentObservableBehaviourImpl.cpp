/*
 * Shows a stream of counts in a text component, either through a translation or through a number
 * format. SetObservable attaches the text update as a side effect of the stream, so nothing is
 * written until it is subscribed. Each count goes through TextFor, which picks the translation or
 * FormatCount.
 */
#include "framework/Common/Rx/Presentation/IntTextComponentObservableBehaviourImpl.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Localization/LocalizationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace Common::Rx {

IntTextComponentObservableBehaviourImpl::IntTextComponentObservableBehaviourImpl(
    const IntTextComponentObservableBehaviourImpl& other)
    : ComponentObservableBehaviour<int, Engine::UI::Text>(other),
      _locKey(other._locKey),
      _format(other._format) {}

std::string IntTextComponentObservableBehaviourImpl::FormatCount(int count, const std::string& format) {
    // Formats are tried in order: empty, grouped number, "{0" pattern, then zero padding. One that
    // matches none leaves digits at 0 and prints the plain number.
    if (format.empty())
        return std::to_string(count);
    if (format == "N0" || format == "n0" || format == "N" || format == "n")
        return Localization::LocalizationManager::Instance().FormatNumber(count);
    if (format.find("{0") != std::string::npos) {
        try {
            // A malformed pattern throws at run time and falls back to the plain number.
            return fmt::vformat(format, fmt::make_format_args(count));
        } catch (const fmt::format_error&) {
            return std::to_string(count);
        }
    }
    // The minimum digit count, sign excluded: "D5" turns 42 into "00042", and "000" turns -7 into
    // "-007".
    std::size_t digits = 0;
    if ((format[0] == 'D' || format[0] == 'd') && format.size() > 1 &&
        std::all_of(format.begin() + 1, format.end(), [](char c) { return c >= '0' && c <= '9'; }))
        digits = static_cast<std::size_t>(std::min(std::atoi(format.c_str() + 1), 32));
    else if (std::all_of(format.begin(), format.end(), [](char c) { return c == '0'; }))
        digits = format.size();
    // Widened first because the absolute value of the lowest int does not fit in an int. The sign
    // is added after padding so that zeros go behind it.
    std::string number = std::to_string(std::abs(static_cast<long long>(count)));
    if (number.size() < digits)
        number.insert(0, digits - number.size(), '0');
    return count < 0 ? "-" + number : number;
}

std::string IntTextComponentObservableBehaviourImpl::TextFor(int count) const {
    // A localization key takes precedence, and _format is then ignored.
    if (_locKey.empty())
        return FormatCount(count, _format);
    return Localization::LocalizationManager::Instance().GetTranslationFormat(_locKey, count);
}

void IntTextComponentObservableBehaviourImpl::SetObservable(::Rx::Observable<int> counts) {
    ::Rx::Observable<int> shown = counts;
    if (_languageSelectionStream) {
        // The language input starts with a value, so the first count shows at once.
        shown = RxExtensions::CombineLatestSelectLeft(
            counts, ::Rx::AsObservable(_languageSelectionStream).StartWith(std::string()));
    }
    // The lambda holds a plain pointer, so the subscription must not outlive this object. The
    // component is checked on every count, and a count arriving while it is null is dropped.
    IntTextComponentObservableBehaviourImpl* self = this;
    ObservableBehaviour<int>::SetObservable(shown.Do([self](int count) {
        if (self->component != nullptr)
            self->component->SetText(self->TextFor(count));
    }));
}

}  // namespace Common::Rx
