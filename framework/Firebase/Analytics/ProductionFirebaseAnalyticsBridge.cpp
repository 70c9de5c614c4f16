/*
 * Turns accepted analytics calls into numbered JSON lines, appends each to a size-limited log and,
 * when an upload address is set, to a queue file that a worker thread posts in batches. The
 * numbers tie the parts together: a line counts as waiting while its seq is above the acknowledged
 * one, so sending, compacting and restarting agree on what is left. The mutex covers the queue
 * file, the wake flag and the acknowledged number. The next number and the log size are used
 * outside it, so the recording calls must come from one thread at a time.
 */
#include "framework/Firebase/Analytics/ProductionFirebaseAnalyticsBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "framework/Firebase/FileText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace Firebase::Analytics {
namespace {

using Json = nlohmann::json;

// The queue and the log are ours, but a damaged disk may hand back anything: lines that are not
// records are skipped, never trusted.
constexpr std::size_t MaxQueueBytes = 64 << 20;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Parsing runs with exceptions off, so a broken line becomes a non-object and yields 0. No record
// is ever numbered 0, which lets ReadQueue drop such lines with its ordinary comparison.
std::uint64_t SeqOf(std::string_view line) {
    const Json record = Json::parse(line, nullptr, false);
    if (!record.is_object())
        return 0;
    const auto seq = record.find("seq");
    return seq != record.end() && seq->is_number_unsigned() ? seq->get<std::uint64_t>() : 0;
}

// A last line without its newline still counts; empty ones are dropped.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(std::move(line));
    return lines;
}

// Takes the highest number instead of the last line's, since a damaged file may hold lines out of
// order. A missing, unreadable or oversized file counts as 0.
std::uint64_t LastSeqOf(const std::filesystem::path& path) {
    auto text = FileText::Read(path, MaxQueueBytes);
    if (!text)
        return 0;
    std::uint64_t last = 0;
    for (const std::string& line : Lines(text.Value()))
        last = std::max(last, SeqOf(line));
    return last;
}

// The longest 64-bit number has 20 digits, so 64 bytes are plenty. Parsing stops at the first
// non-digit; a missing file or one without leading digits gives 0, meaning nothing is
// acknowledged.
std::uint64_t ReadAcknowledged(const std::filesystem::path& path) {
    auto text = FileText::Read(path, 64);
    if (!text)
        return 0;
    std::uint64_t value = 0;
    const std::string& digits = text.Value();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() ? value : 0;
}

// A null pointer or an unsupported type is skipped, and when a key repeats the last value wins.
Json ParameterJson(std::span<const FirebaseParameterPtr> parameters) {
    Json object = Json::object();
    for (const FirebaseParameterPtr& parameter : parameters) {
        if (!parameter)
            continue;
        if (auto* asLong = dynamic_cast<const FirebaseParameterOf<std::int64_t>*>(parameter.get())) {
            object[parameter->Key()] = asLong->Value();
        } else if (auto* asDouble = dynamic_cast<const FirebaseParameterOf<double>*>(parameter.get())) {
            object[parameter->Key()] = asDouble->Value();
        } else if (auto* asText = dynamic_cast<const FirebaseParameterOf<std::string>*>(parameter.get())) {
            object[parameter->Key()] = Engine::Utf8::Sanitize(asText->Value());
        }
    }
    return object;
}

}  // namespace

ProductionFirebaseAnalyticsBridge::ProductionFirebaseAnalyticsBridge(AnalyticsServiceSettings settings)
    : _settings(std::move(settings)) {
    // Numbering must go on above every number used before: a reused one at or below the
    // acknowledged number would be taken for sent and never uploaded. With 40 acknowledged, 43
    // last in the queue and the log, and 30 last in the rotated log, the next record gets 44. The
    // acknowledged file matters when the queue has been emptied and the logs are gone.
    const auto& dir = _settings.directory;
    std::error_code error;
    _logBytes = static_cast<std::size_t>(std::filesystem::file_size(dir / LogFileName, error));
    // On an error file_size returns the largest value, which would force a rotation at the first
    // line.
    if (error)
        _logBytes = 0;
    _acknowledged = ReadAcknowledged(dir / AcknowledgedFileName);
    const std::uint64_t last = std::max({_acknowledged, LastSeqOf(dir / QueueFileName),
                                         LastSeqOf(dir / LogFileName), LastSeqOf(dir / RotatedLogFileName)});
    _nextSeq = last + 1;
    if (!_settings.uploadUrl.empty()) {
        Engine::Log::InfoFormat("Analytics upload to {0}", Engine::HttpFetch::Redact(_settings.uploadUrl));
        _queued = true;  // what an earlier run left goes first
        // Started last, because the thread reads the settings, the flag and the acknowledged
        // number at once.
        _worker = std::jthread([this](std::stop_token stop) { Upload(stop); });
    }
}

ProductionFirebaseAnalyticsBridge::~ProductionFirebaseAnalyticsBridge() {
    if (_worker.joinable()) {
        _worker.request_stop();
        _wake.notify_all();
        _worker.join();
    }
}

void ProductionFirebaseAnalyticsBridge::SetUserProperty(std::string_view key,
                                                        std::optional<std::string_view> value) {
    if (key.empty()) {
        Engine::Log::Warning("Emtpy user propery key");
        return;
    }
    if (!value) {
        Engine::Log::WarningFormat("Null user propery value for key {0}", key);
        return;
    }
    // An empty but present value is recorded; refused calls above use up no number.
    Record("user_property", {{"key", std::string(key)}, {"value", std::string(*value)}}, {});
}

void ProductionFirebaseAnalyticsBridge::SetUserId(std::string_view userId) {
    if (userId.empty()) {
        Engine::Log::Warning("Emtpy userId");
        return;
    }
    Record("user_id", {{"user_id", std::string(userId)}}, {});
}

void ProductionFirebaseAnalyticsBridge::LogEvent(std::string_view name,
                                                 std::span<const FirebaseParameterPtr> parameters) {
    if (name.empty()) {
        Engine::Log::Warning("Emtpy eventName");
        return;
    }
    Record("event", {{"name", std::string(name)}}, parameters);
}

// The number is taken before anything is written, so a failed append leaves a gap. Gaps do no
// harm, as numbers are only compared by size. Texts are sanitized because dump() throws on invalid
// UTF-8.
void ProductionFirebaseAnalyticsBridge::Record(std::string type,
                                               std::vector<std::pair<std::string, std::string>> texts,
                                               std::span<const FirebaseParameterPtr> parameters) {
    Json record = Json::object();
    record["seq"] = _nextSeq++;
    record["time_ms"] = NowMs();
    record["type"] = std::move(type);
    for (auto& [member, text] : texts)
        record[member] = Engine::Utf8::Sanitize(text);
    if (record["type"] == "event")
        record["parameters"] = ParameterJson(parameters);
    // dump() without indentation escapes line breaks inside texts, so a record stays on one line,
    // as Lines needs.
    const std::string line = record.dump() + "\n";
    AppendToLog(line);
    if (_settings.uploadUrl.empty())
        return;
    {
        // Compact reads the queue and then replaces the file; a line appended between the two
        // without this lock would be lost.
        std::lock_guard lock(_mutex);
        if (auto appended = FileText::Append(_settings.directory / QueueFileName, line); !appended)
            Engine::Log::WarningFormat("Analytics queue: {0}", appended.Error());
        _queued = true;
    }
    _wake.notify_all();
}

void ProductionFirebaseAnalyticsBridge::AppendToLog(const std::string& line) {
    const auto& dir = _settings.directory;
    // With a limit of 1048576, 1048500 bytes logged and a line of 100, the sum 1048600 moves the
    // log aside first, replacing the earlier rotated part. An empty log takes any line, even one
    // above the limit.
    if (_logBytes > 0 && _logBytes + line.size() > _settings.maxLogBytes) {
        std::error_code error;
        std::filesystem::rename(dir / LogFileName, dir / RotatedLogFileName, error);
        if (error)
            Engine::Log::WarningFormat("Analytics log: cannot move {0} aside: {1}", LogFileName,
                                       error.message());
        // Restarts even when the move failed, so the next try comes after another full limit and
        // not with every line.
        _logBytes = 0;
    }
    if (auto appended = FileText::Append(dir / LogFileName, line); !appended) {
        Engine::Log::WarningFormat("Analytics log: {0}", appended.Error());
        return;
    }
    _logBytes += line.size();
}

std::uint64_t ProductionFirebaseAnalyticsBridge::AcknowledgedSeq() const {
    std::lock_guard lock(_mutex);
    return _acknowledged;
}

// Only under _mutex.
std::vector<ProductionFirebaseAnalyticsBridge::Pending> ProductionFirebaseAnalyticsBridge::ReadQueue() const {
    std::vector<Pending> pending;
    auto text = FileText::Read(_settings.directory / QueueFileName, MaxQueueBytes);
    if (!text)
        return pending;
    for (std::string& line : Lines(text.Value())) {
        const std::uint64_t seq = SeqOf(line);
        // Also hides lines already acknowledged but still in the file, as after a crash before
        // Compact.
        if (seq > _acknowledged)
            pending.push_back({seq, std::move(line)});
    }
    return pending;
}

// Only under _mutex: the queue keeps only what the collector has not acknowledged.
void ProductionFirebaseAnalyticsBridge::Compact(std::uint64_t acknowledged) {
    std::string rest;
    for (const Pending& entry : ReadQueue())
        if (entry.seq > acknowledged)
            rest += entry.line + "\n";
    if (auto written = FileText::WriteAtomically(_settings.directory / QueueFileName, rest); !written)
        Engine::Log::WarningFormat("Analytics queue: {0}", written.Error());
}

// Each round waits for the flag, reads the queue under the lock, posts without it and records the
// outcome under it again. Delivery is at least once: a batch whose answer is lost is sent again
// with the same numbers.
void ProductionFirebaseAnalyticsBridge::Upload(std::stop_token stop) {
    const std::string shown = Engine::HttpFetch::Redact(_settings.uploadUrl);
    std::chrono::milliseconds retry = _settings.firstRetry;
    while (!stop.stop_requested()) {
        std::vector<Pending> batch;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, stop, [this] { return _queued; });
            if (stop.stop_requested())
                return;
            // Cleared under the same lock as the read: a record added later sets it again and is
            // not missed.
            _queued = false;
            batch = ReadQueue();
        }
        if (batch.empty())
            continue;
        // Oldest first, whatever order a damaged file holds them in.
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
        // Cut only after sorting, so the lowest numbers go first. With 120 waiting and batches of
        // 50, the rounds send 50, 50 and 20, then an empty read puts the worker back to waiting.
        if (batch.size() > _settings.batchSize)
            batch.resize(_settings.batchSize);
        std::string body = "[";
        for (std::size_t i = 0; i < batch.size(); ++i)
            body += (i == 0 ? "" : ",") + batch[i].line;
        body += "]";

        auto answer =
            Engine::HttpFetch::Post(_settings.uploadUrl, body, "application/json", _settings.http, stop);
        if (stop.stop_requested())
            return;
        std::unique_lock lock(_mutex);
        if (!answer) {
            Engine::Log::WarningFormat("Analytics upload failed, retrying in {0} ms: {1}", retry.count(),
                                       Engine::Utf8::Sanitize(answer.Error()));
            _queued = true;
            // Woken early only by a stop: new records wait for the retry with the rest.
            _wake.wait_for(lock, stop, retry, [] { return false; });
            // Doubled after the wait: 1000, 2000, 4000 and so on to 32000, then 60000 instead of
            // 64000 with the default settings.
            retry = std::min(retry * 2, _settings.maxRetry);
            continue;
        }
        retry = _settings.firstRetry;
        // The batch is sorted, so its last number is the highest and covers the whole batch.
        const std::uint64_t acknowledged = batch.back().seq;
        // Written before the queue shrinks: a crash between the two leaves lines that the next run
        // skips by number.
        if (auto written = FileText::WriteAtomically(_settings.directory / AcknowledgedFileName,
                                                     std::to_string(acknowledged));
            !written) {
            Engine::Log::WarningFormat("Analytics queue: {0}", written.Error());
        }
        _acknowledged = acknowledged;
        Compact(acknowledged);
        _queued = true;  // more may be waiting
    }
}

std::vector<std::string> ProductionFirebaseAnalyticsBridge::ReadLog(const std::filesystem::path& directory) {
    std::vector<std::string> lines;
    // A part that cannot be read is left out without a warning.
    for (const char* name : {RotatedLogFileName, LogFileName}) {
        if (auto text = FileText::Read(directory / name, MaxQueueBytes))
            for (std::string& line : Lines(text.Value()))
                lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Firebase::Analytics
