/*
 * Loads the language list and one table of texts per language, then answers lookups in the current
 * language with a fallback to English. Loading is tolerant: a bad entry or text is logged and
 * skipped while the rest is kept, and the result still turns false. LoadDirectory reads the list
 * first because it decides which table files are opened. The rest of the code relies on \"en\"
 * being in the list at all times, which both the built-in list and LoadLanguages ensure.
 */
#include "framework/Localization/LocalizationManager.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace Localization {

namespace {

std::vector<Language> BuiltInLanguages() {
    return {
        {"English", "en", "English"},  {"German", "de", "Deutsch"},  {"French", "fr", "Français"},
        {"Italian", "it", "Italiano"}, {"Spanish", "es", "Español"}, {"Portuguese", "pt", "Português"},
    };
}

// The file's JSON document; an unreadable file or a syntax error is logged with the file's name.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::ErrorFormat("{0}: cannot read the file", file.string());
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto json = Engine::ParseJsonDocument(text, file.string());
    if (!json) {
        Engine::Log::Error(json.Error());
        return std::nullopt;
    }
    return std::move(json).Value();
}

// One entry of the language table; a problem is logged and the entry left out.
std::optional<Language> ReadLanguage(const nlohmann::json& entry, const std::string& source,
                                     std::size_t index) {
    Engine::JsonReader reader(source);
    const std::string path = Engine::JsonReader::Index("languages", index);
    Language language;
    // The chain stops at the first member that is missing or of the wrong type, so the texts are
    // looked at below only when all three were read.
    const bool read = reader.ExpectObject(entry, path, {"name", "code", "nativeName"}) &&
                      reader.Require(entry, path, "name", language.name) &&
                      reader.Require(entry, path, "code", language.code) &&
                      reader.Require(entry, path, "nativeName", language.nativeName);
    if (read) {
        const std::pair<const char*, const std::string*> texts[] = {
            {"name", &language.name}, {"code", &language.code}, {"nativeName", &language.nativeName}};
        for (const auto& [member, text] : texts)
            if (text->empty())
                reader.Fail(Engine::JsonReader::Member(path, member), "expected a non-empty string");
    }
    // Runs only if nothing failed so far, so an empty code is reported once, as empty. The check
    // matters because LoadDirectory builds a file name from the code: \"../x\" is refused for its
    // '.' and '/'.
    if (reader.Ok() && !LocalizationManager::IsValidLanguageCode(language.code))
        reader.Fail(Engine::JsonReader::Member(path, "code"),
                    "expected a language code (letters, digits, '_', '-')");
    if (!reader.Ok()) {
        Engine::Log::Error(reader.Error());
        return std::nullopt;
    }
    return language;
}

}  // namespace

bool LocalizationManager::IsValidLanguageCode(std::string_view code) {
    // A code names its table file in the content directory: letters, digits, '_' and '-' only,
    // so no code can lead the file name anywhere else.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        // Plain ASCII ranges, unlike std::isalnum, give the same answer under any C locale.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

LocalizationManager& LocalizationManager::Instance() {
    // Built on the first call; C++ makes that initialisation happen once.
    static LocalizationManager instance;
    return instance;
}

LocalizationManager::LocalizationManager() : _languages(BuiltInLanguages()) {}

void LocalizationManager::Reset() {
    _languages = BuiltInLanguages();
    _tables.clear();
    // Set directly and not through SetCurrentLanguageCode, so a reset sends no OnLanguageChanged.
    _currentCode = FallbackLanguageCode;
    _loggedMisses.clear();
    _formatsFollowLanguage = false;
}

bool LocalizationManager::LoadLanguages(const std::filesystem::path& file) {
    auto json = ReadJson(file);
    if (!json)
        return false;
    const std::string source = file.string();
    Engine::JsonReader reader(source);
    const nlohmann::json* list = nullptr;
    if (reader.ExpectObject(*json, "", {"languages"})) {
        list = Engine::JsonReader::Find(*json, "languages");
        if (list == nullptr)
            reader.Fail("languages", "missing");
        else if (!list->is_array())
            reader.Fail("languages", "expected an array of languages");
    }
    // Past this check `list` is non-null and an array, which the loop below depends on.
    if (!reader.Ok()) {
        Engine::Log::Error(reader.Error());
        return false;
    }
    // Entries are gathered in a local list, so a file refused further down leaves _languages
    // untouched.
    std::vector<Language> languages;
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto language = ReadLanguage((*list)[i], source, i);
        if (!language) {
            ok = false;
            continue;
        }
        // Codes and names must both be unique, because lookups go by either and return the first
        // match. The first entry wins and the later one is dropped; native names may repeat.
        bool duplicate = std::any_of(languages.begin(), languages.end(), [&](const Language& l) {
            return l.code == language->code || l.name == language->name;
        });
        if (duplicate) {
            Engine::Log::ErrorFormat("{0}: languages[{1}]: \"{2}\" ({3}) is listed twice", source, i,
                                     language->name, language->code);
            ok = false;
            continue;
        }
        languages.push_back(std::move(*language));
    }
    // Looks at the accepted entries only, so a malformed English entry also gets the whole file
    // refused.
    bool hasFallback = std::any_of(languages.begin(), languages.end(),
                                   [](const Language& l) { return l.code == FallbackLanguageCode; });
    if (!hasFallback) {
        Engine::Log::ErrorFormat("{0}: languages: English (\"en\") must be listed: it is the fallback",
                                 source);
        return false;
    }
    _languages = std::move(languages);
    // May be false although the list was replaced: some entries were left out.
    return ok;
}

// A table is a map of terms to texts: every term is a member by design, so only a text that is
// not a string is refused (that term left out, the others kept).
bool LocalizationManager::LoadTable(const Language& language, const std::filesystem::path& file) {
    auto json = ReadJson(file);
    if (!json)
        return false;
    const std::string source = file.string();
    // Needed before items(), which on an array would go through the elements with their indices as
    // terms.
    if (!json->is_object()) {
        Engine::Log::ErrorFormat("{0}: expected an object of terms and their texts", source);
        return false;
    }
    Table table;
    bool ok = true;
    for (const auto& [term, text] : json->items()) {
        // A new reader for each term keeps the error of one bad text from carrying over to the
        // next.
        Engine::JsonReader reader(source);
        std::string value;
        if (!reader.Parse(text, term, value)) {
            Engine::Log::Error(reader.Error());
            ok = false;
            continue;
        }
        table.emplace(term, std::move(value));
    }
    // Replaces the whole table, so terms of an earlier load do not linger. The early returns above
    // leave the earlier table in place.
    _tables[language.code] = std::move(table);
    return ok;
}

bool LocalizationManager::LoadDirectory(const std::filesystem::path& directory) {
    // If the list can't be loaded, the previous one stays and its tables are still read below.
    bool ok = LoadLanguages(directory / LanguagesFileName);
    for (const auto& language : _languages)
        ok = LoadTable(language, directory / (language.code + ".json")) && ok;
    // The new list may lack the current language; English is certain to be in it.
    if (!HasLanguageCode(_currentCode))
        _currentCode = FallbackLanguageCode;
    // The texts may have changed, so a term that is still missing is worth logging again.
    _loggedMisses.clear();
    return ok;
}

void LocalizationManager::SetTable(std::string_view code,
                                   std::map<std::string, std::string, std::less<>> terms) {
    if (!HasLanguageCode(code)) {
        Engine::Log::WarningFormat("Localisation: \"{0}\" is not a language of the language table", code);
        return;
    }
    _tables[std::string(code)] = std::move(terms);
}

std::string LocalizationManager::GetLanguageCode(std::string_view languageName) const {
    for (const auto& language : _languages)
        if (language.name == languageName)
            return language.code;
    return {};
}

bool LocalizationManager::HasLanguageCode(std::string_view code) const {
    return std::any_of(_languages.begin(), _languages.end(),
                       [code](const Language& l) { return l.code == code; });
}

std::string LocalizationManager::CurrentLanguage() const {
    for (const auto& language : _languages)
        if (language.code == _currentCode)
            return language.name;
    return {};
}

bool LocalizationManager::SetCurrentLanguageCode(std::string_view code) {
    if (!HasLanguageCode(code)) {
        Engine::Log::WarningFormat("Localisation: unknown language code \"{0}\"; the language stays \"{1}\"",
                                   code, _currentCode);
        return false;
    }
    // Counts as success, but subscribers hear nothing.
    if (code == _currentCode)
        return true;
    // Stored before the notification, so a subscriber that asks for texts at once gets them in the
    // new language.
    _currentCode = std::string(code);
    ::Rx::Subject<std::string> changed = _changed;
    changed.OnNext(_currentCode);
    return true;
}

// Returns a pointer into the table, good only until that table is replaced or cleared; null when
// the language has no table or the table lacks the term.
const std::string* LocalizationManager::Find(std::string_view code, std::string_view term) const {
    auto table = _tables.find(code);
    if (table == _tables.end())
        return nullptr;
    auto text = table->second.find(term);
    return text == table->second.end() ? nullptr : &text->second;
}

bool LocalizationManager::HasTranslation(std::string_view term, std::string_view code) const {
    return Find(code, term) != nullptr;
}

void LocalizationManager::LogMissOnce(std::string_view code, std::string_view term, const char* outcome) {
    // emplace reports false for a pair already in the set, which is how a repeated miss stays
    // silent.
    if (!_loggedMisses.emplace(std::string(code), std::string(term)).second)
        return;
    Engine::Log::WarningFormat("Localisation: no \"{0}\" text for \"{1}\"; {2}", code, term, outcome);
}

void LocalizationManager::LogBadFormat(std::string_view term, const char* reason) {
    Engine::Log::WarningFormat("Localisation: the \"{0}\" text of \"{1}\" is not a valid format: {2}",
                               _currentCode, term, reason);
}

std::string LocalizationManager::GetTranslation(std::string_view term) {
    if (const std::string* text = Find(_currentCode, term))
        return *text;
    // When the current language is English the lookup above has already covered the fallback
    // table.
    if (_currentCode != FallbackLanguageCode) {
        if (const std::string* english = Find(FallbackLanguageCode, term)) {
            LogMissOnce(_currentCode, term, "showing the English text");
            return *english;
        }
    }
    // Logged under \"en\" whatever the current language is, so a term missing in both tables gives
    // one warning.
    LogMissOnce(FallbackLanguageCode, term, "showing the term itself");
    return std::string(term);
}

NumberFormat LocalizationManager::CurrentNumberFormat() const {
    // An empty NumberFormat means its defaults, '.' for decimals and ',' for groups.
    if (!_formatsFollowLanguage || _currentCode == "en")
        return {};
    if (_currentCode == "fr")
        return {",", "\u202F"};  // narrow no-break space
    if (_currentCode == "de" || _currentCode == "it" || _currentCode == "es" || _currentCode == "pt")
        return {",", "."};
    // Languages that only a loaded list knows get the default separators.
    return {};
}

// Works on the decimal text and never negates the value, so the smallest 64-bit integer is handled
// too. For -1234567 the sign is copied first, then 7 digits follow with separators before i = 1 (6
// digits left) and i = 4 (3 left): \"-1,234,567\".
std::string LocalizationManager::FormatNumber(std::int64_t value) const {
    std::string digits = std::to_string(value);
    std::size_t start = digits[0] == '-' ? 1 : 0;
    const std::string separator = CurrentNumberFormat().groupSeparator;
    std::string out = digits.substr(0, start);
    std::size_t count = digits.size() - start;
    for (std::size_t i = 0; i < count; ++i) {
        // Without i > 0 a number such as 123 would begin with a separator.
        if (i > 0 && (count - i) % 3 == 0)
            out += separator;
        out += digits[start + i];
    }
    return out;
}

}  // namespace Localization
