/*
 * Turns clicks on six buttons into one stream of language codes. Init maps each button to its
 * code, merges the clicks, drops the language already in use and shares the result. Init also
 * triggers the code lookups, whose results are kept, so a language table filled later no longer
 * changes them.
 */
#include "framework/Common/Settings/LanguageSelectionStream.h"

#include "engine/core/Log.h"
#include "framework/Localization/LocalizationManager.h"

#include <vector>

namespace Common::User {

namespace {

// An empty answer from the table counts as a missing language and gives usualCode with a warning.
std::string CodeOf(const char* languageName, const char* usualCode) {
    std::string code = Localization::LocalizationManager::Instance().GetLanguageCode(languageName);
    if (code.empty()) {
        Engine::Log::WarningFormat("The language table has no {0}; using the code \"{1}\"", languageName,
                                   usualCode);
        return usualCode;
    }
    return code;
}

}  // namespace

const std::string& LanguageSelectionStream::enCode() {
    // The static runs the lookup on the first call only, so a fallback code stays for the whole
    // run too.
    static const std::string code = CodeOf("English", "en");
    return code;
}
const std::string& LanguageSelectionStream::deCode() {
    static const std::string code = CodeOf("German", "de");
    return code;
}
const std::string& LanguageSelectionStream::frCode() {
    static const std::string code = CodeOf("French", "fr");
    return code;
}
const std::string& LanguageSelectionStream::itCode() {
    static const std::string code = CodeOf("Italian", "it");
    return code;
}
const std::string& LanguageSelectionStream::spCode() {
    // The code is "es", although the names here say sp.
    static const std::string code = CodeOf("Spanish", "es");
    return code;
}
const std::string& LanguageSelectionStream::ptCode() {
    static const std::string code = CodeOf("Portuguese", "pt");
    return code;
}

void LanguageSelectionStream::Init(Di::Id<"ButtonEn", UI::IButton> enButton,
                                   Di::Id<"ButtonDe", UI::IButton> deButton,
                                   Di::Id<"ButtonFr", UI::IButton> frButton,
                                   Di::Id<"ButtonIt", UI::IButton> itButton,
                                   Di::Id<"ButtonSp", UI::IButton> spButton,
                                   Di::Id<"ButtonPt", UI::IButton> ptButton) {
    // The lambda owns its copy of the code because it runs on clicks long after Init has returned.
    auto codeOnClick = [](UI::IButton& button, std::string code) {
        return button.OnClick().Select([code = std::move(code)](const ::Rx::Unit&) { return code; });
    };
    std::vector<::Rx::Observable<std::string>> clicks{
        codeOnClick(*enButton, enCode()), codeOnClick(*deButton, deCode()), codeOnClick(*frButton, frCode()),
        codeOnClick(*itButton, itCode()), codeOnClick(*spButton, spCode()), codeOnClick(*ptButton, ptCode()),
    };
    _selection = ::Rx::Merge(std::move(clicks))
                     .Where([](const std::string& code) {
                         // Read at each click, not once in Init, so the filter follows language
                         // changes: while "de" is current, the German button emits nothing and the
                         // French one emits "fr".
                         return code != Localization::LocalizationManager::Instance().CurrentLanguageCode();
                     })
                     .Share();
}

}  // namespace Common::User
