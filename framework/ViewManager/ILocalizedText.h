#pragma once

namespace ViewManager {

// A text on a view that shows a localised term. A view refreshes its texts each time it is
// shown, so that a language change made elsewhere is visible at once.
class ILocalizedText {
public:
    virtual ~ILocalizedText() = default;
    // Looks the term up again and shows it; with forceLocalize even when the language is unchanged.
    virtual void Localize(bool forceLocalize) = 0;
};

}  // namespace ViewManager
