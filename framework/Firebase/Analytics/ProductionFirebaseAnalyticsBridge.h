#pragma once

#include "engine/platform/HttpFetch.h"
#include "framework/Firebase/Analytics/IFirebaseAnalyticsBridge.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Firebase::Analytics {

// Where the production analytics bridge keeps its records and sends them.
struct AnalyticsServiceSettings {
    std::filesystem::path directory;             ///< the data directory: the event log and the upload queue
    std::string uploadUrl;                       ///< http(s) address of the collector; empty: the log only
    std::size_t maxLogBytes = 1 << 20;           ///< the log moves aside to analytics.1.jsonl beyond this
    std::size_t batchSize = 50;                  ///< records per POST
    std::chrono::milliseconds firstRetry{1000};  ///< wait after a failed upload, doubled each time
    std::chrono::milliseconds maxRetry{60000};   ///< longest wait between two attempts
    Engine::HttpFetchSettings http{5000, 15000, 64 * 1024, 0};
};

// Analytics for a real service. The calls are checked as the device's plugin checks them (an
// empty key, name or user id and an absent value are refused with a warning); each accepted
// user id, property and event becomes one JSON line of the event log in the data directory:
//   {"seq":7,"time_ms":1700000000000,"type":"event","name":"game_started","parameters":{...}}
// ("type" is also "user_property" with "key" and "value", or "user_id" with "user_id"); event
// parameters keep their type (long, double, text), other types are left out.
//
// With an upload address every line also joins an on-disk queue that a worker thread sends to
// the collector in batches (a JSON array of the lines, by POST), oldest first. A batch leaves the
// queue only once the collector answered 2xx; a failure is retried after a growing wait. A
// record of a run that crashed or could not reach the collector is sent by a later run. The
// calls themselves never wait on the network.
class ProductionFirebaseAnalyticsBridge final : public IFirebaseAnalyticsBridge {
public:
    static constexpr const char* LogFileName = "analytics.jsonl";
    static constexpr const char* RotatedLogFileName = "analytics.1.jsonl";
    static constexpr const char* QueueFileName = "analytics-queue.jsonl";
    static constexpr const char* AcknowledgedFileName = "analytics-queue.acked";

    explicit ProductionFirebaseAnalyticsBridge(AnalyticsServiceSettings settings);
    // Stops the worker (an upload in flight ends within about a second); the queue stays on disk.
    ~ProductionFirebaseAnalyticsBridge() override;
    ProductionFirebaseAnalyticsBridge(const ProductionFirebaseAnalyticsBridge&) = delete;
    ProductionFirebaseAnalyticsBridge& operator=(const ProductionFirebaseAnalyticsBridge&) = delete;

    void SetUserProperty(std::string_view key, std::optional<std::string_view> value) override;
    void SetUserId(std::string_view userId) override;
    void LogEvent(std::string_view name, std::span<const FirebaseParameterPtr> parameters) override;

    // The sequence number of the last record the collector acknowledged (0: none).
    std::uint64_t AcknowledgedSeq() const;

    // The log's lines, the moved-aside part first: what `varnel-tools analytics` prints.
    static std::vector<std::string> ReadLog(const std::filesystem::path& directory);

private:
    struct Pending {
        std::uint64_t seq = 0;
        std::string line;
    };

    void Record(std::string type, std::vector<std::pair<std::string, std::string>> texts,
                std::span<const FirebaseParameterPtr> parameters);
    void AppendToLog(const std::string& line);
    void Upload(std::stop_token stop);
    std::vector<Pending> ReadQueue() const;
    void Compact(std::uint64_t acknowledged);

    AnalyticsServiceSettings _settings;
    std::uint64_t _nextSeq = 1;
    std::size_t _logBytes = 0;
    mutable std::mutex _mutex;  // the queue file and the members below
    std::condition_variable_any _wake;
    bool _queued = false;
    std::uint64_t _acknowledged = 0;
    std::jthread _worker;  // last: stopped first
};

}  // namespace Firebase::Analytics
