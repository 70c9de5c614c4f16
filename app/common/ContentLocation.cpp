/*
 * Finds the content directory by trying sources in a fixed order and returns either the first
 * usable path or one message listing the places tried. ProcessContentSearch gathers the inputs
 * from the running process, and FindContentDirectory decides on those inputs alone, touching the
 * process environment only through the callback in the struct. An explicit option returns at once,
 * unchecked, while the other candidates must be existing directories.
 */
#include "app/common/ContentLocation.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace Varnel {

namespace {

// The error_code overload does not throw on a filesystem error: a missing or unreadable path
// counts as not a directory and the search moves on.
bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

Engine::Result<std::filesystem::path> FindContentDirectory(const ContentSearch& search) {
    using R = Engine::Result<std::filesystem::path>;
    // An explicit choice is taken as it stands: what is wrong with it is for the loading to say.
    if (search.option)
        return R::Success(*search.option);

    std::vector<std::string> tried;
    const std::optional<std::string> fromEnvironment =
        search.environment ? search.environment() : std::optional<std::string>();
    // A variable set to an empty string is treated like an unset one.
    if (fromEnvironment && !fromEnvironment->empty()) {
        if (IsDirectory(*fromEnvironment))
            return R::Success(*fromEnvironment);
        tried.push_back("$VARNEL_CONTENT=" + *fromEnvironment + " (not a directory)");
    } else {
        tried.push_back("$VARNEL_CONTENT (unset)");
    }

    if (search.executable.empty()) {
        tried.push_back("beside the executable (its location is unknown)");
    } else {
        const std::filesystem::path bin = search.executable.parent_path();
        // For /opt/v/bin/varnel the candidates are /opt/v/bin/content, then /opt/v/share/varnel.
        for (const std::filesystem::path& candidate :
             {bin / "content", bin.parent_path() / "share" / "varnel"}) {
            if (IsDirectory(candidate))
                return R::Success(candidate.lexically_normal());
            tried.push_back(candidate.lexically_normal().string());
        }
    }

    std::string message =
        "No content directory found (give one with --content); tried: --content (not given)";
    for (const std::string& place : tried)
        message += ", " + place;
    return R::Failure(std::move(message));
}

ContentSearch ProcessContentSearch(std::optional<std::string> option) {
    ContentSearch search;
    search.option = std::move(option);
    search.environment = []() -> std::optional<std::string> {
        const char* value = std::getenv("VARNEL_CONTENT");
        // A std::string must not be built from a null pointer, so an unset variable becomes
        // nullopt.
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    std::error_code ec;
    // On failure the executable path stays empty, which the search reports as an unknown location.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        search.executable = self;
    return search;
}

}  // namespace Varnel
