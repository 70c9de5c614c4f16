/*
 * Reads a regular file whole, as unchanged bytes, into a string, and turns each failed check into
 * a message that starts with the path.
 */
#include "engine/assets/TextFile.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

Result<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxSize) {
    using R = Result<std::string>;
    const std::string name = path.generic_string();
    std::error_code error;
    // A directory, a missing path and a failed status query all end here, since this overload
    // returns false on an error instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return R::Failure(fmt::format("{}: no such file", name));
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return R::Failure(fmt::format("{}: cannot be read ({})", name, error.message()));
    if (size > maxSize)
        return R::Failure(fmt::format("{}: larger than {} bytes", name, maxSize));

    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return R::Failure(fmt::format("{}: cannot be opened", name));
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad())
        return R::Failure(fmt::format("{}: read error", name));
    // Checked again because the file can grow after its size was taken; a file of exactly maxSize
    // passes.
    if (text.size() > maxSize)
        return R::Failure(fmt::format("{}: larger than {} bytes", name, maxSize));
    return R::Success(std::move(text));
}

}  // namespace Engine
