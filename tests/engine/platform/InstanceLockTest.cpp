#include "TempDirectory.h"
#include "engine/platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::InstanceLock;
using Testing::TempDirectory;

namespace {

TEST(InstanceLock, AnotherProcessHoldingTheDirectoryIsNamedInTheRefusal) {
    TempDirectory directory;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        close(ready[0]);
        InstanceLock lock(directory.Path());
        char answer = lock.TryAcquire().acquired ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1)
            _exit(1);
        pause();  // holds the lock until killed
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    InstanceLock second(directory.Path());
    auto refused = second.TryAcquire();
    EXPECT_FALSE(refused.acquired);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(refused.message, "Another Varnel (process " + std::to_string(holder) +
                                   ") is already using the data directory " + directory.Path().string() +
                                   "; close it first, or start this one with another --data-dir");

    // A holder that dies without cleaning up leaves no stale lock behind.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    auto acquired = second.TryAcquire();
    EXPECT_TRUE(acquired.acquired);
    EXPECT_EQ(acquired.message, "");
}

TEST(InstanceLock, IsExclusiveWithinOneProcessTooUntilReleased) {
    TempDirectory directory;
    InstanceLock first(directory.Path());
    ASSERT_TRUE(first.TryAcquire().acquired);
    EXPECT_TRUE(first.TryAcquire().acquired);  // asking again keeps it

    InstanceLock second(directory.Path());
    auto refused = second.TryAcquire();
    EXPECT_FALSE(refused.acquired);
    EXPECT_NE(refused.message.find("process " + std::to_string(getpid())), std::string::npos)
        << refused.message;

    first.Release();
    EXPECT_TRUE(second.TryAcquire().acquired);
    EXPECT_TRUE(std::filesystem::exists(directory / InstanceLock::FileName));
}

TEST(InstanceLock, MissingDirectoryIsRefusedWithTheReason) {
    TempDirectory directory;
    InstanceLock lock(directory / "missing");
    auto result = lock.TryAcquire();
    EXPECT_FALSE(result.acquired);
    EXPECT_EQ(result.message, "Cannot lock the data directory " + (directory / "missing").string() +
                                  ": No such file or directory");
}

}  // namespace
