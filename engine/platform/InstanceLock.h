#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Keeps a second copy of the game off a data directory that one is already using: two processes
// writing the same stores would each overwrite the other's values.
//
// The lock is an exclusive advisory flock() on a lock file in the data directory. The kernel
// drops it when its holder exits, however it exits, so a crash never leaves a stale lock and
// nothing needs cleaning up. The holder writes its process id into the file for the message the
// next one shows. flock() locks belong to the open file, not the process, so a second
// InstanceLock in the same process is refused too.
class InstanceLock {
public:
    static constexpr const char* FileName = "varnel.lock";

    struct Result {
        bool acquired = false;
        std::string message;  // why not, ready to show the player; empty when acquired
    };

    explicit InstanceLock(std::filesystem::path dataDirectory);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result TryAcquire();
    void Release();
    bool IsHeld() const { return _fd >= 0; }

private:
    std::filesystem::path _directory;
    int _fd = -1;
};

}  // namespace Engine
