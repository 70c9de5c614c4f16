#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"

#include "framework/Firebase/RemoteConfig/ConfigValueConversion.h"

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

using namespace Conversion;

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
