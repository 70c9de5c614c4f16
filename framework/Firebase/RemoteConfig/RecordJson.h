#pragma once

#include "engine/assets/JsonReader.h"
#include "engine/core/Result.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Firebase::RemoteConfig {

// The JSON form of the remote configuration's records: an object per record with the field
// names as members, integers as numbers (32-bit), enumerations as their integer values, arrays
// as arrays, nested records as objects. A member that is absent keeps the record's default (0,
// empty); a member that is present must have the right type, and a member the record does not
// have is refused: one problem refuses the whole record.
//
// A record type joins by declaring, in its own namespace,
//   bool ReadJson(Engine::JsonReader&, const nlohmann::json&, std::string_view path, Record&);
//   void to_json(nlohmann::json&, const Record&);
//   void KeepInRange(RecordJson::Bounds&, std::string_view path, Record&, const Record& defaults);
// ReadJson checks the members with reader.ExpectObject and reads each with RecordJson::Read. A
// record made of plain members lists them once as a tuple of Field, RangedField and ListField,
// and its three functions are ReadFields, KeepFieldsInRange and WriteFields over that list.
namespace RecordJson {

using Json = nlohmann::json;
using Engine::JsonReader;

// `outer` followed by the path `inner` below it: "amounts" + "[2]", "schedule[0]" + "text".
std::string JoinPath(std::string_view outer, std::string_view inner);

// 3 and 3.0 are the same integer; 3.5 is not one.
bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, std::int32_t& out);
bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, float& out);
bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, std::string& out);

template <class Record>
requires requires(JsonReader& reader, const Json& j, std::string_view path, Record& r) {
    ReadJson(reader, j, path, r);
}
bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, Record& out) {
    if (!reader.Ok())
        return false;
    if (!value.is_object())
        return reader.Fail(path, "expected an object, got " + value.dump());
    return ReadJson(reader, value, path, out);
}

template <class T>
bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, std::vector<T>& out) {
    if (!reader.Ok())
        return false;
    if (!value.is_array())
        return reader.Fail(path, "expected an array, got " + value.dump());
    return reader.ParseArray(value, path, out, [&reader](const Json& element, const std::string& at, T& one) {
        return ReadValue(reader, element, at, one);
    });
}

// Reads the member `name` of `object` (at `path`) into `out` when the member is present.
template <class T>
bool Read(JsonReader& reader, const Json& object, std::string_view path, std::string_view name, T& out) {
    if (!reader.Ok())
        return false;
    const Json* member = JsonReader::Find(object, name);
    if (member == nullptr)
        return true;
    T value = out;
    if (!ReadValue(reader, *member, JsonReader::Member(path, name), value))
        return false;
    out = std::move(value);
    return true;
}

// An enumeration member: its integer value must be one of `members`.
template <class Enum>
bool ReadEnum(JsonReader& reader, const Json& object, std::string_view path, std::string_view name, Enum& out,
              std::initializer_list<Enum> members) {
    std::int32_t number = static_cast<std::int32_t>(out);
    if (JsonReader::Find(object, name) == nullptr || !Read(reader, object, path, name, number))
        return reader.Ok();
    for (Enum member : members) {
        if (static_cast<std::int32_t>(member) == number) {
            out = member;
            return true;
        }
    }
    return reader.Fail(JsonReader::Member(path, name),
                       "no member of the enumeration has the value " + std::to_string(number));
}

// Holds a record's values to their valid ranges: a value outside its range is reported (member
// path, the value, the range, the default) and replaced by the default's value.
class Bounds {
public:
    using Report = std::function<void(const std::string& path, const std::string& value,
                                      const std::string& range, const std::string& fallback)>;
    explicit Bounds(Report report) : _report(std::move(report)) {}

    template <class T>
    void Check(std::string_view path, T& value, const T& fallback, T min, T max) {
        if (value >= min && value <= max)
            return;
        _report(std::string(path), fmt::format("{}", value), fmt::format("{}..{}", min, max),
                fmt::format("{}", fallback));
        value = fallback;
    }

    // A list whose length is within [minCount, maxCount] and every element `valid`; otherwise the
    // default's whole list. `rule` says what a valid list is.
    template <class T, class Valid>
    void CheckList(std::string_view path, std::vector<T>& values, const std::vector<T>& fallback,
                   std::size_t minCount, std::size_t maxCount, Valid&& valid, std::string_view rule) {
        bool ok = values.size() >= minCount && values.size() <= maxCount;
        for (const T& value : values)
            ok = ok && valid(value);
        if (ok)
            return;
        _report(std::string(path), fmt::format("a list of {}", values.size()), std::string(rule),
                fmt::format("the default list of {}", fallback.size()));
        values = fallback;
    }

private:
    Report _report;
};

// A member holding a nested record (kept in range by its own KeepInRange).
template <class Record, class T>
struct Field {
    std::string_view name;
    T Record::*member;
};

// A number member valid from `min` to `max`.
template <class Record, class T>
struct RangedField {
    std::string_view name;
    T Record::*member;
    T min;
    T max;
};

// A list member of `minCount` to `maxCount` numbers each from `min` to `max`; `rule` says so.
template <class Record, class T>
struct ListField {
    std::string_view name;
    std::vector<T> Record::*member;
    std::size_t minCount;
    std::size_t maxCount;
    T min;
    T max;
    std::string_view rule;
};

// Deduction from the member pointer, spelt out: clang before 17 deduces no aggregate's arguments.
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;
template <class Record, class T, class Bound>
RangedField(std::string_view, T Record::*, Bound, Bound) -> RangedField<Record, T>;
template <class Record, class T, class Bound>
ListField(std::string_view, std::vector<T> Record::*, std::size_t, std::size_t, Bound, Bound,
          std::string_view) -> ListField<Record, T>;

template <class Record, class T>
void KeepField(Bounds& bounds, std::string_view path, Record& record, const Record& defaults,
               const Field<Record, T>& field) {
    KeepInRange(bounds, JoinPath(path, field.name), record.*field.member, defaults.*field.member);
}

template <class Record, class T>
void KeepField(Bounds& bounds, std::string_view path, Record& record, const Record& defaults,
               const RangedField<Record, T>& field) {
    bounds.Check(JoinPath(path, field.name), record.*field.member, defaults.*field.member, field.min,
                 field.max);
}

template <class Record, class T>
void KeepField(Bounds& bounds, std::string_view path, Record& record, const Record& defaults,
               const ListField<Record, T>& field) {
    bounds.CheckList(
        JoinPath(path, field.name), record.*field.member, defaults.*field.member, field.minCount,
        field.maxCount, [&field](const T& value) { return value >= field.min && value <= field.max; },
        field.rule);
}

// The record's members, refusing any other; each read as RecordJson::Read does.
template <class Record, class... Fields>
bool ReadFields(JsonReader& reader, const Json& json, std::string_view path, Record& record,
                const std::tuple<Fields...>& fields) {
    return std::apply(
        [&](const auto&... field) {
            return reader.ExpectObject(json, path, {field.name...}) &&
                   (Read(reader, json, path, field.name, record.*field.member) && ...);
        },
        fields);
}

// Every member back within its range (the default's value where it was not).
template <class Record, class... Fields>
void KeepFieldsInRange(Bounds& bounds, std::string_view path, Record& record, const Record& defaults,
                       const std::tuple<Fields...>& fields) {
    std::apply([&](const auto&... field) { (KeepField(bounds, path, record, defaults, field), ...); },
               fields);
}

template <class Record, class... Fields>
void WriteFields(Json& json, const Record& record, const std::tuple<Fields...>& fields) {
    json = Json::object();
    std::apply([&](const auto&... field) { ((json[std::string(field.name)] = record.*field.member), ...); },
               fields);
}

// Parses a record from its JSON text; the failure names `source` and the member.
template <class Record>
Engine::Result<Record> Parse(std::string_view text, std::string_view source) {
    auto json = Engine::ParseJsonDocument(text, source);
    if (!json)
        return Engine::Result<Record>::Failure(json.Error());
    JsonReader reader{std::string(source)};
    Record record{};
    if (!ReadValue(reader, json.Value(), "", record))
        return Engine::Result<Record>::Failure(reader.Error());
    return Engine::Result<Record>::Success(std::move(record));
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
