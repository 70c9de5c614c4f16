#pragma once

#include "engine/core/Result.h"
#include "engine/platform/IObscuredStore.h"

#include <nlohmann/json.hpp>

#include <concepts>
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
// Saving reports a failure (the caller decides what a lost save means); loading gives nullopt: a
// missing or unreadable record logs and gives nullopt. A type may read its record itself with
// `static Engine::Result<T> FromRecord(const nlohmann::json&)`; otherwise nlohmann's from_json
// does (its exceptions stop here). Stored documents nested deeper than Engine::MaxJsonDepth are
// refused before they are decoded.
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
    // leaves the old file or the new one). Fails, writing nothing, for an unknown method, a file
    // name that is not a plain name or a record the form cannot carry.
    template <class T>
    static Engine::Result<void> SaveToFile(std::string_view filename, const T& dataToStore,
                                           StorageMethod method) {
        if (!IsKnown(method))
            return Engine::Result<void>::Failure("unknown storage method");
        auto bytes = Encode(ToRecord(dataToStore), method, RootNameOf<T>());
        if (!bytes)
            return Engine::Result<void>::Failure(bytes.Error());
        return WriteFile(filename, method, bytes.Value());
    }

    // The record read from its file; on any failure the warning "File reading error: " with the
    // reason, and nullopt. An unknown method gives nullopt.
    template <class T>
    static std::optional<T> LoadFromFile(std::string_view filename, StorageMethod method) {
        if (!IsKnown(method))
            return std::nullopt;
        auto bytes = ReadFile(filename, method);
        auto value =
            bytes ? FromRecord<T>(Decode(bytes.Value(), method)) : Engine::Result<T>::Failure(bytes.Error());
        if (!value) {
            LogFileReadingError(value.Error());
            return std::nullopt;
        }
        return std::move(value).Value();
    }

    // Stores the record's binary form under `key` in the obscured store, and reads it back to
    // make sure the store kept it. Not flushed here. Fails when the record cannot be encoded or
    // the store did not keep it.
    template <class T>
    static Engine::Result<void> SaveToObscuredPref(std::string_view key, const T& dataToStore) {
        auto bytes = Encode(ToRecord(dataToStore), StorageMethod::Binary, RootNameOf<T>());
        if (!bytes)
            return Engine::Result<void>::Failure(bytes.Error());
        return StoreObscured(key, bytes.Value());
    }

    // The record under `key`; nullopt without a word when there is none, nullopt with the error
    // logged when it cannot be read (the entry is left as it is).
    template <class T>
    static std::optional<T> LoadFromObscuredPref(std::string_view key) {
        std::vector<std::uint8_t> bytes = ObscuredStore().GetBytes(key);
        if (bytes.empty())
            return std::nullopt;
        auto value = FromRecord<T>(Decode(bytes, StorageMethod::Binary));
        if (!value) {
            LogObscuredReadingError(key, value.Error());
            return std::nullopt;
        }
        return std::move(value).Value();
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

    template <class T>
    static Engine::Result<nlohmann::json> ToRecord(const T& data) {
        // nlohmann's converters report a value they cannot take only by throwing.
        try {
            return Engine::Result<nlohmann::json>::Success(nlohmann::json(data));
        } catch (const std::exception& error) {
            return Engine::Result<nlohmann::json>::Failure(error.what());
        }
    }

    template <class T>
    static Engine::Result<T> FromRecord(const Engine::Result<nlohmann::json>& record) {
        if (!record)
            return Engine::Result<T>::Failure(record.Error());
        if constexpr (requires {
                          { T::FromRecord(record.Value()) } -> std::same_as<Engine::Result<T>>;
                      }) {
            return T::FromRecord(record.Value());
        } else {
            // nlohmann's converters report a mismatch only by throwing.
            try {
                return Engine::Result<T>::Success(record.Value().template get<T>());
            } catch (const std::exception& error) {
                return Engine::Result<T>::Failure(error.what());
            }
        }
    }

    static bool IsKnown(StorageMethod method);
    static Engine::Result<std::vector<std::uint8_t>> Encode(const Engine::Result<nlohmann::json>& record,
                                                            StorageMethod method, const char* rootName);
    static Engine::Result<nlohmann::json> Decode(const std::vector<std::uint8_t>& bytes,
                                                 StorageMethod method);
    static Engine::Result<void> WriteFile(std::string_view filename, StorageMethod method,
                                          const std::vector<std::uint8_t>& bytes);
    static Engine::Result<std::vector<std::uint8_t>> ReadFile(std::string_view filename,
                                                              StorageMethod method);
    static Engine::Result<void> StoreObscured(std::string_view key, const std::vector<std::uint8_t>& bytes);
    static void LogFileReadingError(const std::string& error);
    static void LogObscuredReadingError(std::string_view key, const std::string& error);
};

}  // namespace Common
