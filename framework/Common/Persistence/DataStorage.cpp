/*
 * Encodes records as XML, CBOR or JSON and keeps the bytes in files of one directory or in an
 * obscured key store. Encode and Decode only convert, while WriteFile, ReadFile and StoreObscured
 * only move bytes, so a caller pairs them and must use the same storage method both ways. The
 * directory and the store are process-wide state, replaceable through the setters and restored by
 * Reset. Failures come back as Results; the two log helpers are there for callers that want to
 * report them.
 */
#include "framework/Common/Persistence/DataStorage.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "framework/Common/Persistence/FlatXml.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace Common {

namespace {

// An empty savingLocation means the directory has not been resolved yet. obscured is never null:
// it starts with a store, and both SetObscuredStore and Reset keep it filled, so ObscuredStore
// dereferences it without a check.
struct State {
    std::optional<std::string> savingLocation;
    std::shared_ptr<Engine::IObscuredStore> obscured = std::make_shared<Engine::MemoryObscuredStore>();
};

// Constructed on first use, so it is ready even when called during static initialisation
// elsewhere.
State& Shared() {
    static State state;
    return state;
}

const char* ExtensionOf(DataStorage::StorageMethod method) {
    switch (method) {
        case DataStorage::StorageMethod::Xml:
            return "xml";
        case DataStorage::StorageMethod::Binary:
            return "binary";
        case DataStorage::StorageMethod::Json:
            return "json";
    }
    // Reached only by a value cast from outside the enum.
    return "";
}

// A record's file name is a plain name inside the data directory: no separators, no "." or "..",
// nothing a caller could use to reach another file.
Engine::Result<void> CheckFileName(std::string_view filename) {
    // The explicit length 3 keeps the NUL in the searched set. A NUL in the name would cut the
    // path short where c_str() is handed to the system calls.
    if (filename.empty() || filename == "." || filename == ".." ||
        filename.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return Engine::Result<void>::Failure("\"" + std::string(filename) + "\" is not a plain file name");
    return Engine::Result<void>::Success();
}

// Reads errno, so it must be called right after the failing call, before a close or unlink can
// overwrite it.
Engine::Result<void> ErrnoFailure(const std::string& what, const std::filesystem::path& path) {
    return Engine::Result<void>::Failure(what + " " + path.string() + ": " + std::strerror(errno));
}

Engine::Result<void> WriteAll(int fd, const std::vector<std::uint8_t>& bytes,
                              const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may accept fewer bytes than asked: if it takes 4 of 10, the next round starts at
        // offset 4 with 6 left.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before it wrote anything, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ErrnoFailure("cannot write", path);
        written += static_cast<std::size_t>(n);
    }
    return Engine::Result<void>::Success();
}

}  // namespace

// Resolves the platform's data directory on the first call and keeps it, unless SetSavingLocation
// has already chosen one. The returned reference points into the shared state and is no longer
// valid after Reset.
const std::string& DataStorage::SAVING_LOCATION() {
    State& state = Shared();
    if (!state.savingLocation) {
        Engine::DataPath path = Engine::DataPath::Create("");
        state.savingLocation = path.PersistentDataPath().string();
    }
    return *state.savingLocation;
}

void DataStorage::SetSavingLocation(const std::filesystem::path& directory) {
    Shared().savingLocation = directory.string();
}

// Null is accepted and installs a new MemoryObscuredStore. A reference obtained earlier from
// ObscuredStore does not keep the replaced store alive.
void DataStorage::SetObscuredStore(std::shared_ptr<Engine::IObscuredStore> store) {
    Shared().obscured = store ? std::move(store) : std::make_shared<Engine::MemoryObscuredStore>();
}

Engine::IObscuredStore& DataStorage::ObscuredStore() {
    return *Shared().obscured;
}

// Forgets the chosen directory and store; the next SAVING_LOCATION call resolves the directory
// again.
void DataStorage::Reset() {
    Shared() = State{};
}

// Does not check filename, so WriteFile and ReadFile call CheckFileName first. The name "save"
// with Json gives "save.json" in the saving location.
std::filesystem::path DataStorage::PathOf(std::string_view filename, StorageMethod method) {
    return std::filesystem::path(SAVING_LOCATION()) / (std::string(filename) + "." + ExtensionOf(method));
}

// Tells a real method from a number cast to the enum, for which Encode and Decode fail.
bool DataStorage::IsKnown(StorageMethod method) {
    return method == StorageMethod::Xml || method == StorageMethod::Binary || method == StorageMethod::Json;
}

// Takes a Result so that a failed record passes straight through with its own error. rootName is
// used only for Xml.
Engine::Result<std::vector<std::uint8_t>> DataStorage::Encode(const Engine::Result<nlohmann::json>& record,
                                                              StorageMethod method, const char* rootName) {
    using Encoded = Engine::Result<std::vector<std::uint8_t>>;
    if (!record)
        return Encoded::Failure(record.Error());
    switch (method) {
        case StorageMethod::Xml: {
            auto text = FlatXml::Write(record.Value(), rootName);
            if (!text)
                return Encoded::Failure(text.Error());
            return Encoded::Success({text.Value().begin(), text.Value().end()});
        }
        case StorageMethod::Binary:
            return Encoded::Success(nlohmann::json::to_cbor(record.Value()));
        case StorageMethod::Json: {
            // The text form refuses strings that are not UTF-8, and nlohmann says so by throwing.
            try {
                std::string text = record.Value().dump(4);
                return Encoded::Success({text.begin(), text.end()});
            } catch (const nlohmann::json::exception& error) {
                return Encoded::Failure(error.what());
            }
        }
    }
    return Encoded::Failure("unknown storage method");
}

// Nothing here detects the format from the content: method must be the one the bytes were encoded
// with.
Engine::Result<nlohmann::json> DataStorage::Decode(const std::vector<std::uint8_t>& bytes,
                                                   StorageMethod method) {
    switch (method) {
        case StorageMethod::Xml:
            return FlatXml::Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        case StorageMethod::Binary:
            return Engine::ParseCbor(bytes);
        case StorageMethod::Json:
            return Engine::ParseJson(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return Engine::Result<nlohmann::json>::Failure("unknown storage method");
}

// Writes to a side file, syncs it and renames it over the record, so a failure before the rename
// leaves the old record as it was. For "save" with Json, "save.json.tmp" becomes "save.json". The
// side file's name is fixed, so two writes of the same record must not overlap.
Engine::Result<void> DataStorage::WriteFile(std::string_view filename, StorageMethod method,
                                            const std::vector<std::uint8_t>& bytes) {
    if (auto name = CheckFileName(filename); !name)
        return name;
    std::filesystem::path path = PathOf(filename, method);
    std::filesystem::path aside = path;
    aside += ".tmp";
    // O_TRUNC clears a side file left by an interrupted write, and 0600 gives access to the owner
    // only.
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return ErrnoFailure("cannot create", aside);
    auto written = WriteAll(fd, bytes, aside);
    // The content must reach the disk before the rename, or a crash could leave the record's name
    // on incomplete data. The error is also recorded here, before close and unlink can change
    // errno.
    if (written && ::fsync(fd) != 0)
        written = ErrnoFailure("cannot sync", aside);
    if (!written) {
        ::close(fd);
        ::unlink(aside.c_str());
        return written;
    }
    // A failed close is not repeated, since the descriptor may already be released and reused.
    if (::close(fd) != 0) {
        auto closed = ErrnoFailure("cannot close", aside);
        ::unlink(aside.c_str());
        return closed;
    }
    // Both paths lie in the same directory, so rename replaces the record in one step and a reader
    // sees either the old or the new one.
    if (::rename(aside.c_str(), path.c_str()) != 0) {
        auto replaced = ErrnoFailure("cannot replace", path);
        ::unlink(aside.c_str());
        return replaced;
    }
    // The rename itself reaches the disk with the directory.
    if (int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Engine::Result<void>::Success();
}

// A record that does not exist is a failure, while an empty file succeeds with no bytes.
Engine::Result<std::vector<std::uint8_t>> DataStorage::ReadFile(std::string_view filename,
                                                                StorageMethod method) {
    using Read = Engine::Result<std::vector<std::uint8_t>>;
    if (auto name = CheckFileName(filename); !name)
        return Read::Failure(name.Error());
    std::filesystem::path path = PathOf(filename, method);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Read::Failure("cannot open " + path.string() + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return Read::Failure("cannot read " + path.string());
    return Read::Success(std::move(bytes));
}

// Succeeds only if the entry reads back equal to the bytes just set.
Engine::Result<void> DataStorage::StoreObscured(std::string_view key,
                                                const std::vector<std::uint8_t>& bytes) {
    Engine::IObscuredStore& store = ObscuredStore();
    store.SetBytes(key, bytes);
    // The store logs a failed write and keeps the old value: only reading back tells the caller.
    if (store.GetBytes(key) != bytes)
        return Engine::Result<void>::Failure("the obscured store did not keep the entry \"" +
                                             std::string(key) + "\"");
    return Engine::Result<void>::Success();
}

// Logged as a warning, whereas an unreadable obscured record is logged as an error.
void DataStorage::LogFileReadingError(const std::string& error) {
    Engine::Log::Warning("File reading error: " + error);
}

void DataStorage::LogObscuredReadingError(std::string_view key, const std::string& error) {
    Engine::Log::ErrorFormat("Cannot read the record under \"{0}\": {1}", key, error);
}

}  // namespace Common
