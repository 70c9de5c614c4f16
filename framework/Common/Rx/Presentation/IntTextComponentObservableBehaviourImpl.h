#pragma once

#include "engine/ui/Text.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/Settings/ILanguageSelectionStream.h"

#include <memory>
#include <string>

namespace Di {
class Access;
}

namespace Common::Rx {

// Writes counts into the text on its object: with a localisation term, the term's text used as a
// format ("{0} coins"); without one, the count in `format`. The last count is written again
// after every language change. Subclasses hand their counts to SetObservable from their Init.
//
// Formats: "" (the plain number), "N0" (with the language's group separators), "D<n>" or "000"
// (at least n digits), or any text with "{0}" in it.
class IntTextComponentObservableBehaviourImpl : public ComponentObservableBehaviour<int, Engine::UI::Text> {
public:
    const std::string& LocKey() const { return _locKey; }
    void SetLocKey(std::string key) { _locKey = std::move(key); }
    const std::string& Format() const { return _format; }
    void SetFormat(std::string format) { _format = std::move(format); }

    // The count as `format` shows it.
    static std::string FormatCount(int count, const std::string& format);

protected:
    IntTextComponentObservableBehaviourImpl() = default;
    IntTextComponentObservableBehaviourImpl(const IntTextComponentObservableBehaviourImpl& other);

    void SetObservable(::Rx::Observable<int> counts) override;
    // What the text shows for a count.
    std::string TextFor(int count) const;

private:
    friend class Di::Access;
    void InjectBase(std::shared_ptr<User::ILanguageSelectionStream> languageSelectionStream) {
        _languageSelectionStream = std::move(languageSelectionStream);
    }

    std::string _locKey;
    std::string _format;
    std::shared_ptr<User::ILanguageSelectionStream> _languageSelectionStream;
};

}  // namespace Common::Rx
