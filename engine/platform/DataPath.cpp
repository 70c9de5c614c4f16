/*
 * Turns an optional override and the environment into one directory, then makes sure that
 * directory exists and can be used. Create drives the steps in order: ResolveDirectory chooses the
 * path, CreateDirectories builds and probes it, and a last stat looks at its mode. Failures come
 * back as text inside the returned DataPath, and an empty text is what marks it as ready.
 */
#include "engine/platform/DataPath.h"

#include "engine/core/Log.h"
#include "engine/core/Result.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Engine {
namespace {

constexpr mode_t DirectoryMode = 0700;

std::optional<std::string> HomeFromUserDatabase() {
    // sysconf gives -1 when the system suggests no size, so the buffer then falls back to 16384
    // bytes.
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error for getpwuid_r: it returns 0 and leaves found null,
    // so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0')
        return std::nullopt;
    // pw_dir points into buffer, so the text is copied out before buffer is destroyed.
    return std::string(found->pw_dir);
}

// Creates each missing level owner-only, like mkdir -p -m 0700 for the new ones.
Result<void> CreateDirectories(const std::filesystem::path& directory) {
    std::filesystem::path partial;
    // For /home/ann/data this tries "/", "/home", "/home/ann" and "/home/ann/data" in turn; levels
    // that exist answer EEXIST and are passed over.
    for (const auto& part : directory) {
        partial /= part;
        if (mkdir(partial.c_str(), DirectoryMode) == 0 || errno == EEXIST)
            continue;
        return Result<void>::Failure("cannot create " + partial.string() + ": " + std::strerror(errno));
    }
    // EEXIST is also the answer for a plain file of that name, so the final path still has to
    // prove it is a directory.
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return Result<void>::Failure(directory.string() + " is not a directory");
    if (access(directory.c_str(), R_OK | W_OK | X_OK) != 0)
        return Result<void>::Failure("cannot write in " + directory.string() + ": " + std::strerror(errno));
    return Result<void>::Success();
}

// Works on the text alone: "/data/x/../game/" becomes "/data/game", while "/" has no relative part
// and stays as it is.
std::filesystem::path Normal(const std::filesystem::path& path) {
    auto normal = path.lexically_normal();
    // "dir/" names the same directory as "dir"; keep one spelling so file paths built on it match.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

}  // namespace

std::optional<std::string> DataPath::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0')
        return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> DataPath::ResolveDirectory(std::string_view overrideDirectory,
                                                                const Environment& environment) {
    if (!overrideDirectory.empty()) {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(std::filesystem::path(overrideDirectory), ec);
        // If the path cannot be made absolute, the override is used as given rather than falling
        // through to the environment.
        return Normal(ec ? std::filesystem::path(overrideDirectory) : absolute);
    }
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return Normal(*xdg) / ApplicationFolder;
    auto home = environment("HOME");
    if (!home)
        home = HomeFromUserDatabase();
    if (home)
        return Normal(*home) / ".local" / "share" / ApplicationFolder;
    return std::nullopt;
}

DataPath DataPath::Create(std::string_view overrideDirectory, const Environment& environment) {
    auto directory = ResolveDirectory(overrideDirectory, environment);
    if (!directory) {
        DataPath path(
            {}, "no data directory: none given with --data-dir, and neither XDG_DATA_HOME nor HOME is set");
        Log::ErrorFormat("Cannot use a data directory: {0}", path.Error());
        return path;
    }
    if (auto created = CreateDirectories(*directory); !created) {
        Log::ErrorFormat("Cannot use the data directory {0}: {1}", directory->string(), created.Error());
        // The directory is kept beside the error, so PersistentDataPath still names the place that
        // failed.
        return DataPath(*directory, created.Error());
    }
    // An existing directory keeps the mode its owner gave it; say so when others can look in.
    if (struct stat status{}; stat(directory->c_str(), &status) == 0 && (status.st_mode & 0077) != 0)
        Log::WarningFormat(
            "The data directory {0} is open to other users (mode {1:o}); chmod 700 keeps it private",
            directory->string(), status.st_mode & 0777);
    return DataPath(*directory, {});
}

}  // namespace Engine
