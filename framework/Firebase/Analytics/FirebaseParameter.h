#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Firebase::Analytics {

// One typed parameter of an analytics event. Parameters are immutable once built and shared by
// the events that carry them.
class FirebaseParameter {
public:
    virtual ~FirebaseParameter() = default;

    virtual const std::string& Key() const = 0;
    // The parameter as one JSON member, `"key":value`.
    std::string ToJsonString() const;
    // Appends the JSON member to `builder`.
    virtual void ToJson(std::string& builder) const = 0;

protected:
    // Appends `text` as a JSON string literal, quotes and escapes included.
    static void AppendQuoted(std::string& builder, std::string_view text);
};

// A parameter whose value has the type T.
template <class T>
class FirebaseParameterOf : public FirebaseParameter {
public:
    virtual const T& Value() const = 0;
};

using FirebaseParameterPtr = std::shared_ptr<const FirebaseParameter>;

// The parameters' JSON forms joined by "," (null entries are left out).
std::string JoinJson(std::span<const FirebaseParameterPtr> parameters);

}  // namespace Firebase::Analytics
