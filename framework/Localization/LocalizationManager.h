#pragma once

#include "rx/Observable.h"
#include "rx/Subject.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Localization {

// One language the game is translated into: its English name (what features ask for), its code
// (what the user record stores) and its own name (what its button shows).
struct Language {
    std::string name;        // "German"
    std::string code;        // "de"
    std::string nativeName;  // "Deutsch"
};

// How numbers are shown to the player in a language. Display only: stored numbers always use
// the invariant form (Common::InvariantNumber).
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

// The game's texts by term ("Settings/ShareText"), one table per language under
// content/localization/ (<code>.json, a flat object of term to text), and the current language.
//
// The language table (languages.json) lists the languages and their codes; until one is loaded
// the six languages of the game are known with their usual codes. A term missing in the current
// language falls back to English, and a term missing there too shows as the term itself; each
// miss is logged once per language and term.
//
// Changing the language never touches the process's C or C++ locale: number formats that follow
// the language (SetChangeFormatsWithLanguage) are for display through CurrentNumberFormat().
//
// One instance per process (Instance()), main thread only.
class LocalizationManager {
public:
    static constexpr const char* FallbackLanguageCode = "en";
    static constexpr const char* LanguagesFileName = "languages.json";

    static LocalizationManager& Instance();

    LocalizationManager();

    // Reads languages.json and each language's table from `directory`. Problems are logged as
    // errors with the file and the member; what could be read is kept. False on any problem.
    bool LoadDirectory(const std::filesystem::path& directory);
    // Replaces one language's table (the language must be in the language table).
    void SetTable(std::string_view code, std::map<std::string, std::string, std::less<>> terms);
    // Back to the built-in language table, no texts, English, formats not following the language,
    // no misses remembered. Subscribers of OnLanguageChanged stay subscribed.
    void Reset();

    const std::vector<Language>& Languages() const { return _languages; }
    // The code of the language with this English name ("German" → "de"); empty when unknown.
    std::string GetLanguageCode(std::string_view languageName) const;
    bool HasLanguageCode(std::string_view code) const;
    // A code may name a table file: letters, digits, '_' and '-', at least one.
    static bool IsValidLanguageCode(std::string_view code);

    const std::string& CurrentLanguageCode() const { return _currentCode; }
    // The English name of the current language.
    std::string CurrentLanguage() const;
    // Switches the language and notifies OnLanguageChanged; an unknown code is refused with a
    // warning and changes nothing. Setting the current language again notifies nothing.
    bool SetCurrentLanguageCode(std::string_view code);
    // The new language code after each change.
    ::Rx::Observable<std::string> OnLanguageChanged() const { return _changed.AsObservable(); }

    std::string GetTranslation(std::string_view term);
    // The translation used as a format ("Level {0}") with the arguments; a translation whose
    // placeholders do not fit is logged and shown unformatted.
    template <class... A>
    std::string GetTranslationFormat(std::string_view term, const A&... args) {
        std::string pattern = GetTranslation(term);
        try {
            return fmt::vformat(pattern, fmt::make_format_args(args...));
        } catch (const fmt::format_error& error) {
            LogBadFormat(term, error.what());
            return pattern;
        }
    }
    bool HasTranslation(std::string_view term, std::string_view code) const;

    // Whether number formats follow the interface language (User turns it on at login).
    void SetChangeFormatsWithLanguage(bool follow) { _formatsFollowLanguage = follow; }
    bool ChangeFormatsWithLanguage() const { return _formatsFollowLanguage; }
    NumberFormat CurrentNumberFormat() const;
    // An integer with the current group separator ("12,345"; "12.345" in German).
    std::string FormatNumber(std::int64_t value) const;

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    const std::string* Find(std::string_view code, std::string_view term) const;
    void LogMissOnce(std::string_view code, std::string_view term, const char* outcome);
    void LogBadFormat(std::string_view term, const char* reason);
    bool LoadLanguages(const std::filesystem::path& file);
    bool LoadTable(const Language& language, const std::filesystem::path& file);

    std::vector<Language> _languages;
    std::map<std::string, Table, std::less<>> _tables;
    std::string _currentCode = FallbackLanguageCode;
    std::set<std::pair<std::string, std::string>> _loggedMisses;
    bool _formatsFollowLanguage = false;
    ::Rx::Subject<std::string> _changed;
};

}  // namespace Localization
