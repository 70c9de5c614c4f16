#include "engine/platform/CrashHandler.h"
#include "engine/platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using Engine::CrashHandler;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CrashHandlerTest, AChildDyingOnAFatalSignalLeavesAReadableReportWithItsMetadata) {
    Testing::TempDirectory directory;
    struct Case {
        int signal;
        const char* line;
    };
    const Case cases[] = {{SIGSEGV, "signal: 11 (SIGSEGV)"}, {SIGABRT, "signal: 6 (SIGABRT)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const auto& old : CrashHandler::Reports(directory.Path()))
            std::filesystem::remove(old);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CrashHandler::SetMetadata("user_id", "guid-1");
            CrashHandler::Install(directory.Path());
            CrashHandler::SetMetadata("levelInfo", "towers/towers-1\nsecond line");
            CrashHandler::SetMetadata("user_id", "guid-2");
            ::raise(c.signal);
            ::_exit(0);  // not reached: the signal ends the child
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The handler let the signal end the process as it would have.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const auto reports = CrashHandler::Reports(directory.Path());
        ASSERT_EQ(reports.size(), 1u);
        const std::string report = ReadText(reports.front());
        EXPECT_NE(report.find(c.line), std::string::npos) << report;
        EXPECT_NE(
            report.find("[metadata]\nlevelInfo: towers/towers-1 second line\nuser_id: guid-2\n[stack]\n"),
            std::string::npos)
            << report;
        EXPECT_NE(report.find("[end]\n"), std::string::npos) << report;
        // Only finished reports carry the final name.
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
            EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
    }
}

TEST(CrashHandlerTest, MetadataIsBoundedInKeysAndLength) {
    CrashHandler::ClearMetadata();
    CrashHandler::SetMetadata("", "dropped");
    CrashHandler::SetMetadata("long", std::string(CrashHandler::MaxValueBytes + 10, 'x'));
    for (std::size_t i = 0; i < CrashHandler::MaxEntries + 5; ++i)
        CrashHandler::SetMetadata("k" + std::to_string(1000 + i), "v");
    const std::string text = CrashHandler::MetadataText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(CrashHandler::MaxEntries));
    EXPECT_NE(text.find("long: " + std::string(CrashHandler::MaxValueBytes, 'x') + "\n"), std::string::npos);
    EXPECT_EQ(text.find("dropped"), std::string::npos);
    CrashHandler::ClearMetadata();
}

}  // namespace
