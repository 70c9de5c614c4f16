#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where this install keeps its data: the --data-dir override when given, else
// $XDG_DATA_HOME/varnel, else $HOME/.local/share/varnel (the home from the user database when
// HOME is unset). A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules ask.
// Missing directories are created owner-only (0700); an existing one keeps its mode.
class DataPath {
public:
    static constexpr const char* ApplicationFolder = "varnel";

    // Reads one environment variable; absent and empty are the same.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnvironment(const char* name);

    // The directory, without touching the disk; nullopt when nothing names one.
    static std::optional<std::filesystem::path> ResolveDirectory(
        std::string_view overrideDirectory, const Environment& environment = ProcessEnvironment);

    // Resolves and creates the directory. On failure IsReady() is false and Error() says why
    // (also logged as an error): the caller decides whether to run without persistence.
    static DataPath Create(std::string_view overrideDirectory,
                           const Environment& environment = ProcessEnvironment);

    bool IsReady() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    // The data directory: the stores' databases and key file, and DataStorage's record files.
    const std::filesystem::path& PersistentDataPath() const { return _directory; }
    std::filesystem::path File(std::string_view name) const { return _directory / name; }

private:
    DataPath(std::filesystem::path directory, std::string error)
        : _directory(std::move(directory)), _error(std::move(error)) {}

    std::filesystem::path _directory;
    std::string _error;
};

}  // namespace Engine
