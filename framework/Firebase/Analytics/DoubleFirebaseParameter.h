#pragma once

#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <string>

namespace Firebase::Analytics {

// A 64-bit floating-point parameter; JSON form `"key":2.5`, always with at least one decimal and
// at most 16, never in exponent notation.
class DoubleFirebaseParameter final : public FirebaseParameterOf<double> {
public:
    DoubleFirebaseParameter(std::string key, double value);

    const std::string& Key() const override { return _key; }
    const double& Value() const override { return _value; }
    void ToJson(std::string& builder) const override;

    // The value as the JSON form writes it (invariant: '.' as the decimal separator).
    static std::string FormatValue(double value);

private:
    std::string _key;
    double _value;
};

}  // namespace Firebase::Analytics
