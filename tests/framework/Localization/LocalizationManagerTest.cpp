/*
 * Checks how translation tables are loaded, terms looked up, languages switched and numbers shown,
 * using both the shipped tables and small ones written to a temporary directory. The shipped set
 * has to be complete: each English term must exist in each listed language with the same
 * placeholders. Other tests use missing terms and damaged tables, and check what stays usable and
 * what the log says about the rest. Lookups depend on the manager's current language and loaded
 * tables, so tests that need a clean start call Reset.
 */
#include "engine/platform/TempDirectory.h"
#include "framework/Localization/LocalizationManager.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

using Engine::LogLevel;
using Localization::LocalizationManager;

namespace {

// The content directory is a macro set at compile time, so the shipped tables are found whatever
// directory the test is run from.
const std::filesystem::path SourceTables = std::filesystem::path(VARNEL_CONTENT_DIR) / "localization";

// A multiset ignores order but counts repeats. "{0} of {1}" matches a translation that puts {1}
// first, while a text using {0} twice does not match one using it once.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    ~LocalizationManagerTest() override { localization.Reset(); }

    // Declared before the manager, so it is built first and destroyed last, and covers the
    // manager's whole life.
    Testing::LogCapture log;
    LocalizationManager localization;
};

TEST_F(LocalizationManagerTest, TheShippedTablesTranslateEveryTermIntoTheSixLanguages) {
    ASSERT_TRUE(localization.LoadDirectory(SourceTables)) << SourceTables;
    EXPECT_TRUE(log.Lines().empty());

    std::vector<std::string> codes;
    for (const auto& language : localization.Languages())
        codes.push_back(language.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "it", "es", "pt"}));
    EXPECT_EQ(localization.GetLanguageCode("Spanish"), "es");
    // An unknown language name gives an empty code, not an error.
    EXPECT_EQ(localization.GetLanguageCode("Klingon"), "");

    // Every English text the game shows, each present in every language with its placeholders.
    const std::set<std::string> shown = {
        "Level {0}",          "Best",      "Score",     "Settings", "Sound",
        "Vibration",          "Language",  "Contact",   "Rate us",  "Share",
        "More games",         "Continue?", "No thanks", "Double",   "Claim",
        "Daily bonus",        "Victory",   "Defeat",    "Strike!",  "Bonus level",
        "Tap and drag to aim"};
    // The English file is parsed directly here, so the list of terms to check does not depend on
    // the manager under test.
    std::ifstream englishFile(SourceTables / "en.json");
    auto english = nlohmann::json::parse(englishFile);
    // Collects the texts, not the terms, because the list above names what the player reads.
    std::set<std::string> englishTexts;
    for (const auto& [term, text] : english.items())
        englishTexts.insert(text.get<std::string>());
    for (const auto& text : shown)
        EXPECT_TRUE(englishTexts.count(text)) << "no term shows \"" << text << "\"";
    // Looked up by its term, since its text is not among those listed in shown.
    ASSERT_TRUE(english.contains("Settings/ShareText"));

    for (const auto& language : localization.Languages()) {
        localization.SetCurrentLanguageCode(language.code);
        for (const auto& [term, text] : english.items()) {
            // HasTranslation is needed because GetTranslation falls back to English, which would
            // hide an entry missing from this language.
            EXPECT_TRUE(localization.HasTranslation(term, language.code)) << language.code << " " << term;
            std::string translated = localization.GetTranslation(term);
            EXPECT_FALSE(translated.empty()) << language.code << " " << term;
            EXPECT_EQ(Placeholders(translated), Placeholders(text.get<std::string>()))
                << language.code << " " << term;
        }
    }
    // A lookup that falls back logs a warning, so an empty log confirms that none of them did.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationManagerTest, AMissingTermFallsBackToEnglishAndIsLoggedOnce) {
    localization.SetTable("en", {{"Game/Best", "Best"}, {"Game/Score", "Score"}});
    localization.SetTable("de", {{"Game/Score", "Punkte"}});
    localization.SetCurrentLanguageCode("de");

    EXPECT_EQ(localization.GetTranslation("Game/Score"), "Punkte");
    // The first of these two lookups logs the fallback and the second stays silent, which gives
    // the count of 1 below.
    EXPECT_EQ(localization.GetTranslation("Game/Best"), "Best");
    EXPECT_EQ(localization.GetTranslation("Game/Best"), "Best");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("\"Game/Best\""));

    // A term unknown in English too comes back as its own name. It is also logged once, which
    // brings the total to 2.
    EXPECT_EQ(localization.GetTranslation("Nowhere/Term"), "Nowhere/Term");
    EXPECT_EQ(localization.GetTranslation("Nowhere/Term"), "Nowhere/Term");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(LocalizationManagerTest, ChangingTheLanguageNotifiesOnlyRealChanges) {
    auto changes = Testing::Record(localization.OnLanguageChanged());
    EXPECT_EQ(localization.CurrentLanguageCode(), "en");
    EXPECT_TRUE(localization.SetCurrentLanguageCode("de"));
    // Choosing the current language again succeeds but is no change, so "de" appears only once in
    // the recorded values.
    EXPECT_TRUE(localization.SetCurrentLanguageCode("de"));
    // An unknown code is refused with the one warning counted below, and the current language
    // stays as it was.
    EXPECT_FALSE(localization.SetCurrentLanguageCode("xx"));
    EXPECT_EQ(localization.CurrentLanguageCode(), "de");
    EXPECT_EQ(localization.CurrentLanguage(), "German");
    EXPECT_EQ(changes.Values(), std::vector<std::string>{"de"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(LocalizationManagerTest, FormattedTermsFillTheirPlaceholdersAndSurviveBadOnes) {
    localization.SetTable("en", {{"Game/Level", "Level {0}"}, {"Broken", "Level {1}"}});
    EXPECT_EQ(localization.GetTranslationFormat("Game/Level", 3), "Level 3");
    // One argument fills only {0}, so {1} has no value and the text comes back unfilled, with a
    // warning.
    EXPECT_EQ(localization.GetTranslationFormat("Broken", 3), "Level {1}");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(LocalizationManagerTest, DisplayNumbersFollowTheLanguageOnlyWhenAskedAndNeverTheLocale) {
    localization.SetCurrentLanguageCode("de");
    // German is already current, yet the grouping stays English until the switch below is turned
    // on. Turning it on takes effect without setting the language again.
    EXPECT_EQ(localization.FormatNumber(1234567), "1,234,567");
    localization.SetChangeFormatsWithLanguage(true);
    EXPECT_EQ(localization.FormatNumber(1234567), "1.234.567");
    // The sign is not counted as a digit: -999 gets no separator, while -1000 becomes "-1,000".
    EXPECT_EQ(localization.FormatNumber(-999), "-999");
    EXPECT_EQ(localization.CurrentNumberFormat().decimalSeparator, ",");
    // A default constructed std::locale is a copy of the global one, so this shows that formatting
    // did not change it for the rest of the program.
    EXPECT_EQ(std::locale().name(), "C");
    localization.SetCurrentLanguageCode("en");
    EXPECT_EQ(localization.FormatNumber(-1000), "-1,000");
}

TEST_F(LocalizationManagerTest, DamagedTablesAreReportedWithTheirFileAndMember) {
    Testing::TempDirectory directory;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(directory / "languages.json") << R"({"languages": [{"name": "English", "code": "en",
        "nativeName": "English"}, {"name": "German", "code": "de"}]})";
    std::ofstream(directory / "en.json") << R"({"Game/Best": "Best", "Game/Score": 5})";

    // False reports that something was damaged, not that nothing was loaded: the bad language
    // entry and the bad term are left out, and "Game/Best" still works.
    EXPECT_FALSE(localization.LoadDirectory(directory.Path()));
    EXPECT_TRUE(log.ContainsSubstring("languages.json: languages[1].nativeName: missing"));
    EXPECT_TRUE(log.ContainsSubstring("en.json: Game/Score: expected a string"));
    EXPECT_FALSE(localization.HasLanguageCode("de"));
    EXPECT_EQ(localization.GetTranslation("Game/Best"), "Best");

    // This list is well formed but lacks English, the fallback language. Loading reports that, and
    // English stays available all the same.
    std::ofstream(directory / "languages.json", std::ios::trunc)
        << R"({"languages": [{"name": "German", "code": "de", "nativeName": "Deutsch"}]})";
    log.Clear();
    EXPECT_FALSE(localization.LoadDirectory(directory.Path()));
    EXPECT_TRUE(log.ContainsSubstring("English (\"en\") must be listed"));
    EXPECT_TRUE(localization.HasLanguageCode("en"));
}

TEST_F(LocalizationManagerTest, AMisspeltMemberOfTheLanguageTableIsRefused) {
    struct Case {
        const char* table;
        const char* error;
        std::size_t
            languages;  // the misspelt entry alone is left out; a misspelt root keeps the built-in table
    };
    // The German entry is complete apart from the extra nativName, so only that member can be the
    // ground for refusing it.
    const Case cases[] = {
        {R"({"languages": [{"name": "English", "code": "en", "nativeName": "English"},
             {"name": "German", "code": "de", "nativeName": "Deutsch", "nativName": "Deutsch"}]})",
         "languages.json: languages[1].nativName: unknown member", 1},
        {R"({"languages": [{"name": "English", "code": "en", "nativeName": "English"}], "language": []})",
         "languages.json: language: unknown member", 6},
    };
    Testing::TempDirectory directory;
    std::ofstream(directory / "en.json") << R"({"Game/Best": "Best"})";
    std::ofstream(directory / "de.json") << R"({"Game/Best": "Bester"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::ofstream(directory / "languages.json", std::ios::trunc) << c.table;
        // Returns to the built-in languages, so that the count below does not come from the
        // previous case.
        localization.Reset();
        log.Clear();

        EXPECT_FALSE(localization.LoadDirectory(directory.Path()));
        EXPECT_TRUE(log.ContainsSubstring(c.error));
        EXPECT_EQ(localization.Languages().size(), c.languages);
        // The English texts load in both cases, whatever became of the language list.
        EXPECT_EQ(localization.GetTranslation("Game/Best"), "Best");
    }
}

TEST_F(LocalizationManagerTest, ALanguageCodeThatIsNotAPlainNameIsRefusedAndNoFileOutsideIsRead) {
    Testing::TempDirectory directory;
    std::filesystem::create_directories(directory / "content" / "localization");
    const std::filesystem::path tables = directory / "content" / "localization";
    // A table beside the content directory that a path-like code would reach.
    std::ofstream(directory / "outside.json") << R"({"Game/Best": "from outside"})";
    std::ofstream(tables / "en.json") << R"({"Game/Best": "Best"})";
    // Added to the tables directory with ".json" behind it, "../../outside" would lead to the file
    // written above. The others contain dots, slashes, a backslash or a space, none of which a
    // code may have.
    for (const char* code : {"../../outside", "..", "a/b", "/etc/passwd", "en.json", "fr\\x", "d e"}) {
        SCOPED_TRACE(code);
        // In a braced list, nlohmann::json makes an object when every element is a pair starting
        // with a string, and an array otherwise. The inner level therefore becomes an array of two
        // language objects.
        nlohmann::json languages = {{"languages",
                                     {{{"name", "English"}, {"code", "en"}, {"nativeName", "English"}},
                                      {{"name", "Outside"}, {"code", code}, {"nativeName", "Outside"}}}}};
        std::ofstream(tables / "languages.json", std::ios::trunc) << languages.dump();
        log.Clear();

        EXPECT_FALSE(localization.LoadDirectory(tables));
        EXPECT_TRUE(log.ContainsSubstring("languages.json: languages[1].code: expected a language code"));
        EXPECT_FALSE(localization.HasLanguageCode(code));
        EXPECT_FALSE(localization.HasTranslation("Game/Best", code));
        // Only the entry with the bad code is dropped, and English beside it is kept.
        EXPECT_TRUE(localization.HasLanguageCode("en"));
    }
    // Letters, digits, hyphens and underscores may appear in a code, so regional forms such as
    // "pt-BR" pass.
    for (const char* code : {"en", "pt-BR", "zh_Hant", "x1"})
        EXPECT_TRUE(LocalizationManager::IsValidLanguageCode(code)) << code;
}

}  // namespace
