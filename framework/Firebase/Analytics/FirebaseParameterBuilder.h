#pragma once

#include "framework/Firebase/Analytics/DoubleFirebaseParameter.h"
#include "framework/Firebase/Analytics/LongFirebaseParameter.h"
#include "framework/Firebase/Analytics/StringFirebaseParameter.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Firebase::Analytics {

// Builds the parameter that matches the value's type: integers become long parameters,
// floating-point values double parameters, texts string parameters.
class FirebaseParameterBuilder {
public:
    FirebaseParameterBuilder() = delete;

    static std::shared_ptr<const LongFirebaseParameter> Build(std::string key, std::int64_t value);
    static std::shared_ptr<const DoubleFirebaseParameter> Build(std::string key, double value);
    static std::shared_ptr<const StringFirebaseParameter> Build(std::string key, std::string_view value);

    // Any other integer type (int, unsigned, short...) is a long parameter; without this an int
    // would be ambiguous between the long and the double forms.
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, std::int64_t>) static std::shared_ptr<
        const LongFirebaseParameter> Build(std::string key, I value) {
        return Build(std::move(key), static_cast<std::int64_t>(value));
    }
};

}  // namespace Firebase::Analytics
