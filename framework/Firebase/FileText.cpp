/*
 * Reads, replaces and appends to whole files through POSIX calls, reporting failures as results
 * that carry the path and the system's reason. Interrupted calls are repeated, and every path
 * closes its descriptor. Nothing here locks, so callers that share a file must order their own
 * reads and writes.
 */
#include "framework/Firebase/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace Firebase::FileText {
namespace {

// Reads errno, so it must run before close or unlink can overwrite it; the callers keep its text
// first for that reason.
std::string Reason(const std::filesystem::path& path, std::string_view what) {
    return fmt::format("{0}: {1}: {2}", path.string(), what, std::strerror(errno));
}

// write may take only part of the text: if 60 of 100 bytes go out, the next round offers the other
// 40. A result of 0 counts as failure, so the loop cannot spin forever.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

Engine::Result<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Engine::Result<std::string>::Failure(Reason(path, "cannot open"));
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const std::string reason = Reason(path, "cannot read");
            ::close(fd);
            return Engine::Result<std::string>::Failure(reason);
        }
        if (got == 0)
            break;
        // Counts the bytes actually read, so a file that grows meanwhile stays bounded too.
        // Exactly maxBytes is still accepted.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return Engine::Result<std::string>::Failure(
                fmt::format("{0}: larger than {1} bytes", path.string(), maxBytes));
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return Engine::Result<std::string>::Success(std::move(text));
}

Engine::Result<void> WriteAtomically(const std::filesystem::path& path, std::string_view text) {
    // mkstemp fills in the Xs in place. The file sits in the same directory because rename cannot
    // cross file systems.
    std::string aside = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(aside.data());
    if (fd < 0)
        return Engine::Result<void>::Failure(Reason(path, "cannot create a file beside it"));
    ::fchmod(fd, 0600);
    // Flushed before the rename; otherwise a power loss could leave the new name on incomplete
    // contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string reason = written ? std::string() : Reason(path, "cannot write");
    ::close(fd);
    if (!written) {
        ::unlink(aside.c_str());
        return Engine::Result<void>::Failure(reason);
    }
    if (::rename(aside.c_str(), path.c_str()) != 0) {
        const std::string renameReason = Reason(path, "cannot replace");
        ::unlink(aside.c_str());
        return Engine::Result<void>::Failure(renameReason);
    }
    // The rename reaches the disk with its directory.
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened is no failure: the new file is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Engine::Result<void>::Success();
}

Engine::Result<void> Append(const std::filesystem::path& path, std::string_view text) {
    // O_APPEND puts each write at the current end of the file; the mode counts only when the file
    // is created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return Engine::Result<void>::Failure(Reason(path, "cannot open"));
    const bool written = WriteAll(fd, text);
    const std::string reason = written ? std::string() : Reason(path, "cannot append");
    ::close(fd);
    return written ? Engine::Result<void>::Success() : Engine::Result<void>::Failure(reason);
}

}  // namespace Firebase::FileText
