#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Common/Settings/ILanguageSelectionStream.h"
#include "framework/Common/UI/IButton.h"
#include "rx/Observable.h"

#include <memory>
#include <string>

namespace Common::User {

// The language buttons' clicks as language codes, without the current language; one
// subscription to the buttons, shared by every listener (nothing replayed).
class LanguageSelectionStream : public ILanguageSelectionStream {
public:
    static constexpr const char* ButtonLangEnId = "ButtonEn";
    static constexpr const char* ButtonLangDeId = "ButtonDe";
    static constexpr const char* ButtonLangFrId = "ButtonFr";
    static constexpr const char* ButtonLangItId = "ButtonIt";
    static constexpr const char* ButtonLangSpId = "ButtonSp";
    static constexpr const char* ButtonLangPtId = "ButtonPt";

    // The codes of the six languages, read once from the localisation manager's language table.
    static const std::string& enCode();
    static const std::string& deCode();
    static const std::string& frCode();
    static const std::string& itCode();
    static const std::string& spCode();
    static const std::string& ptCode();

    using ::Rx::IObservable<std::string>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<std::string> observer) override {
        return _selection.Subscribe(std::move(observer));
    }

private:
    friend class Di::Access;
    void Init(Di::Id<"ButtonEn", UI::IButton> enButton, Di::Id<"ButtonDe", UI::IButton> deButton,
              Di::Id<"ButtonFr", UI::IButton> frButton, Di::Id<"ButtonIt", UI::IButton> itButton,
              Di::Id<"ButtonSp", UI::IButton> spButton, Di::Id<"ButtonPt", UI::IButton> ptButton);

    ::Rx::Observable<std::string> _selection;
};

}  // namespace Common::User
