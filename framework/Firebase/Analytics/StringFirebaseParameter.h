#pragma once

#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <string>

namespace Firebase::Analytics {

// A text parameter; JSON form `"key":"text"`. Quotes, backslashes and control characters in the
// text are escaped, so the form stays valid JSON whatever the text holds.
class StringFirebaseParameter final : public FirebaseParameterOf<std::string> {
public:
    StringFirebaseParameter(std::string key, std::string value);

    const std::string& Key() const override { return _key; }
    const std::string& Value() const override { return _value; }
    void ToJson(std::string& builder) const override;

private:
    std::string _key;
    std::string _value;
};

}  // namespace Firebase::Analytics
