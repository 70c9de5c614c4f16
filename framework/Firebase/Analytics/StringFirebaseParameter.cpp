/*
 * Stores a key with a text and writes both as quoted, escaped JSON strings: `say "hi"` becomes
 * `"say \"hi\""`.
 */
#include "framework/Firebase/Analytics/StringFirebaseParameter.h"

namespace Firebase::Analytics {

StringFirebaseParameter::StringFirebaseParameter(std::string key, std::string value)
    : _key(std::move(key)), _value(std::move(value)) {}

void StringFirebaseParameter::ToJson(std::string& builder) const {
    AppendQuoted(builder, _key);
    builder += ':';
    AppendQuoted(builder, _value);
}

}  // namespace Firebase::Analytics
