/*
 * Runs remote-config fetches on the desktop and answers the getters from stored values. Fetch puts
 * the handler on the host's waiting list, then simulates an outcome or asks for a download; either
 * way the result goes through the host, which runs the waiting handlers. Downloaded texts stay in
 * values.fetched until ActivateFetched is called. Everything lives in a shared State that deferred
 * callbacks reach through weak pointers, so an outcome arriving after the bridge is gone is
 * dropped.
 */
#include "framework/Firebase/RemoteConfig/DesktopFirebaseRemoteConfigBridge.h"

#include "framework/Firebase/RemoteConfig/BackgroundDownload.h"
#include "framework/Firebase/RemoteConfig/ConfigValueConversion.h"
#include "framework/Firebase/RemoteConfig/RemoteConfigValues.h"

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

// A callback keeps its locked pointer until it returns, so a handler that destroys the bridge does
// not free the host while the host is still calling handlers.
struct DesktopFirebaseRemoteConfigBridge::State : std::enable_shared_from_this<State> {
    FirebaseRemoteConfigPlugin host;
    RemoteConfigValues values;
    std::string url;
    Engine::HttpFetchSettings settings;
    // True from the start of a download until OnDownloaded, so the worker is not replaced while it
    // runs.
    bool downloading = false;
    // Empty until a download succeeds. Failures leave it unchanged, so they do not hold back the
    // next attempt.
    std::optional<double> lastSuccessAt;  // s of real time since start-up
    std::jthread worker;                  // last member: stopped and joined first

    void SimulateFetch() {
        std::weak_ptr<State> weak = weak_from_this();
        ::Rx::Return(::Rx::Unit{}).DelayFrame(FetchDelayFrames).Subscribe([weak](::Rx::Unit) {
            auto state = weak.lock();
            if (!state)
                return;
            // Read once the delay is over, not when the fetch was asked for: 12.9 s counts as
            // second 12 and succeeds, 13.0 s fails.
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
        // With an expiration of 43200 s and a success at 100 s, 43299 s is still fresh and 43300 s
        // downloads again. An expiration of 0 is never fresh.
        if (lastSuccessAt && now - *lastSuccessAt < static_cast<double>(cacheExpirationSeconds)) {
            // Answered on the next frame, so the handler does not run inside the caller's Fetch.
            std::weak_ptr<State> weak = weak_from_this();
            ::Rx::NextFrame().Subscribe([weak](::Rx::Unit) {
                if (auto state = weak.lock())
                    state->host.OnFetchCompleted({});
            });
            return;
        }
        downloading = true;
        Engine::Log::InfoFormat("Remote config fetch from {0}", Engine::HttpFetch::Redact(url));
        DownloadInBackground(worker, weak_from_this(), url, settings);
    }

    void OnDownloaded(const Engine::Result<std::string>& answer) {
        if (worker.joinable())
            worker.join();
        // Cleared before the host runs the handlers: one that fetches again would otherwise be
        // taken as joining this download and be left waiting with no download running.
        downloading = false;
        if (!answer) {
            host.OnFetchFailed(answer.Error());
            return;
        }
        auto read = ReadFetchedValues(answer.Value(), Engine::HttpFetch::Redact(url));
        if (!read) {
            host.OnFetchFailed(read.Error());
            return;
        }
        // Values and time are stored before the handlers run, so a handler can activate the new
        // values at once.
        values.fetched = std::move(read.Value());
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

// The desktop's service reports success whether or not a document was waiting.
bool DesktopFirebaseRemoteConfigBridge::ActivateFetched() {
    _state->values.Activate();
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
    return _state->values.Text(key);
}

std::int64_t DesktopFirebaseRemoteConfigBridge::GetLong(std::string_view key) {
    return _state->values.Long(key);
}

double DesktopFirebaseRemoteConfigBridge::GetDouble(std::string_view key) {
    return _state->values.Double(key);
}

bool DesktopFirebaseRemoteConfigBridge::GetBool(std::string_view key) {
    return _state->values.Bool(key);
}

// One byte per char, with no terminator; empty text gives an empty vector.
std::vector<std::uint8_t> DesktopFirebaseRemoteConfigBridge::GetByteArray(std::string_view key) {
    const std::string text = GetString(key);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void DesktopFirebaseRemoteConfigBridge::SetDefaults(RemoteConfigDefaults defaults) {
    _state->values.defaults = std::move(defaults);
}

// The reference points into the State, so do not keep it past the bridge's life.
FirebaseRemoteConfigPlugin& DesktopFirebaseRemoteConfigBridge::Host() {
    return _state->host;
}

}  // namespace Firebase::RemoteConfig
