/*
 * Renames a file to the first free numbered name beside it, counting upward until one is unused or
 * the limit is reached.
 */
#include "engine/platform/MoveAside.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

namespace Engine {

Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag) {
    using R = Result<std::filesystem::path>;
    constexpr int MaxAttempts = 10000;
    for (int n = 1; n <= MaxAttempts; ++n) {
        std::filesystem::path aside = file;
        aside += fmt::format(".{}-{}", tag, n);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as taken; rename
        // would replace it.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec)))
            continue;
        std::filesystem::rename(file, aside, ec);
        if (ec)
            return R::Failure(ec.message());
        return R::Success(std::move(aside));
    }
    return R::Failure(fmt::format("no free name for {} after {} attempts", file.string(), MaxAttempts));
}

}  // namespace Engine
