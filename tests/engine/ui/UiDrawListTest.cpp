/*
 * Checks which graphics the UI draws, in what order and colour, and how they reach the renderer's
 * quad batch. UiDrawList::Build walks the scene and yields the visible graphics plus merged
 * commands with vertices in screen pixels. UiRenderer turns the same scene into quads and texture
 * uploads on a batch, which a recording double captures here. Elements are made through the
 * fixture, whose canvas unit equals one pixel unless a test changes the resolution.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

#include <vector>

namespace {

using namespace Engine::UI;
using Testing::UiFixture;

// Records what the UI hands to the backend's 2-D batch.
class RecordingQuads final : public Engine::IQuadBatch {
public:
    struct Texture {
        int width, height;
        Engine::TextureFormat format;
    };
    // The handle is the count after adding, so the first texture gets id 1 and id 0 stays free to
    // mean the batch's own texture.
    Engine::TextureHandle CreateTexture(int width, int height, Engine::TextureFormat format,
                                        const std::uint8_t*, Engine::TextureFilter) override {
        textures.push_back({width, height, format});
        return {static_cast<std::uint32_t>(textures.size())};
    }
    void UpdateTexture(Engine::TextureHandle, int, int, int, int, const std::uint8_t*) override { ++updates; }
    void DestroyTexture(Engine::TextureHandle) override { ++destroyed; }
    void SetScissor(std::optional<Engine::PixelRect>) override {}
    void Draw(const Engine::SpriteQuad&) override { ++sprites; }
    void DrawQuad(const Engine::QuadVertex (&corners)[4], Engine::TextureHandle texture) override {
        // The corners are copied, since the array belongs to the caller. Each call adds one entry
        // to both lists, so quads[i] was drawn with quadTextures[i].
        quads.push_back({corners[0], corners[1], corners[2], corners[3]});
        quadTextures.push_back(texture);
    }

    std::vector<Texture> textures;
    std::vector<std::vector<Engine::QuadVertex>> quads;
    std::vector<Engine::TextureHandle> quadTextures;
    int updates = 0;
    int destroyed = 0;
    int sprites = 0;
};

class UiDrawListTest : public UiFixture {};

TEST_F(UiDrawListTest, DrawsVisibleGraphicsInHierarchyOrderInScreenPixels) {
    Engine::Screen::SetResolution(540, 960);
    auto& back = ImageElement("Back", {0, 0}, {200, 200});
    auto& front = ImageElement("Front", {100, 100}, {200, 200});
    // Three separate reasons to be left out: an inactive object, a culled graphic and a disabled
    // component.
    ImageElement("Hidden", {0, 0}, {10, 10}).SetActive(false);
    ImageElement("Culled", {0, 0}, {10, 10}).GetComponent<Image>()->SetCulled(true);
    ImageElement("Disabled", {0, 0}, {10, 10}).GetComponent<Image>()->SetEnabled(false);

    UiDrawList list;
    list.Build();
    ASSERT_EQ(list.Graphics().size(), 2u);
    EXPECT_EQ(list.Graphics()[0], back.GetComponent<Image>());
    EXPECT_EQ(list.Graphics()[1], front.GetComponent<Image>());
    // Both sample the white texture: one merged command, two quads, in pixels (half a unit each).
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.TriangleCount(), 4u);
    // Each quad has four vertices, so vertex 4 is the first corner of "Front". Its canvas position
    // (100, 100) becomes (50, 50) at half scale.
    EXPECT_EQ(list.Commands()[0].vertices[4].position, glm::vec2(50, 50));

    canvas->SetEnabled(false);
    // Building again replaces the earlier result, so a list can be reused from frame to frame.
    list.Build();
    EXPECT_TRUE(list.Commands().empty());
}

TEST_F(UiDrawListTest, CapturesLeaveOutUncapturedElements) {
    auto& kept = ImageElement("Kept", {0, 0}, {10, 10});
    auto& overlay = Element("Debug overlay", {0, 0}, {100, 100});
    // The tag sits on the parent alone. "Badge" carries none and is still skipped, so the tag
    // covers the elements below it.
    overlay.SetTag(UiDrawList::UncapturedTag);
    ImageElement("Badge", {0, 0}, {10, 10}, &overlay);

    UiDrawList list;
    list.Build();
    // "Debug overlay" has no graphic of its own, so the two counted are "Kept" and "Badge".
    EXPECT_EQ(list.Graphics().size(), 2u);
    list.Build({.skipUncaptured = true});
    ASSERT_EQ(list.Graphics().size(), 1u);
    EXPECT_EQ(list.Graphics()[0], kept.GetComponent<Image>());
}

TEST_F(UiDrawListTest, GroupAlphaAndTintMultiplyTheColour) {
    auto& panel = Element("Panel", {0, 0}, {100, 100});
    auto& image = *ImageElement("Image", {0, 0}, {10, 10}, &panel).GetComponent<Image>();
    image.SetColor({1, 0.5f, 1, 0.8f});
    image.SetTint({0.5f, 1, 1, 1});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    UiDrawList list;
    list.Build();
    ASSERT_FALSE(list.Commands().empty());
    // Colour, tint and group alpha are multiplied channel by channel: red 1 x 0.5 = 0.5, green 0.5
    // x 1 = 0.5, alpha 0.8 x 1 x 0.5 = 0.4.
    const Engine::Color c = list.Commands()[0].vertices[0].color;
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
}

TEST_F(UiDrawListTest, ATextsShadowIsDrawnUnderItInTheSameCommandAndFadesWithIt) {
    auto& label = Element("Label", {0, 500}, {600, 100}).AddComponent<Text>();
    label.SetText("Hi");
    label.SetColor({1, 0.8f, 0.2f, 0.5f});
    UiDrawList plain;
    plain.Build();
    ASSERT_EQ(plain.Commands().size(), 1u);
    // This refers to vertices owned by `plain`, which must not be rebuilt while they are compared.
    // The shadowed version therefore goes into a second list.
    const auto& glyphs = plain.Commands()[0].vertices;
    ASSERT_FALSE(glyphs.empty());

    label.SetShadow({0, 0, 0.2f, 0.8f}, {0, -6}, 3);
    UiDrawList shadowed;
    shadowed.Build();
    ASSERT_EQ(shadowed.Commands().size(), 1u);
    const auto& all = shadowed.Commands()[0].vertices;
    // Four copies around the drop, then the glyphs themselves, unchanged and last (on top).
    ASSERT_EQ(all.size(), glyphs.size() * 5);
    const std::size_t first = glyphs.size() * 4;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        EXPECT_EQ(all[first + k].position, glyphs[k].position);
        EXPECT_FLOAT_EQ(all[first + k].color.r, glyphs[k].color.r);
    }
    // The lower-left copy sits (-3, -9) from its glyph (screen pixels, y up here), dark, at the text's alpha.
    EXPECT_EQ(all[0].position, glyphs[0].position + glm::vec2(-3, -9));
    EXPECT_FLOAT_EQ(all[0].color.r, 0.0f);
    // The shadow's own alpha 0.8 is multiplied by the text's 0.5, giving 0.4, so the shadow fades
    // with the text.
    EXPECT_FLOAT_EQ(all[0].color.a, 0.8f * 0.5f);
}

TEST_F(UiDrawListTest, TheRendererUploadsEachTextureOnceAndDrawsCounterClockwiseQuads) {
    ImageElement("Box", {10, 20}, {30, 40});
    auto& label = Element("Label", {0, 500}, {600, 100}).AddComponent<Text>();
    label.SetText("Hi");
    RecordingQuads quads;
    // ReleaseTextures takes no batch, so the renderer has to remember the one it drew to.
    // Declaring the batch first lets it outlive the renderer.
    UiRenderer renderer;
    renderer.Draw(quads);
    // One quad for the box and one for each letter of "Hi". The second Draw brings the total to
    // six without another upload.
    ASSERT_EQ(quads.quads.size(), 3u);
    renderer.Draw(quads);
    // The white box uses the batch's own texture; the glyph atlas is uploaded once, as coverage.
    ASSERT_EQ(quads.textures.size(), 1u);
    EXPECT_EQ(quads.textures[0].format, Engine::TextureFormat::Alpha8);
    EXPECT_EQ(quads.quads.size(), 6u);
    EXPECT_EQ(quads.quadTextures[0].id, 0u);
    const auto& box = quads.quads[0];
    // Corners run from the lower left around to the upper left, with 10 + 30 = 40 and 20 + 40 = 60
    // as the far edges.
    EXPECT_EQ(box[0].position, glm::vec2(10, 20));
    EXPECT_EQ(box[1].position, glm::vec2(40, 20));
    EXPECT_EQ(box[2].position, glm::vec2(40, 60));
    EXPECT_EQ(box[3].position, glm::vec2(10, 60));
    renderer.ReleaseTextures();
    EXPECT_EQ(quads.destroyed, 1);
}

// The batch accepts only four-cornered quads, so a triangle of the radial fill is passed with one
// corner repeated.
TEST_F(UiDrawListTest, RadialFillsBecomeQuadsWithADoubledCorner) {
    auto& image = *ImageElement("Timer", {0, 0}, {100, 100}).GetComponent<Image>();
    image.SetImageType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillAmount(0.3f);
    RecordingQuads quads;
    UiRenderer renderer;
    renderer.Draw(quads);
    ASSERT_FALSE(quads.quads.empty());
    for (const auto& quad : quads.quads) {
        // The shoelace sum is twice the signed area and is positive for counter-clockwise corners
        // with y up. A repeated corner adds nothing: (0,0), (10,0), (0,10), (0,10) gives 100,
        // twice the triangle's 50. Zero is accepted for a sliver without area.
        float area = 0.0f;
        for (int i = 0; i < 4; ++i)
            area += quad[i].position.x * quad[(i + 1) % 4].position.y -
                    quad[(i + 1) % 4].position.x * quad[i].position.y;
        EXPECT_GE(area, 0.0f);
    }
}

}  // namespace
