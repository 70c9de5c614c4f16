/*
 * Creates the shared, immutable parameter for a key and value, with the overload picked by the
 * value's type. Other integer types reach the 64-bit overload through the header's template, which
 * casts them first.
 */
#include "framework/Firebase/Analytics/FirebaseParameterBuilder.h"

namespace Firebase::Analytics {

std::shared_ptr<const LongFirebaseParameter> FirebaseParameterBuilder::Build(std::string key,
                                                                             std::int64_t value) {
    return std::make_shared<const LongFirebaseParameter>(std::move(key), value);
}

std::shared_ptr<const DoubleFirebaseParameter> FirebaseParameterBuilder::Build(std::string key,
                                                                               double value) {
    return std::make_shared<const DoubleFirebaseParameter>(std::move(key), value);
}

// The text is copied into the parameter, so the caller's view need not outlive this call.
std::shared_ptr<const StringFirebaseParameter> FirebaseParameterBuilder::Build(std::string key,
                                                                               std::string_view value) {
    return std::make_shared<const StringFirebaseParameter>(std::move(key), std::string(value));
}

}  // namespace Firebase::Analytics
