/*
 * Moves encoded records between memory and two places: one file per record in the data directory,
 * and byte entries of an obscured store. Saving to a file runs Encode and then WriteFile, loading
 * runs ReadFile and then Decode, and failures travel as exceptions that the load templates turn
 * into log lines. The directory and the store sit in one process-wide state without a lock, so set
 * both before other threads use them.
 */
#include "framework/Common/Persistence/DataStorage.h"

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
#include <stdexcept>
#include <system_error>

namespace Common {

namespace {

// An empty optional means the location is not resolved yet, which differs from an empty path given
// by a caller.
struct State {
    std::optional<std::string> savingLocation;
    std::shared_ptr<Engine::IObscuredStore> obscured = std::make_shared<Engine::MemoryObscuredStore>();
};

// Created at the first call, so code that runs during static initialisation also finds it ready.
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
    return "";
}

// A record's file name is a plain name inside the data directory: no separators, no "." or "..",
// nothing a caller could use to reach another file.
void CheckFileName(std::string_view filename) {
    // The length 3 keeps the zero byte in the searched set; without it the literal would end after
    // the backslash. A zero byte would cut the path short when it is passed on as a C string.
    if (filename.empty() || filename == "." || filename == ".." ||
        filename.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        throw std::invalid_argument("\"" + std::string(filename) + "\" is not a plain file name");
}

// std::system_error derives from std::runtime_error, the type promised to callers that save.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// A single write may accept only part of the bytes, so each round resumes after the last accepted
// one: if 4 of 10 are taken, the next call starts at offset 4 with 6 left.
void WriteAll(int fd, const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before it took a byte, so the same range is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno("cannot write", path);
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

// The reference points into the shared state, so a later SetSavingLocation or Reset changes what
// it shows; copy the string to keep it.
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

void DataStorage::SetObscuredStore(std::shared_ptr<Engine::IObscuredStore> store) {
    // A null store is replaced by an empty in-memory one, so ObscuredStore can dereference without
    // a check.
    Shared().obscured = store ? std::move(store) : std::make_shared<Engine::MemoryObscuredStore>();
}

Engine::IObscuredStore& DataStorage::ObscuredStore() {
    return *Shared().obscured;
}

void DataStorage::Reset() {
    Shared() = State{};
}

// Appends the extension as text, so a dotted name keeps its dots: "a.b" as Json gives "a.b.json".
// WriteFile and ReadFile check the name before they call this.
std::filesystem::path DataStorage::PathOf(std::string_view filename, StorageMethod method) {
    return std::filesystem::path(SAVING_LOCATION()) / (std::string(filename) + "." + ExtensionOf(method));
}

// An integer cast to the enum can hold another value; the file templates ask here first, so they
// never reach the fall-through returns of Encode and Decode.
bool DataStorage::IsKnown(StorageMethod method) {
    return method == StorageMethod::Xml || method == StorageMethod::Binary || method == StorageMethod::Json;
}

std::vector<std::uint8_t> DataStorage::Encode(const nlohmann::json& record, StorageMethod method,
                                              const char* rootName) {
    switch (method) {
        case StorageMethod::Xml: {
            std::string text = FlatXml::Write(record, rootName);
            return {text.begin(), text.end()};
        }
        case StorageMethod::Binary:
            return nlohmann::json::to_cbor(record);
        case StorageMethod::Json: {
            std::string text = record.dump(4);
            return {text.begin(), text.end()};
        }
    }
    return {};
}

nlohmann::json DataStorage::Decode(const std::vector<std::uint8_t>& bytes, StorageMethod method) {
    switch (method) {
        case StorageMethod::Xml:
            return FlatXml::Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        case StorageMethod::Binary:
            return nlohmann::json::from_cbor(bytes);
        case StorageMethod::Json:
            return nlohmann::json::parse(bytes.begin(), bytes.end());
    }
    return {};
}

void DataStorage::WriteFile(std::string_view filename, StorageMethod method,
                            const std::vector<std::uint8_t>& bytes) {
    CheckFileName(filename);
    std::filesystem::path path = PathOf(filename, method);
    std::filesystem::path aside = path;
    // The aside file shares the directory of the real one, so the rename stays within one file
    // system. Its name is fixed per record, so two saves of one record must not overlap.
    aside += ".tmp";
    // O_TRUNC clears what an interrupted save left behind; the mode lets only the owner read and
    // write the file.
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        ThrowErrno("cannot create", aside);
    try {
        WriteAll(fd, bytes, aside);
        // Synced before the rename; otherwise a crash could leave the final name on a file whose
        // contents never reached the disk.
        if (::fsync(fd) != 0)
            ThrowErrno("cannot sync", aside);
    } catch (...) {
        ::close(fd);
        ::unlink(aside.c_str());
        throw;
    }
    // Closing can still report a failed write, so it is checked before the old file is replaced.
    if (::close(fd) != 0) {
        ::unlink(aside.c_str());
        ThrowErrno("cannot close", aside);
    }
    if (::rename(aside.c_str(), path.c_str()) != 0) {
        ::unlink(aside.c_str());
        ThrowErrno("cannot replace", path);
    }
    // The rename itself reaches the disk with the directory.
    if (int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::vector<std::uint8_t> DataStorage::ReadFile(std::string_view filename, StorageMethod method) {
    CheckFileName(filename);
    std::filesystem::path path = PathOf(filename, method);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
    // Stream buffer iterators skip no white space, so CBOR bytes such as 0x20 survive. An empty
    // file gives no bytes, which Decode then rejects by throwing.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// CBOR takes at least one byte for any value, so on loading an empty result can stand for a
// missing entry.
void DataStorage::StoreObscured(std::string_view key, const std::vector<std::uint8_t>& bytes) {
    Engine::IObscuredStore& store = ObscuredStore();
    store.SetBytes(key, bytes);
    // The store logs a failed write and keeps the old value: only reading back tells the caller.
    if (store.GetBytes(key) != bytes)
        throw std::runtime_error("the obscured store did not keep the entry \"" + std::string(key) + "\"");
}

void DataStorage::LogFileReadingError(const std::exception& error) {
    Engine::Log::Warning(std::string("File reading error: ") + error.what());
}

// A missing entry never gets here, because the load template returns before decoding; a missing
// file, in contrast, does reach the file warning.
void DataStorage::LogObscuredReadingError(std::string_view key, const std::exception& error) {
    Engine::Log::ErrorFormat("Cannot read the record under \"{0}\": {1}", key, error.what());
}

}  // namespace Common
