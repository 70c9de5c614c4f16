#include "di/Container.h"
#include "game/Scene/ProjectInstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The application-wide disposables end newest first, through the list bound for the whole run;
// one added while the list is being disposed (or after) ends at once, and a second Dispose is
// harmless.
TEST(ProjectInstallerTest, DisposesTheApplicationWideDisposablesNewestFirst) {
    ProjectInstaller project;
    Di::Container container;
    container.Install(project);
    ASSERT_TRUE(container.Start());
    auto disposables = container.Resolve<ProjectDisposables>(ProjectInstaller::ProjectDisposableId);
    ASSERT_NE(disposables, nullptr);

    std::vector<std::string> ended;
    for (const char* name : {"remote configuration", "logged user", "analytics"})
        disposables->Add(Rx::Disposable::Create([&ended, name] { ended.emplace_back(name); }));
    disposables->Add(Rx::Disposable::Create([&ended, disposables] {
        ended.emplace_back("notifications");
        disposables->Add(Rx::Disposable::Create([&ended] { ended.emplace_back("late"); }));
    }));

    project.Dispose();
    EXPECT_EQ(ended, (std::vector<std::string>{"notifications", "late", "analytics", "logged user",
                                               "remote configuration"}));
    EXPECT_TRUE(disposables->IsDisposed());
    EXPECT_EQ(disposables->Count(), 0U);
    project.Dispose();
    EXPECT_EQ(ended.size(), 5U);
}

}  // namespace
