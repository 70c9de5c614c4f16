/*
 * Formats and parses integers and doubles while the process locale is switched to German
 * punctuation, and checks that the text keeps a decimal point and no grouping. GermanLocale makes
 * the switch for the length of a scope and puts the old settings back when it ends. The parsing
 * tests for bad text run without it and expect an empty optional.
 */
#include "framework/Common/Persistence/InvariantNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

using Common::InvariantNumber;

namespace {

// A C++ locale that writes numbers the German way, to show that stored numbers ignore it.
struct GermanPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so a stream would write 1234567
    // as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Switches the process's C++ and (when the system has one) C locales to German for a test.
class GermanLocale {
public:
    // The global call returns the previous locale, which is kept for the destructor. The new
    // locale owns the facet and deletes it.
    GermanLocale() : _cpp(std::locale::global(std::locale(std::locale::classic(), new GermanPunctuation))) {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a string because later setlocale calls may overwrite the returned buffer.
        _c = previous ? previous : "C";
        // Systems spell the name differently, so the first one accepted is used. If none is
        // installed, the C locale stays unchanged and only the C++ one is German.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name)) {
                _cGerman = true;
                break;
            }
    }
    ~GermanLocale() {
        // The C++ locale goes first, because making a named locale global also sets the C locale;
        // the saved numeric setting is then restored last.
        std::locale::global(_cpp);
        std::setlocale(LC_NUMERIC, _c.c_str());
    }

private:
    std::locale _cpp;
    std::string _c;
    bool _cGerman = false;
};

TEST(InvariantNumber, LongsAreDecimalDigitsWithAMinusAndNoGrouping) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The smallest value has a magnitude one above the largest, so parsing its digits as a
    // positive number and negating would overflow.
    const Case cases[] = {{0, "0"},
                          {-42, "-42"},
                          {1234567, "1234567"},
                          {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
                          {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}};
    GermanLocale german;
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::FormatLong(c.value), c.text);
        EXPECT_EQ(InvariantNumber::ParseLong(c.text), c.value);
    }
}

TEST(InvariantNumber, UnparsableLongTextGivesNothing) {
    for (const char* text :
         {"", "abc", "12a", "1.5", "1,5", "1 000", "--1", "+-1", "9223372036854775808", "0x10"})
        EXPECT_FALSE(InvariantNumber::ParseLong(text).has_value()) << text;
    // Surrounding spaces and a single plus sign are accepted, unlike spaces between digits or a
    // second sign.
    EXPECT_EQ(InvariantNumber::ParseLong(" +17 "), 17);
}

TEST(InvariantNumber, DoublesRoundTripExactlyWhateverTheLocale) {
    const double values[] = {0.1,
                             -2.5,
                             1234.5,
                             1.0 / 3.0,
                             1e20,
                             1e-300,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    // Restored by its destructor, even when the ASSERT in the loop leaves the test early.
    GermanLocale german;
    for (double value : values) {
        std::string text = InvariantNumber::FormatDouble(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        auto parsed = InvariantNumber::ParseDouble(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
    EXPECT_EQ(InvariantNumber::FormatDouble(0.1), "0.1");
    EXPECT_EQ(InvariantNumber::FormatDouble(1234.5), "1234.5");
    // Negative zero equals zero and NaN does not equal itself, so these two need signbit and isnan
    // in place of a comparison.
    EXPECT_TRUE(std::signbit(*InvariantNumber::ParseDouble(InvariantNumber::FormatDouble(-0.0))));
    EXPECT_TRUE(std::isnan(*InvariantNumber::ParseDouble(InvariantNumber::FormatDouble(std::nan("")))));
}

TEST(InvariantNumber, UnparsableDoubleTextGivesNothing) {
    // The whole text must be a number: 1.5x and 1e are refused although each starts with a valid
    // one.
    for (const char* text : {"", "abc", "0,5", "1.5x", "1e", "--1"})
        EXPECT_FALSE(InvariantNumber::ParseDouble(text).has_value()) << text;
}

}  // namespace
