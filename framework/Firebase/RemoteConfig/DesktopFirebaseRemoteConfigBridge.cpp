#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "rx/Observable.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <thread>

namespace Firebase::RemoteConfig {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string ToText(const ConfigValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

void WarnUnreadable(std::string_view key, const ConfigValue& value, std::string_view type) {
    Engine::Log::WarningFormat("Cannot read remote config {0} = \"{1}\" as {2}", key, ToText(value), type);
}

bool FitsInt32(double value) {
    return std::isfinite(value) && value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

std::int64_t ToLongThrough32(std::string_view key, const ConfigValue& value) {
    std::optional<double> number;
    if (const bool* b = std::get_if<bool>(&value)) {
        number = *b ? 1.0 : 0.0;
    } else if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
        number = static_cast<double>(*i);
    } else if (const double* d = std::get_if<double>(&value)) {
        number = std::nearbyint(*d);  // to the nearest, halves to even
    } else if (auto parsed = ParseInteger(std::get<std::string>(value))) {
        number = static_cast<double>(*parsed);
    }
    if (!number || !FitsInt32(*number)) {
        WarnUnreadable(key, value, "a 32-bit integer");
        return 0;
    }
    return static_cast<std::int32_t>(*number);
}

double ToDouble(std::string_view key, const ConfigValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? 1.0 : 0.0;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (auto parsed = ParseDouble(std::get<std::string>(value)))
        return *parsed;
    WarnUnreadable(key, value, "a number");
    return 0.0;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool ToBool(std::string_view key, const ConfigValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return *i != 0;
    if (const double* d = std::get_if<double>(&value))
        return *d != 0.0;
    const std::string_view text = Trim(std::get<std::string>(value));
    if (EqualsIgnoringCase(text, "true") || text == "1")
        return true;
    if (EqualsIgnoringCase(text, "false") || text == "0")
        return false;
    if (auto number = ParseDouble(text))
        return *number != 0.0;
    WarnUnreadable(key, value, "a boolean");
    return false;
}

// The service's values from a downloaded JSON object, `source` naming it in errors. Its members
// are the keys by design (a key may be served without a registered default, as "UserExperiment"
// is), so none is refused by name: each value is a record or a plain value that its own reader
// checks when the game asks for it, and a record refused there keeps its default.
Engine::Result<Values> ReadFetchedValues(std::string_view body, std::string_view source) {
    auto json = Engine::ParseJsonDocument(body, fmt::format("{0}: the answer is not JSON", source));
    if (!json)
        return Engine::Result<Values>::Failure(json.Error());
    Engine::JsonReader reader{std::string(source)};
    if (!json.Value().is_object()) {
        reader.Fail("", "the answer is not a JSON object");
        return Engine::Result<Values>::Failure(reader.Error());
    }
    Values values;
    for (const auto& [key, member] : json.Value().items())
        values[key] = member.is_string() ? member.get<std::string>() : member.dump();
    return Engine::Result<Values>::Success(std::move(values));
}

}  // namespace

struct DesktopFirebaseRemoteConfigBridge::State : std::enable_shared_from_this<State> {
    FirebaseRemoteConfigPlugin host;
    RemoteConfigDefaults defaults;
    Values active;
    std::optional<Values> fetched;  // waiting for ActivateFetched
    std::string url;
    Engine::HttpFetchSettings settings;
    bool downloading = false;
    std::optional<double> lastSuccessAt;  // s of real time since start-up
    std::jthread worker;                  // last member: stopped and joined first

    // The activated value of `key`, else its default.
    std::optional<ConfigValue> Find(std::string_view key) const {
        if (auto it = active.find(key); it != active.end())
            return ConfigValue(it->second);
        for (const auto& [name, value] : defaults)
            if (name == key)
                return value;
        return std::nullopt;
    }

    void SimulateFetch() {
        std::weak_ptr<State> weak = weak_from_this();
        ::Rx::Return(::Rx::Unit{}).DelayFrame(FetchDelayFrames).Subscribe([weak](::Rx::Unit) {
            auto state = weak.lock();
            if (!state)
                return;
            const auto second = static_cast<std::int64_t>(std::floor(Engine::Time::RealtimeSinceStartup()));
            if (second % 2 == 0) {
                state->host.OnFetchCompleted({});
            } else {
                state->host.OnFetchFailed(fmt::format("no service on the desktop (odd second {0})", second));
            }
        });
    }

    void Download(std::int64_t cacheExpirationSeconds) {
        if (downloading)
            return;  // the handler waits for the download in flight
        const double now = Engine::Time::RealtimeSinceStartup();
        if (lastSuccessAt && now - *lastSuccessAt < static_cast<double>(cacheExpirationSeconds)) {
            std::weak_ptr<State> weak = weak_from_this();
            ::Rx::NextFrame().Subscribe([weak](::Rx::Unit) {
                if (auto state = weak.lock())
                    state->host.OnFetchCompleted({});
            });
            return;
        }
        downloading = true;
        Engine::Log::InfoFormat("Remote config fetch from {0}", Engine::HttpFetch::Redact(url));
        std::weak_ptr<State> weak = weak_from_this();
        worker = std::jthread([weak, url = url, settings = settings](std::stop_token stop) {
            auto answer = Engine::HttpFetch::Get(url, settings, stop);
            if (stop.stop_requested())
                return;
            Engine::MainThreadDispatcher::Instance().Post([weak, answer = std::move(answer)] {
                if (auto state = weak.lock())
                    state->OnDownloaded(answer);
            });
        });
    }

    void OnDownloaded(const Engine::Result<std::string>& answer) {
        if (worker.joinable())
            worker.join();
        downloading = false;
        if (!answer) {
            host.OnFetchFailed(answer.Error());
            return;
        }
        auto values = ReadFetchedValues(answer.Value(), Engine::HttpFetch::Redact(url));
        if (!values) {
            host.OnFetchFailed(values.Error());
            return;
        }
        fetched = std::move(values.Value());
        lastSuccessAt = Engine::Time::RealtimeSinceStartup();
        host.OnFetchCompleted({});
    }
};

DesktopFirebaseRemoteConfigBridge::DesktopFirebaseRemoteConfigBridge() : _state(std::make_shared<State>()) {}

DesktopFirebaseRemoteConfigBridge::DesktopFirebaseRemoteConfigBridge(std::string fetchUrl,
                                                                     Engine::HttpFetchSettings settings)
    : DesktopFirebaseRemoteConfigBridge() {
    _state->url = std::move(fetchUrl);
    _state->settings = settings;
}

DesktopFirebaseRemoteConfigBridge::~DesktopFirebaseRemoteConfigBridge() = default;

void DesktopFirebaseRemoteConfigBridge::Configure(bool) {}

bool DesktopFirebaseRemoteConfigBridge::ActivateFetched() {
    if (_state->fetched) {
        _state->active = std::move(*_state->fetched);
        _state->fetched.reset();
    }
    return true;
}

void DesktopFirebaseRemoteConfigBridge::Fetch(std::int64_t cacheExpirationSeconds, FetchHandler handler) {
    _state->host.AddFetchHandler(std::move(handler));
    if (_state->url.empty()) {
        _state->SimulateFetch();
    } else {
        _state->Download(cacheExpirationSeconds);
    }
}

void DesktopFirebaseRemoteConfigBridge::Fetch(FetchHandler handler) {
    Fetch(DefaultCacheExpirationSeconds, std::move(handler));
}

std::string DesktopFirebaseRemoteConfigBridge::GetString(std::string_view key) {
    const std::optional<ConfigValue> value = _state->Find(key);
    return value ? ToText(*value) : std::string();
}

std::int64_t DesktopFirebaseRemoteConfigBridge::GetLong(std::string_view key) {
    const std::optional<ConfigValue> value = _state->Find(key);
    return value ? ToLongThrough32(key, *value) : 0;
}

double DesktopFirebaseRemoteConfigBridge::GetDouble(std::string_view key) {
    const std::optional<ConfigValue> value = _state->Find(key);
    return value ? ToDouble(key, *value) : 0.0;
}

bool DesktopFirebaseRemoteConfigBridge::GetBool(std::string_view key) {
    const std::optional<ConfigValue> value = _state->Find(key);
    return value ? ToBool(key, *value) : false;
}

std::vector<std::uint8_t> DesktopFirebaseRemoteConfigBridge::GetByteArray(std::string_view key) {
    const std::string text = GetString(key);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void DesktopFirebaseRemoteConfigBridge::SetDefaults(RemoteConfigDefaults defaults) {
    _state->defaults = std::move(defaults);
}

FirebaseRemoteConfigPlugin& DesktopFirebaseRemoteConfigBridge::Host() {
    return _state->host;
}

}  // namespace Firebase::RemoteConfig
