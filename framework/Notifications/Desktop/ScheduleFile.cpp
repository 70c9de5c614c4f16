/*
 * Reads and writes the schedule as JSON and works out the text to show. Load parses the whole
 * file, then checks it member by member through one JsonReader, and hands back a list only when no
 * check has failed. Save goes the other way: it builds the full text in memory first, so the file
 * work starts only once there is nothing left to format. Failures travel back as Result values
 * with the path in the message.
 */
#include "framework/Notifications/Desktop/ScheduleFile.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Utf8.h"
#include "framework/Common/Persistence/Base64.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Notifications::Desktop {
namespace {

// Reads errno when called, so it has to run before any cleanup call that may change errno.
Engine::Result<void> ErrnoFailure(const char* what, const std::filesystem::path& path) {
    return Engine::Result<void>::Failure(std::string(what) + " " + path.string() + ": " +
                                         std::strerror(errno));
}

// Takes the member as a string first and then parses it; a text that is no ISO-8601 time is
// reported under the member's own path. `out` is written only on success.
bool ReadTime(Engine::JsonReader& reader, const nlohmann::json& node, const std::string& path,
              const char* key, Engine::DateTime& out) {
    std::string text;
    if (!reader.Require(node, path, key, text))
        return false;
    auto parsed = Engine::DateTime::ParseIso8601(text);
    if (!parsed)
        return reader.Fail(Engine::JsonReader::Member(path, key), parsed.Error());
    out = parsed.Value();
    return true;
}

}  // namespace

Engine::Result<std::vector<ScheduledNotification>> ScheduleFile::Load(const std::filesystem::path& file) {
    using Loaded = Engine::Result<std::vector<ScheduledNotification>>;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
        return Loaded::Success({});
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Loaded::Failure("cannot open " + file.string() + ": " + std::strerror(errno));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto document = Engine::ParseJson(text);
    if (!document)
        return Loaded::Failure(file.string() + ": " + document.Error());
    Engine::JsonReader reader(file.string());
    std::vector<ScheduledNotification> notifications;
    const nlohmann::json& root = document.Value();
    const nlohmann::json* list = Engine::JsonReader::Find(root, "notifications");
    if (reader.ExpectObject(root, "", {"notifications"})) {
        // Unlike a missing file, an object without the member is an error and not an empty
        // schedule.
        if (list == nullptr) {
            reader.Fail("notifications", "missing");
        } else {
            reader.ParseArray(
                *list, "notifications", notifications,
                [&](const nlohmann::json& item, const std::string& at, ScheduledNotification& n) {
                    // The chain stops at the first member that fails, so the later members of that
                    // item are not read.
                    return reader.ExpectObject(item, at, {"id", "text", "due", "until", "timing", "ttl"}) &&
                           reader.Require(item, at, "id", n.id) && reader.Require(item, at, "text", n.text) &&
                           ReadTime(reader, item, at, "due", n.due) &&
                           ReadTime(reader, item, at, "until", n.until) &&
                           reader.Require(item, at, "timing", n.timing) &&
                           reader.Require(item, at, "ttl", n.ttl);
                });
        }
    }
    if (!reader.Ok())
        return Loaded::Failure(reader.Error());
    return Loaded::Success(std::move(notifications));
}

Engine::Result<void> ScheduleFile::Save(const std::filesystem::path& file,
                                        const std::vector<ScheduledNotification>& notifications) {
    // ordered_json keeps the members in the order they are added here; plain json would sort them
    // by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& n : notifications)
        list.push_back({{"id", n.id},
                        {"text", n.text},
                        {"due", n.due.ToIso8601()},
                        {"until", n.until.ToIso8601()},
                        {"timing", n.timing},
                        {"ttl", n.ttl}});
    const std::string text = nlohmann::ordered_json{{"notifications", list}}.dump(2) + "\n";

    std::filesystem::path aside = file;
    // The side file sits next to the target, as "local_notifications.json.tmp", because rename can
    // replace a file in one step only within one file system.
    aside += ".tmp";
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return ErrnoFailure("cannot create", aside);
    std::size_t written = 0;
    // write may take fewer bytes than asked: of 100 bytes a first call may take 60, and the next
    // then starts at offset 60 with 40 left. A call interrupted by a signal counts nothing and is
    // repeated.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The message is built before close and unlink, as both may overwrite errno.
            auto failed = ErrnoFailure("cannot write", aside);
            ::close(fd);
            ::unlink(aside.c_str());
            return failed;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        auto failed = ErrnoFailure("cannot sync", aside);
        ::unlink(aside.c_str());
        return failed;
    }
    if (::rename(aside.c_str(), file.c_str()) != 0) {
        auto failed = ErrnoFailure("cannot replace", file);
        ::unlink(aside.c_str());
        return failed;
    }
    return Engine::Result<void>::Success();
}

std::string ScheduleFile::DisplayText(std::string_view text) {
    auto decoded = Common::Base64::DecodeBytes(text);
    // Plain words can pass as Base64: "Play" decodes to the bytes 3E 56 B2, which are not UTF-8,
    // so it is shown as written. "SGk=" decodes to "Hi" and is shown decoded.
    if (!decoded || decoded.Value().empty() || !Engine::Utf8::IsValid(decoded.Value()))
        return std::string(text);
    // Decoded control characters mean the text was hardly Base64 of a message. The bytes are taken
    // as unsigned because a signed char would make those of multi-byte characters negative, and so
    // below 0x20.
    for (unsigned char c : decoded.Value())
        if (c < 0x20 && c != '\n' && c != '\t')
            return std::string(text);
    return decoded.Value();
}

}  // namespace Notifications::Desktop
