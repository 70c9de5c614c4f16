/*
 * Renames a file to the first free numbered name beside it, giving up after a fixed number of
 * tries or at the first failed rename.
 */
#include "engine/platform/MoveAside.h"

#include <fmt/format.h>

#include <system_error>

namespace Engine {

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string& error) {
    constexpr int MaxAttempts = 10000;
    for (int n = 1; n <= MaxAttempts; ++n) {
        std::filesystem::path aside = file;
        aside += fmt::format(".{}-{}", tag, n);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as taken; rename would
        // replace it.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec)))
            continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        return aside;
    }
    error = fmt::format("no free name for {} after {} attempts", file.string(), MaxAttempts);
    return std::nullopt;
}

}  // namespace Engine
