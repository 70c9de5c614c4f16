#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Firebase {

// Whole-file reads and writes of the services' own files in the data directory.
namespace FileText {

// The file's bytes; fails when it is missing, unreadable or larger than `maxBytes`.
Engine::Result<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file by `text` in one step: written beside it, flushed to the disk, then renamed
// over it, so a crash leaves either the old file or the new one, never a part. Owner-only (0600).
Engine::Result<void> WriteAtomically(const std::filesystem::path& path, std::string_view text);

// Appends `text` (whole lines) in one write: lines of a crashed process are in the page cache
// already. Creates the file owner-only.
Engine::Result<void> Append(const std::filesystem::path& path, std::string_view text);

}  // namespace FileText
}  // namespace Firebase
