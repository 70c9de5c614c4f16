/*
 * Loads an install's key from its file, or makes and saves one when the file is missing or
 * damaged. ReadKey sorts the state of the file into outcomes, and LoadOrCreate turns them into a
 * kept key, a new key or a key for this run only. SaveKey publishes a new key by linking a
 * finished temporary file into place. The caller's buffer is filled whatever happens, with zeros
 * if the cryptography library does not start.
 */
#include "engine/platform/InstallKey.h"

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/platform/MoveAside.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace Engine {
namespace {

constexpr mode_t KeyFileMode = 0600;

std::string ErrnoText() {
    return std::strerror(errno);
}

// Owns one descriptor and closes it when the scope ends. Copying is deleted because two owners
// would close the same number twice, the second time perhaps after another open had reused it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0)
            close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }

private:
    int _fd;
};

// Missing and WrongSize can lead to a new key file; Unreadable leaves the file where it is, since
// it may still hold a good key.
enum class ReadOutcome { Loaded, Missing, WrongSize, Unreadable };

// `key` holds a usable key only after Loaded. `error` is set for WrongSize and Unreadable but not
// for Missing.
ReadOutcome ReadKey(const std::filesystem::path& keyFile, std::span<unsigned char, InstallKey::Size> key,
                    std::string& error) {
    // O_NOFOLLOW makes a symbolic link at this path fail to open, so it ends as Unreadable instead
    // of being followed.
    FileDescriptor file(open(keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.Valid()) {
        if (errno == ENOENT)
            return ReadOutcome::Missing;
        error = ErrnoText();
        return ReadOutcome::Unreadable;
    }
    struct stat status {};
    // The checks go through the open descriptor, not the path, so the file checked is the one read
    // below.
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return ReadOutcome::Unreadable;
    }
    // Any mode other than 0600 is reset, so 0644 is tightened and 0400 gains owner write. A failed
    // change only warns, and the key is still used.
    if ((status.st_mode & 0777) != KeyFileMode) {
        if (fchmod(file.Get(), KeyFileMode) == 0)
            Log::WarningFormat("Key file {0} had mode {1:o}; restricted it to owner read/write",
                               keyFile.string(), status.st_mode & 0777);
        else
            Log::WarningFormat("Key file {0} has mode {1:o} and cannot be restricted: {2}", keyFile.string(),
                               status.st_mode & 0777, ErrnoText());
    }
    if (status.st_size != static_cast<off_t>(InstallKey::Size)) {
        error =
            "it holds " + std::to_string(status.st_size) + " bytes, not " + std::to_string(InstallKey::Size);
        return ReadOutcome::WrongSize;
    }
    std::size_t done = 0;
    // read() may return fewer bytes than asked, so the loop goes on from `done`. Zero means the
    // file ended although its size was right a moment ago.
    while (done < key.size()) {
        ssize_t n = read(file.Get(), key.data() + done, key.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? ErrnoText() : "shorter than its size";
            sodium_memzero(key.data(), key.size());
            return ReadOutcome::Unreadable;
        }
        done += static_cast<std::size_t>(n);
    }
    return ReadOutcome::Loaded;
}

// write() may accept only part: if 20 of 32 bytes go out, the next call starts at byte 20 with 12
// left.
bool WriteAll(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the key under a temporary name, then links it into place: the key file either does not
// exist or holds a whole key, and link() refuses to replace a key that appeared meanwhile.
Result<void> SaveKey(const std::filesystem::path& keyFile,
                     std::span<const unsigned char, InstallKey::Size> key) {
    std::filesystem::path temporary = keyFile;
    temporary += ".tmp";  // one writer per data directory (InstanceLock); a leftover is replaced
    // O_EXCL below refuses an existing name, so a leftover has to go first.
    unlink(temporary.c_str());
    std::string error;
    {
        FileDescriptor file(
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, KeyFileMode));
        if (!file.Valid())
            return Result<void>::Failure(ErrnoText());
        // The umask can cut the mode given to open(), so it is set again here. The fsync comes
        // before the link, so the final name does not appear ahead of its contents on disk.
        if (fchmod(file.Get(), KeyFileMode) != 0 || !WriteAll(file.Get(), key) || fsync(file.Get()) != 0)
            error = ErrnoText();
    }
    if (error.empty() && link(temporary.c_str(), keyFile.c_str()) != 0)
        error = ErrnoText();
    // Dropping the temporary name after a successful link leaves the data reachable under the key
    // file's name.
    unlink(temporary.c_str());
    if (!error.empty())
        return Result<void>::Failure(std::move(error));
    // Syncing the directory makes the new name itself durable. A failure here is ignored because
    // the key file is already in place.
    FileDescriptor directory(open(keyFile.parent_path().empty() ? "." : keyFile.parent_path().c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Valid())
        fsync(directory.Get());
    return Result<void>::Success();
}

}  // namespace

bool InstallKey::LoadOrCreate(const std::filesystem::path& keyFile, std::span<unsigned char, Size> key) {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) {
        Log::Error("The cryptography library failed to start; no key is available");
        sodium_memzero(key.data(), key.size());
        return false;
    }
    std::string error;
    switch (ReadKey(keyFile, key, error)) {
        case ReadOutcome::Loaded:
            return true;
        case ReadOutcome::Missing:
            break;
        case ReadOutcome::WrongSize: {
            auto aside = MoveAside(keyFile, "corrupt");
            if (!aside) {
                Log::ErrorFormat(
                    "Key file {0} is damaged ({1}) and cannot be moved aside ({2}); using a key for this run "
                    "only",
                    keyFile.string(), error, aside.Error());
                randombytes_buf(key.data(), key.size());
                return false;
            }
            Log::ErrorFormat("Key file {0} is damaged ({1}); moved it aside as {2} and made a new key",
                             keyFile.string(), error, aside.Value().string());
            break;
        }
        case ReadOutcome::Unreadable:
            Log::ErrorFormat("Key file {0} cannot be read ({1}); using a key for this run only",
                             keyFile.string(), error);
            randombytes_buf(key.data(), key.size());
            return false;
    }

    // Reached when no key file exists, or when a damaged one has just been moved aside.
    randombytes_buf(key.data(), key.size());
    const auto saved = SaveKey(keyFile, key);
    if (saved)
        return true;
    std::string readError;
    if (ReadKey(keyFile, key, readError) == ReadOutcome::Loaded)
        return true;  // another start just made one
    // The failed read may have wiped the buffer, so the key for this run is drawn again.
    randombytes_buf(key.data(), key.size());
    Log::ErrorFormat("Key file {0} cannot be written ({1}); using a key for this run only", keyFile.string(),
                     saved.Error());
    return false;
}

}  // namespace Engine
