/*
 * Reads and writes typed preference values and announces each typed write to the subscribers of
 * that key. A typed setter encodes its value in a lambda and hands it to SetValue, which stores,
 * flushes and then emits. A stream getter reads the current value first and passes it to
 * GetStreamForKey, which puts it ahead of the key's subject. Subjects are kept per value type and
 * then per key, apart from the store, so the store can be swapped under live streams.
 */
#include "framework/Common/Persistence/PlayerPrefsStream.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferencesStore.h"
#include "framework/Common/Persistence/InvariantNumber.h"
#include "rx/operators/Sequence.h"

namespace Common {

PlayerPrefsStream& PlayerPrefsStream::GetInstance() {
    // Built on the first call, with the in-memory store, so values can be read before SetStore is
    // called.
    static PlayerPrefsStream instance;
    return instance;
}

PlayerPrefsStream::PlayerPrefsStream() : _store(std::make_shared<Engine::MemoryPreferencesStore>()) {}

void PlayerPrefsStream::SetStore(std::shared_ptr<Engine::IPreferencesStore> store) {
    // _store is dereferenced everywhere without a check, so null is swapped for an in-memory store
    // to keep it non-null.
    if (!store) {
        Engine::Log::Warning(
            "PlayerPrefsStream: no preferences store given; values now last for this run only");
        _store = std::make_shared<Engine::MemoryPreferencesStore>();
        return;
    }
    _store = std::move(store);
}

void PlayerPrefsStream::Reset() {
    // Observables handed out earlier hear nothing of later writes, because the next request for
    // the same key makes a new subject.
    _streams.clear();
    _store = std::make_shared<Engine::MemoryPreferencesStore>();
}

Engine::IPreferencesStore& PlayerPrefsStream::Preferences() {
    // The reference follows the current store only: fetch it again after SetStore or Reset. Writes
    // made through it bypass SetValue, so no stream emits them.
    return *_store;
}

template <class T>
std::map<std::string, ::Rx::Subject<T>, std::less<>>& PlayerPrefsStream::GetInternalStream() {
    // A slot is only ever filled with the KeyMap of the type that keys it, which is what makes the
    // static_cast below correct.
    auto& slot = _streams[std::type_index(typeid(T))];
    if (!slot)
        slot = std::make_unique<KeyMap<T>>();
    return static_cast<KeyMap<T>&>(*slot).subjects;
}

template <class T>
::Rx::Observable<T> PlayerPrefsStream::GetStreamForKey(std::string_view key, T lastValue) {
    auto& subjects = GetInternalStream<T>();
    auto it = subjects.find(key);
    // The transparent comparator lets find take the string_view, so a std::string is built only on
    // a key's first request.
    if (it == subjects.end())
        it = subjects.emplace(std::string(key), ::Rx::Subject<T>()).first;
    return it->second.AsObservable().StartWith(std::move(lastValue));
}

template <class T>
void PlayerPrefsStream::SetValue(std::string_view key, const T& value, const std::function<void()>& setter) {
    auto& subjects = GetInternalStream<T>();
    // Storing and flushing come before the emission, so a subscriber that reads the key back sees
    // the new value. If the setter throws, nothing is emitted.
    setter();
    _store->Flush();
    // Writing creates no subject for a key nobody has asked for. Equal values are not filtered
    // out: writing 3 twice emits 3 twice.
    if (auto it = subjects.find(key); it != subjects.end()) {
        ::Rx::Subject<T> subject = it->second;  // a subscriber may add keys while we emit
        subject.OnNext(value);
    }
}

// ---- int ----

std::int32_t PlayerPrefsStream::GetIntValue(std::string_view key, std::int32_t defaultValue) {
    return _store->GetInt(key, defaultValue);
}

void PlayerPrefsStream::SetIntValue(std::string_view key, std::int32_t value) {
    // The lambda captures by reference, which works because SetValue runs it before returning and
    // does not keep it.
    SetValue<std::int32_t>(key, value, [&] { _store->SetInt(key, value); });
}

std::int32_t PlayerPrefsStream::IncreaseIntValue(std::string_view key) {
    std::int32_t before = GetIntValue(key);
    // Adding as unsigned avoids signed overflow, which is undefined: 2147483647 wraps to
    // -2147483648.
    SetIntValue(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + 1u));
    return before;
}

std::int32_t PlayerPrefsStream::DecreaseIntValue(std::string_view key) {
    std::int32_t before = GetIntValue(key);
    // Wraps the other way: -2147483648 becomes 2147483647.
    SetIntValue(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(before) - 1u));
    return before;
}

::Rx::Observable<std::int32_t> PlayerPrefsStream::GetIntStreamForKey(std::string_view key) {
    return GetStreamForKey<std::int32_t>(key, GetIntValue(key));
}

// ---- bool ----

bool PlayerPrefsStream::GetBoolValue(std::string_view key, bool defaultValue) {
    // The default takes the same 1 or 0 encoding as stored values. A stored 2 reads as false even
    // when the default is true.
    return _store->GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsStream::SetBoolValue(std::string_view key, bool value) {
    SetValue<bool>(key, value, [&] { _store->SetInt(key, value ? 1 : 0); });
}

::Rx::Observable<bool> PlayerPrefsStream::GetBoolStreamForKey(std::string_view key, bool defaultValue) {
    return GetStreamForKey<bool>(key, GetBoolValue(key, defaultValue));
}

// ---- string ----

::Rx::Observable<std::string> PlayerPrefsStream::GetStringStreamForKey(std::string_view key) {
    return GetStreamForKey<std::string>(key, _store->GetString(key));
}

void PlayerPrefsStream::SetStringValue(std::string_view key, std::string_view value) {
    SetValue<std::string>(key, std::string(value), [&] { _store->SetString(key, value); });
}

// ---- long ----

std::int64_t PlayerPrefsStream::GetLongValue(std::string_view key, std::int64_t defaultValue) {
    // Empty text does not parse either, so it also yields the default.
    return InvariantNumber::ParseLong(_store->GetString(key)).value_or(defaultValue);
}

void PlayerPrefsStream::SetLongValue(std::string_view key, std::int64_t value) {
    SetValue<std::int64_t>(key, value, [&] { _store->SetString(key, InvariantNumber::FormatLong(value)); });
}

::Rx::Observable<std::int64_t> PlayerPrefsStream::GetLongStreamForKey(std::string_view key,
                                                                      std::int64_t defaultValue) {
    return GetStreamForKey<std::int64_t>(key, GetLongValue(key, defaultValue));
}

// ---- double ----

double PlayerPrefsStream::ReadDouble(std::string_view key, double defaultValue) {
    // A stored "NaN" or "Infinity" does parse, so it is returned as that value and not replaced by
    // the default.
    return InvariantNumber::ParseDouble(_store->GetString(key)).value_or(defaultValue);
}

::Rx::Observable<double> PlayerPrefsStream::GetDoubleStreamForKey(std::string_view key, double defaultValue) {
    return GetStreamForKey<double>(key, ReadDouble(key, defaultValue));
}

void PlayerPrefsStream::SetDoubleValue(std::string_view key, double value) {
    // Subscribers get the caller's double, and the stored text parses back to the same value, so
    // stream and store agree.
    SetValue<double>(key, value, [&] { _store->SetString(key, InvariantNumber::FormatDouble(value)); });
}

}  // namespace Common
