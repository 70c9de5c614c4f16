#pragma once

#include "engine/core/JsonText.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Firebase::RemoteConfig {

// A record member whose JSON value has the wrong type or is out of range. The text names the
// member's path inside the record ("interstitialConfig.frequency: ...").
class RecordJsonError : public std::runtime_error {
public:
    RecordJsonError(std::string path, std::string problem);
    const std::string& Path() const { return _path; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _path;
    std::string _problem;
};

// The JSON form of the remote configuration's records: an object per record with the field
// names as members, integers as numbers (32-bit), enumerations as their integer values, arrays
// as arrays, nested records as objects. A member that is absent keeps the record's default (0,
// empty); a member that is present must have the right type, or the whole record is refused.
//
// A record type joins by declaring, in its own namespace,
//   void from_json(const nlohmann::json&, Record&);   // reads members with RecordJson::Read
//   void to_json(nlohmann::json&, const Record&);
namespace RecordJson {

using Json = nlohmann::json;

// `outer` followed by the path `inner` below it: "amounts" + "[2]", "schedule[0]" + "text".
std::string JoinPath(const std::string& outer, const std::string& inner);

void ReadValue(const Json& value, std::int32_t& out);
void ReadValue(const Json& value, float& out);
void ReadValue(const Json& value, std::string& out);

template <class Record>
requires requires(const Json& j, Record& r) {
    from_json(j, r);
}
void ReadValue(const Json& value, Record& out) {
    if (!value.is_object())
        throw RecordJsonError({}, "expected an object, got " + value.dump());
    from_json(value, out);
}

template <class T>
void ReadValue(const Json& value, std::vector<T>& out) {
    if (!value.is_array())
        throw RecordJsonError({}, "expected an array, got " + value.dump());
    std::vector<T> elements(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            ReadValue(value[i], elements[i]);
        } catch (const RecordJsonError& e) {
            throw RecordJsonError(JoinPath("[" + std::to_string(i) + "]", e.Path()), e.Problem());
        }
    }
    out = std::move(elements);
}

// Reads the member `name` of `object` into `out` when the member is present.
template <class T>
void Read(const Json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end())
        return;
    try {
        ReadValue(*it, out);
    } catch (const RecordJsonError& e) {
        throw RecordJsonError(JoinPath(name, e.Path()), e.Problem());
    }
}

// An enumeration member: its integer value must be one of `members`.
template <class Enum>
void ReadEnum(const Json& object, const char* name, Enum& out, std::initializer_list<Enum> members) {
    auto it = object.find(name);
    if (it == object.end())
        return;
    std::int32_t number = 0;
    Read(object, name, number);
    for (Enum member : members) {
        if (static_cast<std::int32_t>(member) == number) {
            out = member;
            return;
        }
    }
    throw RecordJsonError(name, "no member of the enumeration has the value " + std::to_string(number));
}

// Parses a record from its JSON text; the failure carries the parser's or the member's message.
template <class Record>
Engine::Result<Record> Parse(std::string_view text) {
    auto json = Engine::ParseJson(text);
    if (!json)
        return Engine::Result<Record>::Failure(json.Error());
    try {
        Record record{};
        ReadValue(json.Value(), record);
        return Engine::Result<Record>::Success(std::move(record));
    } catch (const std::exception& e) {
        return Engine::Result<Record>::Failure(e.what());
    }
}

// The record's JSON text (compact).
template <class Record>
std::string ToText(const Record& record) {
    Json json;
    to_json(json, record);
    return json.dump();
}

}  // namespace RecordJson
}  // namespace Firebase::RemoteConfig
