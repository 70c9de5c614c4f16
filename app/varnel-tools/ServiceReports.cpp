/*
 * Prints what an install has recorded in its data directory: the analytics log, or a summary of
 * its crash reports. Both commands first call DataDirectory, which writes the reason to err when
 * there is no usable directory, so they just return 1.
 */
#include "ServiceReports.h"

#include "engine/platform/CrashHandler.h"
#include "engine/platform/DataPath.h"
#include "framework/Firebase/Analytics/ProductionFirebaseAnalyticsBridge.h"

#include <fstream>

namespace ServiceReports {

std::optional<std::filesystem::path> DataDirectory(const std::optional<std::string>& dataDir,
                                                   std::ostream& err) {
    auto directory = Engine::DataPath::ResolveDirectory(dataDir ? *dataDir : "");
    if (!directory) {
        err << "no data directory: give --data-dir DIR\n";
        return std::nullopt;
    }
    std::error_code error;
    // A path that cannot be examined is reported like a missing one, without an exception.
    if (!std::filesystem::is_directory(*directory, error)) {
        err << "no data directory at " << directory->string() << '\n';
        return std::nullopt;
    }
    return directory;
}

int PrintAnalytics(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err) {
    const auto directory = DataDirectory(dataDir, err);
    if (!directory)
        return 1;
    for (const std::string& line :
         Firebase::Analytics::ProductionFirebaseAnalyticsBridge::ReadLog(*directory))
        out << line << '\n';
    return 0;
}

int PrintCrashes(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err) {
    const auto directory = DataDirectory(dataDir, err);
    if (!directory)
        return 1;
    const auto reports = Engine::CrashHandler::Reports(*directory);
    // Having no reports still counts as success; the loop below then does nothing.
    if (reports.empty())
        out << "no crash reports in " << directory->string() << '\n';
    for (const auto& report : reports) {
        out << report.filename().string() << '\n';
        std::ifstream in(report);
        // Set once the [metadata] heading is met. Before it only the signal line is printed; after
        // it each line is, until [stack] or the end of the file. The stack itself is left out.
        bool metadata = false;
        for (std::string line; std::getline(in, line);) {
            if (line == "[stack]")
                break;
            if (line == "[metadata]") {
                metadata = true;
                continue;
            }
            if (metadata || line.starts_with("signal: "))
                out << "  " << line << '\n';
        }
    }
    return 0;
}

}  // namespace ServiceReports
