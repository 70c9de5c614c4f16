#pragma once

#include "engine/core/Result.h"
#include "framework/Firebase/Messaging/Notification.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Firebase {

// A cloud message as the messaging plugin reports it.
struct RemoteMessage {
    std::string from;
    std::string to;
    std::string collapseKey;
    std::string messageId;
    std::string messageType;
    std::int64_t sentTime = 0;  ///< ms since the Unix epoch
    int ttl = 0;                ///< s
    std::map<std::string, std::string, std::less<>> data;
    Notification notification;

    // Reads the plugin's JSON object through Engine::JsonReader. Absent members keep their empty
    // values; a member of the wrong type or one the message does not have refuses the whole
    // message ("remote message: notification.titel: unknown member"). `sentTime` and `ttl` are
    // numbers or texts holding one; `data` values that are not texts keep their JSON text.
    static Engine::Result<RemoteMessage> FromJson(std::string_view json);

    // The `data` value of `key` converted, or `defaultValue` when absent or not convertible (a
    // failed conversion is logged). Booleans read "1" and "0", then true/false in any case.
    bool TryParseInfo(std::string_view key, bool defaultValue) const;
    std::int64_t TryParseInfo(std::string_view key, std::int64_t defaultValue) const;
    int TryParseInfo(std::string_view key, int defaultValue) const;
    std::string TryParseInfo(std::string_view key, std::string defaultValue) const;
    std::string TryParseInfo(std::string_view key, const char* defaultValue) const;
    // The `data` value of `key` split on "," (empty parts dropped) into longs; empty when absent,
    // or when any part is not a long (logged).
    std::vector<std::int64_t> TryParseInfoList(std::string_view key) const;

    friend bool operator==(const RemoteMessage&, const RemoteMessage&) = default;
};

}  // namespace Firebase
