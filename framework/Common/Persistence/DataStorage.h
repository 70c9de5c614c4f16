#pragma once

#include "engine/platform/IObscuredStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

// Stores and loads whole records: as files in the persistent data directory, or as byte-array
// entries of the obscured preferences store.
//
// A record is any type nlohmann::json converts to and from (to_json/from_json, e.g. through
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT). Its three file forms are a flat XML
// document (FlatXml), CBOR (the binary form, also the obscured entries' form) and indented
// JSON. Every form is self-describing data: loading one can only fill the fields of the type
// the caller names, never create another type.
//
// Saving throws on failure (the caller decides what a lost save means); loading never throws:
// a missing or unreadable record logs and gives nullopt.
class DataStorage {
public:
    enum class StorageMethod { Xml = 0, Binary = 1, Json = 2 };

    DataStorage() = delete;

    // The persistent data directory: the one given with SetSavingLocation, else the platform's
    // (Engine::DataPath), resolved at first use.
    static const std::string& SAVING_LOCATION();
    static void SetSavingLocation(const std::filesystem::path& directory);
    // The obscured store the *ObscuredPref pair uses; until one is given, an in-memory one.
    static void SetObscuredStore(std::shared_ptr<Engine::IObscuredStore> store);
    static Engine::IObscuredStore& ObscuredStore();
    // Back to an unset location and a fresh in-memory obscured store (between tests).
    static void Reset();

    // The file of a record: SAVING_LOCATION/filename.xml|.binary|.json.
    static std::filesystem::path PathOf(std::string_view filename, StorageMethod method);

    // Writes the record to its file, replacing it whole (written aside, then renamed, so a crash
    // leaves the old file or the new one). An unknown method writes nothing. Throws
    // std::runtime_error, or std::invalid_argument for a file name that is not a plain name.
    template <class T>
    static void SaveToFile(std::string_view filename, const T& dataToStore, StorageMethod method) {
        if (!IsKnown(method))
            return;
        WriteFile(filename, method, Encode(nlohmann::json(dataToStore), method, RootNameOf<T>()));
    }

    // The record read from its file; on any failure the warning "File reading error: " with the
    // reason, and nullopt. An unknown method gives nullopt.
    template <class T>
    static std::optional<T> LoadFromFile(std::string_view filename, StorageMethod method) {
        if (!IsKnown(method))
            return std::nullopt;
        try {
            return Decode(ReadFile(filename, method), method).template get<T>();
        } catch (const std::exception& error) {
            LogFileReadingError(error);
            return std::nullopt;
        }
    }

    // Stores the record's binary form under `key` in the obscured store, and reads it back to
    // make sure the store kept it. Not flushed here. Throws std::runtime_error when the record
    // cannot be encoded or the store did not keep it.
    template <class T>
    static void SaveToObscuredPref(std::string_view key, const T& dataToStore) {
        StoreObscured(key, nlohmann::json::to_cbor(nlohmann::json(dataToStore)));
    }

    // The record under `key`; nullopt without a word when there is none, nullopt with the error
    // logged when it cannot be read (the entry is left as it is).
    template <class T>
    static std::optional<T> LoadFromObscuredPref(std::string_view key) {
        std::vector<std::uint8_t> bytes = ObscuredStore().GetBytes(key);
        if (bytes.empty())
            return std::nullopt;
        try {
            return nlohmann::json::from_cbor(bytes).template get<T>();
        } catch (const std::exception& error) {
            LogObscuredReadingError(key, error);
            return std::nullopt;
        }
    }

private:
    // A record type may name its XML root element with `static constexpr const char* XmlRoot`.
    template <class T>
    static constexpr const char* RootNameOf() {
        if constexpr (requires { T::XmlRoot; })
            return T::XmlRoot;
        else
            return "record";
    }

    static bool IsKnown(StorageMethod method);
    static std::vector<std::uint8_t> Encode(const nlohmann::json& record, StorageMethod method,
                                            const char* rootName);
    static nlohmann::json Decode(const std::vector<std::uint8_t>& bytes, StorageMethod method);
    static void WriteFile(std::string_view filename, StorageMethod method,
                          const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> ReadFile(std::string_view filename, StorageMethod method);
    static void StoreObscured(std::string_view key, const std::vector<std::uint8_t>& bytes);
    static void LogFileReadingError(const std::exception& error);
    static void LogObscuredReadingError(std::string_view key, const std::exception& error);
};

}  // namespace Common
