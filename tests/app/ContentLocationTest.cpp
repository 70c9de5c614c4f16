// Where the game and the tools look for the content, in order, and what they say when it is
// nowhere.
#include "app/common/ContentLocation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using Varnel::ContentSearch;
using Varnel::FindContentDirectory;

// A prefix laid out as an install (prefix/bin, prefix/share/varnel) and a build tree
// (build/app with content beside the executable), both under a temporary root.
class ContentLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/varnel-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _root = pattern;
        fs::create_directories(_root / "prefix/bin");
        fs::create_directories(_root / "build/app");
        fs::create_directories(_root / "mine");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    ContentSearch Search(std::optional<std::string> option, std::optional<std::string> environment,
                         const char* executable) const {
        ContentSearch search;
        search.option = std::move(option);
        search.environment = [environment] { return environment; };
        if (executable != nullptr)
            search.executable = _root / executable;
        return search;
    }

    fs::path _root;
};

TEST_F(ContentLocationTest, TheFirstPlaceThatHoldsADirectoryWins) {
    struct Case {
        const char* name;
        std::vector<const char*> directories;  // made under the root
        std::optional<std::string> option;
        std::optional<std::string> environment;  // relative to the root
        const char* executable;
        const char* expected;  // relative to the root, or as the option gave it
    };
    const Case cases[] = {
        {"the option, as given",
         {"prefix/share/varnel"},
         "given/as/is",
         "mine",
         "prefix/bin/varnel",
         "given/as/is"},
        {"the environment over the install",
         {"prefix/share/varnel"},
         {},
         "mine",
         "prefix/bin/varnel",
         "mine"},
        {"a missing environment directory is passed over",
         {"prefix/share/varnel"},
         {},
         "absent",
         "prefix/bin/varnel",
         "prefix/share/varnel"},
        {"beside the executable in a build tree",
         {"build/app/content"},
         {},
         {},
         "build/app/varnel",
         "build/app/content"},
        {"beside the executable over the install",
         {"prefix/bin/content", "prefix/share/varnel"},
         {},
         {},
         "prefix/bin/varnel",
         "prefix/bin/content"},
        {"the install's share/varnel",
         {"prefix/share/varnel"},
         {},
         {},
         "prefix/bin/varnel-tools",
         "prefix/share/varnel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* directory : c.directories)
            fs::create_directories(_root / directory);
        const auto environment =
            c.environment ? std::optional<std::string>((_root / *c.environment).string()) : std::nullopt;
        const auto found = FindContentDirectory(Search(c.option, environment, c.executable));
        ASSERT_TRUE(found.Ok()) << found.Error();
        EXPECT_EQ(found.Value(), c.option ? fs::path(c.expected) : _root / c.expected);
        for (const char* directory : c.directories)
            fs::remove_all(_root / directory);
    }
}

// A relocated install (the whole prefix moved elsewhere) still finds its own content.
TEST_F(ContentLocationTest, ARelocatedInstallFindsItsOwnContent) {
    fs::create_directories(_root / "prefix/share/varnel");
    fs::rename(_root / "prefix", _root / "moved");
    const auto found = FindContentDirectory(Search({}, {}, "moved/bin/varnel"));
    ASSERT_TRUE(found.Ok()) << found.Error();
    EXPECT_EQ(found.Value(), _root / "moved/share/varnel");
}

// Nowhere: one message that names every place tried.
TEST_F(ContentLocationTest, NoContentNamesEveryPlaceTried) {
    const auto found = FindContentDirectory(Search({}, (_root / "absent").string(), "prefix/bin/varnel"));
    ASSERT_FALSE(found.Ok());
    for (const std::string& place :
         {std::string("--content"), "$VARNEL_CONTENT=" + (_root / "absent").string(),
          (_root / "prefix/bin/content").string(), (_root / "prefix/share/varnel").string()})
        EXPECT_THAT(found.Error(), HasSubstr(place));
    EXPECT_THAT(FindContentDirectory(Search({}, {}, nullptr)).Error(), HasSubstr("$VARNEL_CONTENT (unset)"));
}

}  // namespace
