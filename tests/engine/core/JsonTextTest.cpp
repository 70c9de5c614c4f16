/*
 * Feeds text and binary documents to the two JSON parsers and checks that both refuse excessive
 * nesting with the same error, report malformed input as a failed result, and give back good
 * documents unchanged.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every bracket is closed, so the text is well formed at any depth and only the depth limit can
// refuse it.
std::string NestedJson(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Arrays of one element each, the innermost empty.
std::vector<std::uint8_t> NestedCbor(int depth) {
    std::vector<std::uint8_t> bytes(depth, 0x81);
    bytes.push_back(0x80);
    return bytes;
}

TEST(JsonText, DocumentsNestedBeyondTheLimitAreRefusedWithoutExhaustingTheStack) {
    struct Case {
        int depth;
        bool accepted;
    };
    // The first two cases sit on either side of the limit and catch an off-by-one. The last is
    // deep enough to strain a parser that recurses once per level before checking.
    for (Case c :
         {Case{Engine::MaxJsonDepth, true}, Case{Engine::MaxJsonDepth + 1, false}, Case{100'000, false}}) {
        auto text = Engine::ParseJson(NestedJson(c.depth));
        // NestedCbor adds the innermost array as one more level.
        auto binary = Engine::ParseCbor(NestedCbor(c.depth - 1));
        EXPECT_EQ(text.Ok(), c.accepted) << c.depth;
        EXPECT_EQ(binary.Ok(), c.accepted) << c.depth;
        if (!c.accepted) {
            EXPECT_EQ(text.Error(), "nested deeper than 64 levels");
            EXPECT_EQ(binary.Error(), "nested deeper than 64 levels");
        }
    }
}

TEST(JsonText, ObjectsCountTowardsTheDepthToo) {
    std::string deep;
    for (int i = 0; i < 100'000; ++i)
        deep += "{\"a\":";
    // The innermost value and all closing braces are present, so depth is the only reason to fail.
    deep += "1" + std::string(100'000, '}');
    EXPECT_FALSE(Engine::ParseJson(deep).Ok());

    // The fuzzer's record: a map whose first value opens arrays without end.
    std::vector<std::uint8_t> record{0xa8, 0x67, 'c', 'r', 'c', 'G', 'u', 'i', 'd'};
    // The input stops with its arrays still open, so the error checked below requires the depth
    // check to act before the parser meets the end of the data.
    record.insert(record.end(), 100'000, 0x84);
    auto binary = Engine::ParseCbor(record);
    EXPECT_FALSE(binary.Ok());
    EXPECT_EQ(binary.Error(), "nested deeper than 64 levels");
}

TEST(JsonText, SyntaxErrorsKeepTheParsersMessageAndGoodDocumentsRoundTrip) {
    // The text has 10 characters, so the missing rest is reported at column 11, just past the end.
    auto bad = Engine::ParseJson(R"({"keys": [)");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("parse error at line 1, column 11"), std::string::npos) << bad.Error();

    const nlohmann::json document = {
        {"name", "a"}, {"list", {1, 2.5, true, nullptr}}, {"nested", {{"x", {1}}}}};
    EXPECT_EQ(Engine::ParseJson(document.dump()).Value(), document);
    EXPECT_EQ(Engine::ParseCbor(nlohmann::json::to_cbor(document)).Value(), document);

    auto truncated = nlohmann::json::to_cbor(document);
    // Without its last byte the final item is incomplete. Both this and empty input must come back
    // as errors.
    truncated.pop_back();
    EXPECT_FALSE(Engine::ParseCbor(truncated).Ok());
    EXPECT_FALSE(Engine::ParseCbor({}).Ok());
}

}  // namespace
