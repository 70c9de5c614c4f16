#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Writes a crash report when the process dies on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT): the signal, the metadata set so far and a stack trace, as a text file
// "crash-<unix seconds>-<pid>.txt" in the reports directory. The handler itself only makes
// async-signal-safe calls: it writes a pre-formatted metadata block, the trace and renames the
// finished file into place (a half-written report never carries the final name), then lets the
// signal end the process as it would have.
//
// Metadata is set from the main thread; each change rebuilds the block the handler writes, so the
// handler always sees one whole version of it.
class CrashHandler {
public:
    CrashHandler() = delete;

    static constexpr std::string_view ReportPrefix = "crash-";
    static constexpr std::string_view ReportSuffix = ".txt";
    // Longest key and value kept; longer ones are cut. Line breaks become spaces.
    static constexpr std::size_t MaxKeyBytes = 64;
    static constexpr std::size_t MaxValueBytes = 512;
    // Entries kept; a new key beyond them is dropped.
    static constexpr std::size_t MaxEntries = 64;

    // Installs the handlers; reports go to `directory` (which must exist). A second call only
    // changes the directory. False (and nothing installed) when the directory's path is too long.
    static bool Install(const std::filesystem::path& directory);
    // Puts the previous handlers back; metadata is kept.
    static void Uninstall();
    static bool Installed();

    // Sets (or replaces) one entry of every later report.
    static void SetMetadata(std::string_view key, std::string_view value);
    static void ClearMetadata();
    // The block a report would carry now, "key: value" lines in key order.
    static std::string MetadataText();

    // The reports in `directory`, oldest first (by name: the time is part of it).
    static std::vector<std::filesystem::path> Reports(const std::filesystem::path& directory);
};

}  // namespace Engine
