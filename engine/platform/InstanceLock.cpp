#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace Engine {
namespace {

// The holder's process id as written in the lock file, or empty when it cannot be read.
std::string ReadHolder(int fd) {
    char buffer[32] = {};
    ssize_t n = pread(fd, buffer, sizeof(buffer) - 1, 0);
    if (n <= 0)
        return {};
    long pid = 0;
    auto [end, ec] = std::from_chars(buffer, buffer + n, pid);
    if (ec != std::errc() || pid <= 0)
        return {};
    (void)end;
    return std::to_string(pid);
}

}  // namespace

InstanceLock::InstanceLock(std::filesystem::path dataDirectory) : _directory(std::move(dataDirectory)) {}

InstanceLock::~InstanceLock() {
    Release();
}

InstanceLock::Result InstanceLock::TryAcquire() {
    if (IsHeld())
        return {true, {}};
    auto file = _directory / FileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {false, fmt::format("Cannot lock the data directory {0}: {1}", _directory.string(),
                                   std::strerror(errno))};
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int error = errno;
        std::string holder = error == EWOULDBLOCK ? ReadHolder(fd) : std::string();
        close(fd);
        if (error != EWOULDBLOCK)
            return {false, fmt::format("Cannot lock the data directory {0}: {1}", _directory.string(),
                                       std::strerror(error))};
        return {
            false,
            fmt::format("Another Varnel{0} is already using the data directory {1}; close it first, or "
                        "start this one with another --data-dir",
                        holder.empty() ? std::string() : " (process " + holder + ")", _directory.string())};
    }
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The id only improves the next instance's message; the lock itself is held.
    }
    _fd = fd;
    return {true, {}};
}

void InstanceLock::Release() {
    if (!IsHeld())
        return;
    // The file stays: removing it would let a starting instance lock a new file while another
    // still holds the old one.
    flock(_fd, LOCK_UN);
    close(_fd);
    _fd = -1;
}

}  // namespace Engine
