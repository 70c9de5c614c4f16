#include "TempDirectory.h"
#include "engine/platform/DataPath.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

using Engine::DataPath;
using Testing::TempDirectory;

namespace {

DataPath::Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end() || it->second.empty())
            return std::nullopt;
        return it->second;
    };
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST(DataPath, ResolvesTheOverrideThenXdgDataHomeThenHome) {
    struct Case {
        const char* name;
        std::string overrideDirectory;
        std::map<std::string, std::string> environment;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"override wins", "/custom/dir", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/custom/dir"},
        {"override with trailing slash", "/custom/dir/", {}, "/custom/dir"},
        {"relative override", "data/here", {}, std::filesystem::current_path() / "data/here"},
        {"xdg data home", "", {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/u"}}, "/xdg/varnel"},
        {"relative xdg data home is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/varnel"},
        {"empty xdg data home",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/varnel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataPath::ResolveDirectory(c.overrideDirectory, FakeEnvironment(c.environment)),
                  c.expected);
    }

    // Without HOME the user database still knows the home directory.
    auto fromUserDatabase = DataPath::ResolveDirectory("", FakeEnvironment({}));
    ASSERT_TRUE(fromUserDatabase.has_value());
    EXPECT_EQ(fromUserDatabase->filename(), "varnel");
}

TEST(DataPath, CreatesMissingDirectoriesOwnerOnly) {
    TempDirectory root;
    auto xdg = root / "share";
    auto path = DataPath::Create("", FakeEnvironment({{"XDG_DATA_HOME", xdg.string()}}));
    ASSERT_TRUE(path.IsReady()) << path.Error();
    EXPECT_EQ(path.PersistentDataPath(), xdg / "varnel");
    EXPECT_EQ(path.File("preferences.db"), xdg / "varnel" / "preferences.db");
    EXPECT_EQ(ModeOf(xdg), 0700u);
    EXPECT_EQ(ModeOf(xdg / "varnel"), 0700u);

    // An existing directory is used as it is, with a warning when others can look in.
    Testing::LogCapture log;
    ASSERT_TRUE(DataPath::Create((xdg / "varnel").string()).IsReady());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    ASSERT_EQ(chmod((xdg / "varnel").c_str(), 0750), 0);
    ASSERT_TRUE(DataPath::Create((xdg / "varnel").string()).IsReady());
    EXPECT_EQ(ModeOf(xdg / "varnel"), 0750u);
    EXPECT_TRUE(log.ContainsSubstring("is open to other users (mode 750)"));
}

TEST(DataPath, APathThatIsAFileIsReportedNotUsed) {
    Testing::LogCapture log;
    TempDirectory root;
    Testing::WriteFileBytes(root / "taken", {'x'});
    auto path = DataPath::Create((root / "taken").string());
    EXPECT_FALSE(path.IsReady());
    EXPECT_EQ(path.Error(), (root / "taken").string() + " is not a directory");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Cannot use the data directory " +
                                                          (root / "taken").string() + ": " + path.Error()));
}

}  // namespace
