#pragma once

#include "engine/platform/IPreferencesStore.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Common {

// Typed values over the engine's preferences, with a change stream per key and type.
//
// Encodings: int as an integer entry; bool as the integer 1 (true) or 0, read as true only for 1;
// string as a string entry; long and double as text with invariant conventions (InvariantNumber:
// the same text whatever the interface language), unparsable text reading as the default. Every
// write flushes the store, then emits the value on the key's stream of that type, if one was ever
// requested; streams of other types under the same key hear nothing.
//
// A key's stream starts with the value stored when the stream was requested (not when it is
// subscribed), then carries every later write made through this object; it never completes.
//
// One instance per process (main thread only). The application points it at the SQLite store at
// start-up; until then, and after Reset(), it keeps values in memory.
class PlayerPrefsStream {
public:
    static PlayerPrefsStream& GetInstance();

    // The store the values live in from now on. Existing streams stay connected.
    void SetStore(std::shared_ptr<Engine::IPreferencesStore> store);
    // Forgets every stream and goes back to a fresh in-memory store (between tests).
    void Reset();
    // The engine's preferences, for features that write a plain flag or counter directly.
    Engine::IPreferencesStore& Preferences();

    std::int32_t GetIntValue(std::string_view key, std::int32_t defaultValue = 0);
    void SetIntValue(std::string_view key, std::int32_t value);
    // Add one (or take one away) and return the value read before the change (absent = 0).
    std::int32_t IncreaseIntValue(std::string_view key);
    std::int32_t DecreaseIntValue(std::string_view key);
    ::Rx::Observable<std::int32_t> GetIntStreamForKey(std::string_view key);

    bool GetBoolValue(std::string_view key, bool defaultValue = false);
    void SetBoolValue(std::string_view key, bool value);
    ::Rx::Observable<bool> GetBoolStreamForKey(std::string_view key, bool defaultValue = false);

    ::Rx::Observable<std::string> GetStringStreamForKey(std::string_view key);
    void SetStringValue(std::string_view key, std::string_view value);

    std::int64_t GetLongValue(std::string_view key, std::int64_t defaultValue = 0);
    void SetLongValue(std::string_view key, std::int64_t value);
    ::Rx::Observable<std::int64_t> GetLongStreamForKey(std::string_view key, std::int64_t defaultValue = 0);

    ::Rx::Observable<double> GetDoubleStreamForKey(std::string_view key, double defaultValue = 0.0);
    void SetDoubleValue(std::string_view key, double value);

    PlayerPrefsStream(const PlayerPrefsStream&) = delete;
    PlayerPrefsStream& operator=(const PlayerPrefsStream&) = delete;

private:
    PlayerPrefsStream();

    class IKeyMap {
    public:
        virtual ~IKeyMap() = default;
    };
    template <class T>
    class KeyMap final : public IKeyMap {
    public:
        std::map<std::string, ::Rx::Subject<T>, std::less<>> subjects;
    };

    template <class T>
    std::map<std::string, ::Rx::Subject<T>, std::less<>>& GetInternalStream();
    template <class T>
    ::Rx::Observable<T> GetStreamForKey(std::string_view key, T lastValue);
    template <class T>
    void SetValue(std::string_view key, const T& value, const std::function<void()>& setter);

    double ReadDouble(std::string_view key, double defaultValue);

    std::shared_ptr<Engine::IPreferencesStore> _store;
    std::map<std::type_index, std::unique_ptr<IKeyMap>> _streams;
};

}  // namespace Common
