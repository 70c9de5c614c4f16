/*
 * Checks how analytics parameters are built and written as JSON. The builder turns a key and a
 * value into a long, double or string parameter, each parameter writes itself as a "key":value
 * member without braces, and JoinJson puts an event's members together with commas. The expected
 * texts are exact, so a change in escaping, number format or order shows up here.
 */
#include "framework/Firebase/Analytics/FirebaseEvent.h"
#include "framework/Firebase/Analytics/FirebaseParameterBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Firebase::Analytics;

TEST(FirebaseParameterTest, LongAndStringJsonForms) {
    EXPECT_EQ(FirebaseParameterBuilder::Build("level_index", 42)->ToJsonString(), R"("level_index":42)");
    EXPECT_EQ(FirebaseParameterBuilder::Build("delta", std::int64_t{-7})->ToJsonString(), R"("delta":-7)");
    // This value needs all 63 bits. Passing through a double would round it up to
    // 9223372036854775808.
    EXPECT_EQ(
        FirebaseParameterBuilder::Build("max", std::numeric_limits<std::int64_t>::max())->ToJsonString(),
        R"("max":9223372036854775807)");
    // Text made of digits keeps its quotes, so the type of the C++ value decides the form, not its
    // content.
    EXPECT_EQ(FirebaseParameterBuilder::Build("level_id", "12")->ToJsonString(), R"("level_id":"12")");
    EXPECT_EQ(FirebaseParameterBuilder::Build("empty", std::string())->ToJsonString(), R"("empty":"")");
}

TEST(FirebaseParameterTest, StringJsonFormStaysValidJsonWhateverTheText) {
    EXPECT_EQ(FirebaseParameterBuilder::Build("placement", "say \"hi\"\\now")->ToJsonString(),
              R"("placement":"say \"hi\"\\now")");
    EXPECT_EQ(FirebaseParameterBuilder::Build("lines", "a\nb\tc\x01")->ToJsonString(),
              R"("lines":"a\nb\tc\u0001")");
    EXPECT_EQ(FirebaseParameterBuilder::Build("name", "Löwe")->ToJsonString(), "\"name\":\"Löwe\"");
}

TEST(FirebaseParameterTest, DoubleJsonFormHasOneToSixteenDecimalsAndNoExponent) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers keep one decimal, so 1.0 does not turn into the integer form 1. Large and
    // small values are written out in full: -1234.5e10 becomes -12345000000000.0.
    const Case cases[] = {
        {1.0, "1.0"},
        {0.0, "0.0"},
        {2.5, "2.5"},
        {-0.5, "-0.5"},
        {123456.789, "123456.789"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits, not the binary noise
        {1.0 / 3.0, "0.333333333333333"},
        {1e-5, "0.00001"},
        {1e-16, "0.0000000000000001"},
        {1e-17, "0.0"},  // rounds away below the 16th decimal
        {1e20, "100000000000000000000.0"},
        {-1234.5e10, "-12345000000000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DoubleFirebaseParameter::FormatValue(c.value), c.text);
        EXPECT_EQ(FirebaseParameterBuilder::Build("v", c.value)->ToJsonString(),
                  std::string("\"v\":") + c.text);
    }
}

TEST(FirebaseParameterTest, BuilderPicksTheParameterTypeFromTheValue) {
    std::shared_ptr<const FirebaseParameter> fromInt = FirebaseParameterBuilder::Build("a", 3);
    std::shared_ptr<const FirebaseParameter> fromUnsigned = FirebaseParameterBuilder::Build("b", 3u);
    std::shared_ptr<const FirebaseParameter> fromFloat = FirebaseParameterBuilder::Build("c", 0.5f);
    std::shared_ptr<const FirebaseParameter> fromText =
        FirebaseParameterBuilder::Build("d", std::string("x"));

    // The pointers have the base type, so the casts test which class the builder really made.
    // Signed and unsigned integers both give the long form, and a float widens to the double form.
    EXPECT_NE(dynamic_cast<const LongFirebaseParameter*>(fromInt.get()), nullptr);
    EXPECT_NE(dynamic_cast<const LongFirebaseParameter*>(fromUnsigned.get()), nullptr);
    EXPECT_NE(dynamic_cast<const DoubleFirebaseParameter*>(fromFloat.get()), nullptr);
    EXPECT_NE(dynamic_cast<const StringFirebaseParameter*>(fromText.get()), nullptr);
    EXPECT_EQ(FirebaseParameterBuilder::Build("a", 3)->Value(), 3);
    EXPECT_EQ(fromText->Key(), "d");
}

TEST(FirebaseParameterTest, EventsKeepTheirParametersInOrderFromAnySequence) {
    const std::vector<FirebaseParameterPtr> pool = {
        FirebaseParameterBuilder::Build("first", 1),
        FirebaseParameterBuilder::Build("second", "two"),
        FirebaseParameterBuilder::Build("third", 3.5),
    };
    // An event takes its parameters from a braced list or from a span. Here subspan(1) skips
    // "first" and leaves the second and third entries.
    const FirebaseEvent fromList(std::string(FirebaseEvent::LevelUp), {pool[0], pool[1]});
    // A view of the pool's tail (clang 14 cannot compile libstdc++ 12's range adaptors).
    const FirebaseEvent fromRange("tail", std::span(pool).subspan(1));

    EXPECT_EQ(fromList.name, "level_up");
    EXPECT_EQ(JoinJson(fromList.parameters), R"("first":1,"second":"two")");
    EXPECT_EQ(JoinJson(fromRange.parameters), R"("second":"two","third":3.5)");
    // An event without parameters joins to an empty string, with no stray comma or braces.
    EXPECT_EQ(JoinJson(FirebaseEvent("none").parameters), "");
}

}  // namespace
