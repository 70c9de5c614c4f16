/*
 * Lists the local notifications stored in a data directory's schedule file. The directory is
 * resolved, the file loaded and the entries printed in the order loaded; each failure goes to err
 * with its own exit code, while results go to out.
 */
#include "NotificationsCommand.h"

#include "engine/platform/DataPath.h"
#include "framework/Notifications/Desktop/ScheduleFile.h"

#include <fmt/format.h>

int RunNotifications(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err) {
    using Notifications::Desktop::ScheduleFile;
    const auto directory = Engine::DataPath::ResolveDirectory(dataDir ? *dataDir : "");
    if (!directory) {
        err << "no data directory: give --data-dir, or set XDG_DATA_HOME or HOME\n";
        return 2;
    }
    const auto file = *directory / ScheduleFile::FileName;
    auto loaded = ScheduleFile::Load(file);
    if (!loaded) {
        err << loaded.Error() << '\n';
        return 1;
    }
    // An empty schedule is a normal result, so it gets a message and exit code 0.
    if (loaded.Value().empty()) {
        out << "no local notifications scheduled in " << file.string() << '\n';
        return 0;
    }
    out << fmt::format("{} local notifications scheduled in {}\n", loaded.Value().size(), file.string());
    for (const auto& n : loaded.Value())
        out << fmt::format("id {}  due {}  until {}  (timing {} h, ttl {} h)  {}\n", n.id, n.due.ToIso8601(),
                           n.until.ToIso8601(), n.timing, n.ttl, ScheduleFile::DisplayText(n.text));
    return 0;
}
