#include "framework/Common/Persistence/Base64.h"

#include <gtest/gtest.h>

#include <string>

using Common::Base64;

namespace {

struct Vector {
    std::string text;
    std::string base64;
};

TEST(Base64, EncodesTheRfc4648VectorsAndDecodesThemBack) {
    const Vector vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        // Bytes that use the last two letters of the alphabet.
        {"\xfb\xff", "+/8="},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(Base64::EncodeTo64(v.text), v.base64) << v.text;
        EXPECT_EQ(Base64::DecodeBytes(v.base64).Value(), v.text) << v.base64;
    }
}

TEST(Base64, NonAsciiTextTravelsAsUtf8AndComesBackIdentical) {
    const std::string texts[] = {"Größe", "Ça marche, n'est-ce pas ?", "日本語のテキスト", "Tap 🎯 to aim",
                                 std::string(1000, 'x') + "€"};
    for (const auto& text : texts) {
        std::string encoded = Base64::EncodeTo64(text);
        EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(Base64::DecodeFrom64(encoded).Value(), text);
    }
    EXPECT_EQ(Base64::EncodeTo64("é"), "w6k=");  // the UTF-8 bytes C3 A9, not Latin-1
}

TEST(Base64, InvalidTextIsRefusedWithTheReason) {
    const char* invalid[] = {
        "Zg=",         // length not a multiple of four
        "Zm9v!A==",    // character outside the alphabet
        "Zm=v",        // padding inside a group
        "Zg==Zg==",    // padding before the end
        "Z===",        // too much padding
        "Zh==",        // stray bits before the padding
        "Zm9=",        // stray bits before the padding
        " Zg=",        // white space is not part of the alphabet
        "Zm9v\nYmFy",  // nor are line breaks
        "Zm9v-_==",    // the URL-safe alphabet is another encoding
    };
    for (const char* text : invalid) {
        auto decoded = Base64::DecodeFrom64(text);
        EXPECT_FALSE(decoded.Ok()) << text;
        EXPECT_EQ(decoded.Error().rfind("Base64: ", 0), 0u) << decoded.Error();
        EXPECT_FALSE(Base64::DecodeBytes(text).Ok()) << text;
    }
}

TEST(Base64, DecodedBytesThatAreNotUtf8BecomeReplacementCharacters) {
    EXPECT_EQ(Base64::DecodeFrom64("/w==").Value(), "\xEF\xBF\xBD");   // FF
    EXPECT_EQ(Base64::DecodeFrom64("YcOo").Value(), "a\xC3\xA8");      // well-formed, kept
    EXPECT_EQ(Base64::DecodeFrom64("YcM=").Value(), "a\xEF\xBF\xBD");  // truncated sequence
    EXPECT_EQ(Base64::DecodeBytes("/w==").Value(), "\xFF");            // raw bytes stay raw
}

}  // namespace
