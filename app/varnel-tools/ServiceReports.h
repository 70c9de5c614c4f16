#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// What the game's services left in a data directory: the analytics event log and the crash
// reports. `dataDir` absent: the game's default data directory.
namespace ServiceReports {

// The directory named, else the game's default one; nullopt (with the reason on `err`) when none.
std::optional<std::filesystem::path> DataDirectory(const std::optional<std::string>& dataDir,
                                                   std::ostream& err);

// The event log's records, one JSON object a line, oldest first. 0; 1 without a data directory.
int PrintAnalytics(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err);

// Each report's file, signal and metadata, oldest first. 0; 1 without a data directory.
int PrintCrashes(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err);

}  // namespace ServiceReports
