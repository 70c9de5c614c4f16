// The localisation tables from arbitrary text. The loader reads a directory, so each input is
// written there: the part before the first NUL byte as the language table, the rest (or the
// whole input, when there is no NUL) as the English table. Loading may report problems but never
// crashes, and the manager keeps answering afterwards.
#include "FuzzText.h"
#include "framework/Localization/LocalizationManager.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path directory;

void Write(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-fuzz-l10n-XXXXXX").string();
    Fuzz::Require(mkdtemp(pattern.data()) != nullptr);
    directory = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    const std::size_t split = text.find('\0');
    Write(directory / Localization::LocalizationManager::LanguagesFileName, text.substr(0, split));
    Write(directory / "en.json", split == std::string_view::npos ? text : text.substr(split + 1));

    Localization::LocalizationManager manager;
    (void)manager.LoadDirectory(directory);
    Fuzz::Require(manager.HasLanguageCode(Localization::LocalizationManager::FallbackLanguageCode));
    for (const Localization::Language& language : manager.Languages())
        (void)manager.SetCurrentLanguageCode(language.code);
    (void)manager.GetTranslation("Settings/ShareText");
    (void)manager.GetTranslationFormat("Level", 7);
    return 0;
}
