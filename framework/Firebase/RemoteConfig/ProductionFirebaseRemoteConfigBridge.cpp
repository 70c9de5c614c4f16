#include "framework/Firebase/RemoteConfig/ProductionFirebaseRemoteConfigBridge.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Utf8.h"
#include "framework/Firebase/FileText.h"
#include "framework/Firebase/RemoteConfig/BackgroundDownload.h"
#include "framework/Firebase/RemoteConfig/ConfigValueConversion.h"
#include "framework/Firebase/RemoteConfig/RemoteConfigValues.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <thread>

namespace Firebase::RemoteConfig {
namespace {

using Json = nlohmann::json;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

struct ProductionFirebaseRemoteConfigBridge::State : std::enable_shared_from_this<State> {
    FirebaseRemoteConfigPlugin host;
    RemoteConfigValues values;
    std::string url;
    std::filesystem::path cacheDirectory;
    Engine::HttpFetchSettings settings;
    bool isDebug = false;
    bool downloading = false;
    std::optional<std::int64_t> lastSuccessAtMs;  // wall clock of the last good document
    std::jthread worker;                          // last member: stopped and joined first

    std::filesystem::path CachePath() const { return cacheDirectory / CacheFileName; }

    // The cache holds {"fetched_at_ms": wall clock, "document": the object served}.
    void LoadCache() {
        if (cacheDirectory.empty())
            return;
        std::error_code missing;
        if (!std::filesystem::exists(CachePath(), missing))
            return;
        auto text = FileText::Read(CachePath(), MaxDocumentBytes + 1024);
        std::string problem;
        if (text) {
            const Json cache = Json::parse(text.Value(), nullptr, false);
            const auto at = cache.is_object() ? cache.find("fetched_at_ms") : cache.end();
            const auto document = cache.is_object() ? cache.find("document") : cache.end();
            if (at != cache.end() && at->is_number_integer() && document != cache.end()) {
                auto read = Conversion::ReadFetchedValues(document->dump(), CachePath().string());
                if (read) {
                    values.active = std::move(read.Value());
                    lastSuccessAtMs = at->get<std::int64_t>();
                    return;
                }
                problem = read.Error();
            } else {
                problem = "not a cached configuration";
            }
        } else {
            problem = text.Error();
        }
        Engine::Log::WarningFormat("Remote config cache ignored: {0}", Engine::Utf8::Sanitize(problem));
    }

    void SaveCache(const std::string& body) {
        if (cacheDirectory.empty())
            return;
        Json cache = Json::object();
        cache["fetched_at_ms"] = *lastSuccessAtMs;
        cache["document"] = Json::parse(body, nullptr, false);
        if (auto written = FileText::WriteAtomically(CachePath(), cache.dump()); !written)
            Engine::Log::WarningFormat("Remote config cache not written: {0}", written.Error());
    }

    void CompleteNextFrame() {
        std::weak_ptr<State> weak = weak_from_this();
        Engine::MainThreadDispatcher::Instance().Post([weak] {
            if (auto state = weak.lock())
                state->host.OnFetchCompleted({});
        });
    }

    void Download(std::int64_t cacheExpirationSeconds) {
        if (downloading)
            return;  // the handler waits for the download in flight
        if (lastSuccessAtMs && NowMs() - *lastSuccessAtMs < cacheExpirationSeconds * 1000 &&
            NowMs() >= *lastSuccessAtMs) {
            CompleteNextFrame();
            return;
        }
        downloading = true;
        if (worker.joinable())
            worker.join();
        DownloadInBackground(worker, weak_from_this(), url, settings);
    }

    void OnDownloaded(const Engine::Result<std::string>& answer) {
        downloading = false;
        if (!answer) {
            host.OnFetchFailed(answer.Error());
            return;
        }
        auto read = Conversion::ReadFetchedValues(answer.Value(), Engine::HttpFetch::Redact(url));
        if (!read) {
            host.OnFetchFailed(read.Error());
            return;
        }
        values.fetched = std::move(read.Value());
        lastSuccessAtMs = NowMs();
        SaveCache(answer.Value());
        host.OnFetchCompleted({});
    }
};

ProductionFirebaseRemoteConfigBridge::ProductionFirebaseRemoteConfigBridge(
    std::string fetchUrl, std::filesystem::path cacheDirectory, Engine::HttpFetchSettings settings)
    : _state(std::make_shared<State>()) {
    _state->url = std::move(fetchUrl);
    _state->cacheDirectory = std::move(cacheDirectory);
    _state->settings = settings;
    _state->LoadCache();
}

ProductionFirebaseRemoteConfigBridge::~ProductionFirebaseRemoteConfigBridge() = default;

void ProductionFirebaseRemoteConfigBridge::Configure(bool isDebug) {
    _state->isDebug = isDebug;
}

bool ProductionFirebaseRemoteConfigBridge::ActivateFetched() {
    return _state->values.Activate();
}

void ProductionFirebaseRemoteConfigBridge::Fetch(std::int64_t cacheExpirationSeconds, FetchHandler handler) {
    _state->host.AddFetchHandler(std::move(handler));
    _state->Download(cacheExpirationSeconds);
}

void ProductionFirebaseRemoteConfigBridge::Fetch(FetchHandler handler) {
    Fetch(_state->isDebug ? 0 : DefaultCacheExpirationSeconds, std::move(handler));
}

std::string ProductionFirebaseRemoteConfigBridge::GetString(std::string_view key) {
    const RemoteConfigValues& values = _state->values;
    const auto it = values.active.find(key);
    const std::string answer = it != values.active.end() ? it->second : std::string();
    if (!answer.empty())
        return answer;
    Engine::Log::WarningFormat("Cannot retrieve GetString({0}) => {1}", key, answer);
    const std::optional<ConfigValue> fallback = values.Default(key);
    return fallback ? Conversion::ToText(*fallback) : std::string();
}

std::int64_t ProductionFirebaseRemoteConfigBridge::GetLong(std::string_view key) {
    return _state->values.Long(key);
}

double ProductionFirebaseRemoteConfigBridge::GetDouble(std::string_view key) {
    return _state->values.Double(key);
}

bool ProductionFirebaseRemoteConfigBridge::GetBool(std::string_view key) {
    return _state->values.Bool(key);
}

std::vector<std::uint8_t> ProductionFirebaseRemoteConfigBridge::GetByteArray(std::string_view key) {
    const std::string text = _state->values.Text(key);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void ProductionFirebaseRemoteConfigBridge::SetDefaults(RemoteConfigDefaults defaults) {
    _state->values.defaults = std::move(defaults);
}

FirebaseRemoteConfigPlugin& ProductionFirebaseRemoteConfigBridge::Host() {
    return _state->host;
}

}  // namespace Firebase::RemoteConfig
