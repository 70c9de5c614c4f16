/*
 * Declares the integer form of an event parameter, which owns its key and value and writes itself
 * as JSON.
 */
#pragma once

#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <cstdint>
#include <string>

namespace Firebase::Analytics {

// A 64-bit integer parameter; JSON form `"key":42`.
class LongFirebaseParameter final : public FirebaseParameterOf<std::int64_t> {
public:
    LongFirebaseParameter(std::string key, std::int64_t value);

    // Returned by reference, so it is valid only while the parameter lives.
    const std::string& Key() const override { return _key; }
    const std::int64_t& Value() const override { return _value; }
    void ToJson(std::string& builder) const override;

private:
    std::string _key;
    std::int64_t _value;
};

}  // namespace Firebase::Analytics
