/*
 * Checks loading of sprite atlases, both the shipped ones and small ones written in the test.
 * Loading validates the JSON and returns either an atlas or an error text; the image behind it is
 * read later, when its pixels are first requested. The tests therefore look for JSON problems in
 * the result and for image problems in the captured log. An image that cannot be used still yields
 * a buffer of the declared size, so drawing can go on.
 */
#include "engine/ui/SpriteAtlas.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::UI::SpriteAtlas;

std::filesystem::path ContentUi() {
    return std::filesystem::path(VARNEL_CONTENT_DIR) / "ui";
}

TEST(SpriteAtlasTest, TheGeneratedIconAtlasLoadsWithTheCoinAtIndexOne) {
    auto atlas = SpriteAtlas::Load(ContentUi() / "icons.json");
    ASSERT_TRUE(atlas) << atlas.Error();
    auto coin = atlas.Value()->FindSprite("coin");
    ASSERT_NE(coin, nullptr);
    // Texts write " <sprite index=1>" for the coin.
    EXPECT_EQ(atlas.Value()->IndexOf("coin"), 1);
    EXPECT_EQ(coin->rect.Size(), glm::vec2(64, 64));
    // The image is read only when pixels are asked for, and it has the declared size.
    const auto& texture = *atlas.Value()->Texture();
    // Placed before the first Pixels call, because that is when a missing or mismatched image
    // would be logged.
    Testing::LogCapture log;
    EXPECT_EQ(texture.Pixels().size(), static_cast<std::size_t>(texture.Width() * texture.Height() * 4));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    // The coin's centre is opaque gold.
    const auto& px = texture.Pixels();
    // Byte offset of the sprite's middle pixel: full rows above it, plus the column, times four
    // bytes for RGBA. With a sprite at (64, 0) in a texture 128 wide it would be (32 * 128 + 96) *
    // 4 = 16768.
    const auto centre =
        static_cast<std::size_t>(((coin->rect.y + 32) * texture.Width() + coin->rect.x + 32) * 4);
    EXPECT_GT(px[centre + 0], 200);
    EXPECT_GT(px[centre + 3], 250);

    auto panels = SpriteAtlas::Load(ContentUi() / "panels.json");
    ASSERT_TRUE(panels) << panels.Error();
    ASSERT_NE(panels.Value()->FindSprite("panel"), nullptr);
    EXPECT_TRUE(panels.Value()->FindSprite("panel")->HasBorder());
}

TEST(SpriteAtlasTest, MalformedAtlasesNameTheFileAndTheMember) {
    struct Case {
        const char* name;
        const char* json;
        // The expected text ends with a colon, so "sprite:" cannot be satisfied by a message about
        // "sprites".
        const char* member;
    };
    // Each entry breaks one rule. The rectangle starting at 4 with a size of 8 ends at 12 in an
    // image of 8; the borders of 3 and 3 need 6 in a sprite 4 wide; and a repeated name is blamed
    // on the second sprite. Unknown members are errors too, so a typo is not silently ignored.
    const Case cases[] = {
        {"no image", R"({"width": 8, "height": 8, "sprites": []})", "image:"},
        {"image outside the folder", R"({"image": "../x.png", "width": 8, "height": 8, "sprites": []})",
         "image:"},
        {"absolute image", R"({"image": "/etc/x.png", "width": 8, "height": 8, "sprites": []})", "image:"},
        {"no size", R"({"image": "a.png", "width": 0, "height": 8, "sprites": []})", "width:"},
        {"rect outside",
         R"({"image": "a.png", "width": 8, "height": 8, "sprites": [{"name": "a", "rect": [4, 4, 8, 8]}]})",
         "sprites[0].rect:"},
        {"repeated name",
         R"({"image": "a.png", "width": 8, "height": 8, "sprites": [{"name": "a", "rect": [0, 0, 2, 2]},
            {"name": "a", "rect": [2, 2, 2, 2]}]})",
         "sprites[1].name:"},
        {"border too wide",
         R"({"image": "a.png", "width": 8, "height": 8,
             "sprites": [{"name": "a", "rect": [0, 0, 4, 4], "border": [3, 0, 3, 0]}]})",
         "sprites[0].border:"},
        {"bad pivot",
         R"({"image": "a.png", "width": 8, "height": 8,
             "sprites": [{"name": "a", "rect": [0, 0, 4, 4], "pivot": [1]}]})",
         "sprites[0].pivot:"},
        {"misspelt member", R"({"image": "a.png", "width": 8, "height": 8, "sprite": []})", "sprite:"},
        {"misspelt sprite member",
         R"({"image": "a.png", "width": 8, "height": 8, "sprites": [{"name": "a", "rekt": [0, 0, 2, 2]}]})",
         "sprites[0].rekt:"},
        {"image larger than the maximum",
         R"({"image": "a.png", "width": 16384, "height": 16384, "sprites": []})", "width:"},
    };
    for (const auto& c : cases) {
        // Adds the case name to each failure inside the loop, where the line number alone would
        // not tell the cases apart.
        SCOPED_TRACE(c.name);
        auto result = SpriteAtlas::FromJson(nlohmann::json::parse(c.json), "/tmp", "atlas.json");
        // Fatal, because the error text read below exists only for a failed result.
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find("atlas.json"), std::string::npos) << result.Error();
        EXPECT_NE(result.Error().find(c.member), std::string::npos) << result.Error();
    }
}

TEST(SpriteAtlasTest, AMissingImageIsReportedOnceAndDrawnAsAPlaceholder) {
    auto atlas =
        SpriteAtlas::FromJson(nlohmann::json::parse(R"({"image": "missing.png", "width": 2, "height": 2,
                                  "sprites": [{"name": "a", "rect": [0, 0, 2, 2]}]})"),
                              "/nonexistent", "atlas.json");
    ASSERT_TRUE(atlas) << atlas.Error();
    Testing::LogCapture log;
    const auto& pixels = atlas.Value()->Texture()->Pixels();
    // A second request, to show that the failure is remembered and not logged again.
    atlas.Value()->Texture()->Pixels();
    // The placeholder has the declared size: 2 * 2 pixels of 4 bytes.
    EXPECT_EQ(pixels.size(), 16u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    // An index past the end and an unknown name both give null, not an error.
    EXPECT_EQ(atlas.Value()->SpriteAt(5), nullptr);
    EXPECT_EQ(atlas.Value()->FindSprite("b"), nullptr);
}

// The signature and header chunk of a PNG of the given size, and no pixel data: enough for a
// reader of headers, never a decodable image.
void WritePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // PNG stores its integers with the highest byte first; 16384 becomes 00 00 40 00.
    const auto be32 = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    };
    // The length of the chunk's data: two sizes of 4 bytes each and 5 single bytes. It does not
    // include the type or the CRC.
    be32(13);
    bytes += "IHDR";
    be32(width);
    be32(height);
    // The length is given explicitly, since the string would otherwise end at the first zero byte.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    be32(0);                                          // CRC (not checked by the header reader)
    // Binary mode keeps the newline bytes of the signature as they are, and the temporary stream
    // closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SpriteAtlasTest, AnImageLargerThanTheMaximumIsRefusedFromItsHeader) {
    const auto directory = std::filesystem::path(::testing::TempDir()) / "sprite_atlas_huge";
    std::filesystem::create_directories(directory);
    // Decoded as RGBA this would take 16384 * 16384 * 4 bytes, or 1 GiB, which is why the size has
    // to be judged from the header.
    WritePngHeader(directory / "huge.png", 16384, 16384);
    WritePngHeader(directory / "other.png", 64, 32);
    // Both textures declare 4 x 4, so each must return 4 * 4 * 4 = 64 bytes, whatever the file
    // says.
    Engine::UI::UiTexture huge("huge", directory / "huge.png", 4, 4);
    Engine::UI::UiTexture other("other", directory / "other.png", 4, 4);
    Testing::LogCapture log;

    EXPECT_EQ(huge.Pixels().size(), 64u);
    EXPECT_TRUE(log.ContainsSubstring("is 16384 x 16384, larger than 4096 pixels a side"));
    EXPECT_EQ(other.Pixels().size(), 64u);
    EXPECT_TRUE(log.ContainsSubstring("is 64 x 32, expected 4 x 4"));
    // One error for each texture: a size over the maximum and a size that merely differs are
    // reported with different messages.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
}

}  // namespace
