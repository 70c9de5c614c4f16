/*
 * Checks the XML form of flat JSON records, in which each field becomes an element whose type
 * attribute names a scalar type. Write and Read are tested as a pair for exact round trips, then
 * each is tested for what it refuses. Both answer with a result object, and Read's errors share
 * one prefix.
 */
#include "framework/Common/Persistence/FlatXml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

using Common::FlatXml;
using nlohmann::json;

namespace {

TEST(FlatXml, RecordsComeBackWithTheirTypes) {
    // The values sit at the edges of what the form must carry: the largest unsigned and the
    // smallest signed 64-bit integer, a carriage return that XML parsers normally fold into a line
    // feed, and control characters and non-UTF-8 bytes that XML text cannot hold. The string with
    // the nul has an explicit length, as a plain literal would end there.
    json record = {
        {"guid", "0c4d2c11-6f1e-4d7a-9a51-2b6c8f3e9d10"},
        {"credits", -12},
        {"big", std::numeric_limits<std::uint64_t>::max()},
        {"ticks", std::numeric_limits<std::int64_t>::min()},
        {"ratio", 0.1},
        {"flag", true},
        {"none", nullptr},
        {"markup", "a < b && c > d \"quoted\" 'single'"},
        {"lines", "one\r\ntwo\tthree\n"},
        {"unicode", "Größe 日本 🎯"},
        {"control", std::string("bell\x07 and nul\0 inside", 20)},
        {"binary", "\xff\xfe not UTF-8"},
        {"empty", ""},
    };
    std::string text = FlatXml::Write(record, "UserData").Value();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UserData>\n", 0), 0u);
    EXPECT_NE(text.find("<credits type=\"int\">-12</credits>"), std::string::npos);
    EXPECT_NE(text.find("<ratio type=\"double\">0.1</ratio>"), std::string::npos);
    json back = FlatXml::Read(text).Value();
    EXPECT_EQ(back, record);
    // The JSON library treats equal numbers of different kinds as equal, so the comparison above
    // would not notice a changed number type.
    EXPECT_TRUE(back["big"].is_number_unsigned());
    EXPECT_TRUE(back["ratio"].is_number_float());
}

TEST(FlatXml, OnlyFlatRecordsWithXmlNamesCanBeWritten) {
    EXPECT_FALSE(FlatXml::Write(json{{"nested", {{"a", 1}}}}, "r").Ok());
    EXPECT_FALSE(FlatXml::Write(json{{"list", {1, 2}}}, "r").Ok());
    // Keys become element names, which may neither contain a space nor start with a digit.
    EXPECT_FALSE(FlatXml::Write(json{{"a b", 1}}, "r").Ok());
    EXPECT_FALSE(FlatXml::Write(json{{"1st", 1}}, "r").Ok());
    // XML reserves names that begin with "xml" in any mix of case.
    EXPECT_FALSE(FlatXml::Write(json{{"a", 1}}, "xmlRoot").Ok());
    EXPECT_FALSE(FlatXml::Write(json::array({1}), "r").Ok());
}

TEST(FlatXml, AcceptsCommentsAndWhiteSpaceAroundTheElements) {
    const char* text =
        "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- saved by hand -->\n<r>\n <!-- c -->\n"
        "  <a type='int'>1</a><b type=\"string\">x &amp; y &#x263A; &#65;</b>\n<c type=\"null\" />\n</r>\n";
    // The character references decode to U+263A and to A (65), and the self-closing element still
    // yields a field, with a null value.
    EXPECT_EQ(FlatXml::Read(text).Value(), (json{{"a", 1}, {"b", "x & y \u263A A"}, {"c", nullptr}}));
}

TEST(FlatXml, RefusesAnythingThatCouldExpandOrNameATypeAndMalformedDocuments) {
    const char* refused[] = {
        // Entity declarations and their expansion ("billion laughs", external entities).
        "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r><x type=\"string\">&b;</x></r>",
        "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
        "<r><x type=\"string\">&xxe;</x></r>",
        "<r><x type=\"string\"><![CDATA[<x>]]></x></r>",
        "<r><?php echo 1; ?></r>",
        // Type names from outside are never instantiated: only the listed scalar types exist.
        "<r><x type=\"System.Diagnostics.Process\">calc</x></r>",
        "<r><x>no type</x></r>",
        "<r><x type=\"int\"><y type=\"int\">1</y></x></r>",
        "<r><x type=\"int\">1</x><x type=\"int\">2</x></r>",
        "<r><x type=\"int\" type=\"string\">1</x></r>",
        "<r><x type=\"int\">1.5</x></r>",
        "<r><x type=\"bool\">yes</x></r>",
        "<r><x type=\"double\">0,5</x></r>",
        "<r><x type=\"null\">0</x></r>",
        "<r><x type=\"base64\">!!!!</x></r>",
        "<r><x type=\"string\">&#0;</x></r>",
        "<r><x type=\"string\">a</y></r>",
        "<r><x type=\"string\">a</x>",
        "<r></r><r></r>",
        "",
        "just text",
    };
    // Each text must fail through the result, without an exception, and the message must begin
    // with what the reader expected at that point.
    for (const char* text : refused) {
        auto read = FlatXml::Read(text);
        EXPECT_FALSE(read.Ok()) << text;
        EXPECT_EQ(read.Error().rfind("XML: expected ", 0), 0u) << read.Error();
    }
}

}  // namespace
