/*
 * Draws a small UI screen through the GL backend at three 9:16 sizes and compares the picture, and
 * then the pointer input, with rectangles worked out by hand. The fixture builds the scene for
 * each test; RenderScreen turns it into one draw list, replays that list through a shifting quad
 * batch for each window-sized tile and joins the read-backs into one image. The tests find the
 * title, the coin and the button in that image by colour, so the three colours must stay distinct.
 * Layout, pixel bounds and pointer positions count from the bottom-left, while image rows count
 * from the top.
 */
#include "GlTestContext.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using Engine::UI::RectTransform;

std::filesystem::path ContentUi() {
    return std::filesystem::path(VARNEL_CONTENT_DIR) / "ui";
}

// Forwards to the backend's batch with every position moved by -origin. The test window is
// 540 × 960, so a larger screen is drawn as window-sized tiles of one frame and put together:
// layout and rasterisation are those of the full screen, only the read-back is in pieces.
class TileQuadBatch final : public Engine::IQuadBatch {
public:
    explicit TileQuadBatch(Engine::IQuadBatch& target) : _target(target) {}

    // Must be set before the list is drawn for a tile, because the shift is applied as each call
    // passes through and quads already forwarded keep the old one.
    void SetOrigin(glm::vec2 origin) { _origin = origin; }

    // Textures have no place on the screen, so the three texture calls pass through unshifted and
    // their handles are the target's own.
    Engine::TextureHandle CreateTexture(int width, int height, Engine::TextureFormat format,
                                        const std::uint8_t* pixels, Engine::TextureFilter filter) override {
        return _target.CreateTexture(width, height, format, pixels, filter);
    }
    void UpdateTexture(Engine::TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override {
        _target.UpdateTexture(texture, x, y, width, height, pixels);
    }
    void DestroyTexture(Engine::TextureHandle texture) override { _target.DestroyTexture(texture); }
    // The clip rectangle has to move with the quads, or clipped content would be cut at the wrong
    // place in every tile but the first. The rectangle is in whole pixels; the casts lose nothing
    // because tile origins are multiples of the window size. An empty optional goes on unchanged.
    void SetScissor(std::optional<Engine::PixelRect> rect) override {
        if (rect) {
            rect->x -= static_cast<int>(_origin.x);
            rect->y -= static_cast<int>(_origin.y);
        }
        _target.SetScissor(rect);
    }
    void Draw(const Engine::SpriteQuad& quad) override {
        // The quad arrives as a const reference and the same list is drawn again for the next
        // tile, so the shift is made on a copy. Moving both corners by the same amount keeps the
        // size.
        Engine::SpriteQuad moved = quad;
        moved.min -= _origin;
        moved.max -= _origin;
        _target.Draw(moved);
    }
    void DrawQuad(const Engine::QuadVertex (&corners)[4], Engine::TextureHandle texture) override {
        Engine::QuadVertex moved[4] = {corners[0], corners[1], corners[2], corners[3]};
        for (auto& corner : moved)
            corner.position -= _origin;
        _target.DrawQuad(moved, texture);
    }

private:
    Engine::IQuadBatch& _target;
    glm::vec2 _origin{0.0f};
};

// Pixels of a picture that pass a colour test: how many, and their bounds in screen pixels
// (origin bottom-left, like the layout).
struct PixelBounds {
    // A count of 0 goes with a maximum of -1, so an empty result has no valid extent; check the
    // count before using the bounds.
    int count = 0;
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
};

PixelBounds FindPixels(const Engine::Image& image, const std::function<bool(const Testing::Rgb&)>& test) {
    // The minima start past the last pixel and the maxima before the first, so the first match
    // sets all four.
    PixelBounds bounds{0, image.width, image.height, -1, -1};
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.At(x, row);
            if (!test({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f}))
                continue;
            // Turns a top-down row into a bottom-up y: in an image 960 high, row 0 becomes 959 and
            // row 959 becomes 0.
            const int y = image.height - 1 - row;
            ++bounds.count;
            bounds.minX = std::min(bounds.minX, x);
            bounds.maxX = std::max(bounds.maxX, x);
            bounds.minY = std::min(bounds.minY, y);
            bounds.maxY = std::max(bounds.maxY, y);
        }
    }
    return bounds;
}

// The limits are high enough that a glyph edge blended half with the backdrop, about (0.55, 0.58,
// 0.65), does not count as white.
bool IsWhite(const Testing::Rgb& c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
// The red-minus-blue limit keeps out white and its blends with the backdrop, where red is never
// more than blue. Gold needs red above 0.6 and green needs it below 0.45, so no pixel passes both
// tests.
bool IsGold(const Testing::Rgb& c) {
    return c.r > 0.6f && c.g > 0.35f && c.b < 0.45f && c.r - c.b > 0.35f;
}
// ButtonGreen passes with room to spare: green exceeds red by 0.55 where 0.2 is needed. The
// backdrop fails, since its green is only 0.15.
bool IsGreen(const Testing::Rgb& c) {
    return c.g > 0.45f && c.r < 0.45f && c.b < 0.55f && c.g - c.r > 0.2f;
}

const Engine::Color Backdrop{0.1f, 0.15f, 0.3f, 1.0f};
const Engine::Color ButtonGreen{0.2f, 0.75f, 0.3f, 1.0f};

// A tolerance of 0.04 is about ten steps of an 8-bit channel, which absorbs rounding but not a
// visible blend with another element.
bool IsBackdrop(const Testing::Rgb& c) {
    return std::abs(c.r - Backdrop.r) < 0.04f && std::abs(c.g - Backdrop.g) < 0.04f &&
           std::abs(c.b - Backdrop.b) < 0.04f;
}

// Where the elements lie on the 1080 × 1920 reference canvas (units, origin bottom-left).
const Engine::Rect TitleRect{140, 1520, 800, 200};  // anchored to the top centre
// The centre is at (540, 960 + 100), and half of 400 taken off each way gives (340, 860). Keep
// these rectangles in step with the Place calls in BuildScreen.
const Engine::Rect CoinRect{340, 860, 400, 400};    // centred, 100 units up
// The right edge is 1080 - 80 = 1000, so the left one is 1000 - 480 = 520.
const Engine::Rect ButtonRect{520, 160, 480, 180};  // anchored to the bottom-right corner

struct ScreenCase {
    const char* name;
    int width;
    int height;
    float matchWidthOrHeight;
};

// googletest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& screenCase, std::ostream* out) {
    *out << screenCase.name;
}

class UiCanvasScreenshotTest : public Testing::GlSceneTest, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        Testing::GlSceneTest::SetUp();
        // The base fixture can leave the backend null, and everything below needs it.
        if (backend == nullptr)
            return;
        // The resolution is set before the canvas is built, so that layout is worked out for this
        // case and not for the previous one.
        Engine::Screen::SetResolution(GetParam().width, GetParam().height);
        tiles = std::make_unique<TileQuadBatch>(backend->Quads());
        events = std::make_unique<Engine::UI::EventSystem>();
        BuildScreen();
    }

    void TearDown() override {
        // The renderer's textures are given back before the base fixture is torn down, while the
        // backend that made them is still there.
        renderer.ReleaseTextures();
        events.reset();
        Testing::GlSceneTest::TearDown();
    }

    // A backdrop, a title, a coin icon filled halfway from the left and a sliced button, laid out
    // on a 1080 × 1920 reference canvas with anchors that pin them to different screen edges.
    void BuildScreen() {
        Engine::GameObject& canvas =
            Engine::UI::CreateCanvas(scene, "Canvas", {1080.0f, 1920.0f}, GetParam().matchWidthOrHeight);

        // Created first, so the siblings added after it are drawn on top.
        Engine::UI::CreateUiElement(canvas, "Backdrop", {}, true)
            .AddComponent<Engine::UI::Image>()
            .SetColor(Backdrop);

        // Anchor and pivot are both the top centre, so the top edge lies at 1920 - 200 = 1720 and
        // the bottom at 1520.
        auto& title = Place(canvas, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -200}, {800, 200})
                          .AddComponent<Engine::UI::Text>();
        title.SetText("VARNEL");
        title.SetFontSize(150);
        title.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
        title.SetColor(Engine::Color::White());

        auto icons = Engine::UI::SpriteAtlas::Load(ContentUi() / "icons.json");
        // A fatal assertion returns from BuildScreen only, but a fatal failure during SetUp also
        // keeps googletest from running the test body, so no test sees a half-built screen.
        ASSERT_TRUE(icons.Ok()) << icons.Error();
        auto coinSprite = icons.Value()->SpriteAt(1);
        ASSERT_NE(coinSprite, nullptr);
        // Guards the index used above: if the atlas order changed, the colour checks would fail
        // for a reason much harder to read.
        ASSERT_EQ(coinSprite->name, "coin");
        auto& coin = Place(canvas, "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 400})
                         .AddComponent<Engine::UI::Image>();
        coin.SetSprite(coinSprite);
        coin.SetImageType(Engine::UI::Image::Type::Filled);
        coin.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
        coin.SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginHorizontal::Left));
        // Half of 400 units from the left edge at 340 leaves the coin visible from 340 to 540.
        coin.SetFillAmount(0.5f);

        auto panels = Engine::UI::SpriteAtlas::Load(ContentUi() / "panels.json");
        ASSERT_TRUE(panels.Ok()) << panels.Error();
        Engine::GameObject& buttonObject =
            Place(canvas, "Button", {1.0f, 0.0f}, {1.0f, 0.0f}, {-80, 160}, {480, 180});
        auto& buttonImage = buttonObject.AddComponent<Engine::UI::Image>();
        buttonImage.SetSprite(panels.Value()->FindSprite("button"));
        buttonImage.SetImageType(Engine::UI::Image::Type::Sliced);
        buttonImage.SetColor(ButtonGreen);
        // Kept so that the press test can ask for the button's state; it points into the scene and
        // is not owned here.
        button = &buttonObject.AddComponent<Engine::UI::Button>();
    }

    // Both anchors are the same point, so the size stays fixed and the position is the offset of
    // the pivot from that point. For the button the anchor is (1080, 0) and the pivot lands on
    // (1000, 160), its bottom-right corner.
    Engine::GameObject& Place(Engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                              glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        Engine::GameObject& object = Engine::UI::CreateUiElement(parent, name, size);
        auto* rect = object.GetComponent<RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        return object;
    }

    // The whole screen, drawn tile by tile through the window-sized back buffer.
    Engine::Image RenderScreen() {
        const int width = GetParam().width;
        const int height = GetParam().height;
        Engine::UI::UiDrawList list;
        // Built once, before the loops, so that all tiles show the same frame and meet without
        // seams.
        list.Build();
        Engine::Image screen;
        screen.Resize(width, height);
        // A 720 × 1280 screen needs four tiles, with origins at x 0 and 540 and y 0 and 960; the
        // upper and right ones reach past the screen and are trimmed below.
        for (int tileY = 0; tileY < height; tileY += Height) {
            for (int tileX = 0; tileX < width; tileX += Width) {
                tiles->SetOrigin({static_cast<float>(tileX), static_cast<float>(tileY)});
                backend->BeginFrame({Width, Height});
                renderer.Draw(*tiles, list);
                backend->EndFrame();
                Engine::Image tile;
                // A fatal assertion cannot be used in a function that returns a value, so a failed
                // read is recorded here and a tile of the wrong size ends the function with the
                // picture as far as it got.
                EXPECT_TRUE(backend->ReadPixels(tile));
                if (tile.width != Width || tile.height != Height)
                    return screen;
                // Tile rows run from the top of the tile; screen rows from the top of the screen.
                for (int row = 0; row < Height; ++row) {
                    const int y = tileY + (Height - 1 - row);  // bottom-left based
                    if (y >= height)
                        continue;
                    // For the tile at y 960 of a 1280-high screen, row 640 gives y 1279 and so
                    // screen row 0; rows 0 to 639 lie above the screen and are skipped.
                    const int screenRow = height - 1 - y;
                    // The right-hand tile of a 720-wide screen gives 720 - 540 = 180 columns;
                    // copying the full width would run into the next row.
                    const int columns = std::min(Width, width - tileX);
                    std::copy_n(
                        tile.rgba.begin() + static_cast<std::ptrdiff_t>(row) * Width * 4, columns * 4,
                        screen.rgba.begin() + (static_cast<std::ptrdiff_t>(screenRow) * width + tileX) * 4);
                }
            }
        }
        return screen;
    }

    // A reference rectangle in screen pixels: the scaler maps 1080 × 1920 onto every 9:16 screen
    // by the same factor, whichever side it matches.
    Engine::Rect OnScreen(const Engine::Rect& reference) const {
        // The factor is 0.5, 1 or 2/3 for the three cases. It is taken from the width and used for
        // the height too, which holds for 9:16 screens only.
        const float s = static_cast<float>(GetParam().width) / 1080.0f;
        return {reference.x * s, reference.y * s, reference.width * s, reference.height * s};
    }
    glm::vec2 OnScreen(glm::vec2 reference) const {
        return reference * (static_cast<float>(GetParam().width) / 1080.0f);
    }

    std::unique_ptr<TileQuadBatch> tiles;
    Engine::UI::UiRenderer renderer;
    std::unique_ptr<Engine::UI::EventSystem> events;
    Engine::UI::Button* button = nullptr;
};

// Bounds that lie within `rect` (pixels, a little slack for filtered edges).
void ExpectInside(const PixelBounds& bounds, const Engine::Rect& rect, float slack, const char* what) {
    // Without this, empty bounds would give confusing edge failures. It leaves this helper only;
    // the calling test goes on with its own checks.
    ASSERT_GT(bounds.count, 0) << what << ": nothing drawn";
    EXPECT_GE(bounds.minX, rect.x - slack) << what;
    EXPECT_GE(bounds.minY, rect.y - slack) << what;
    EXPECT_LE(bounds.maxX, rect.XMax() + slack) << what;
    EXPECT_LE(bounds.maxY, rect.YMax() + slack) << what;
}

TEST_P(UiCanvasScreenshotTest, ElementsDrawWhereTheirAnchorsPutThem) {
    const ScreenCase& screenCase = GetParam();
    // OnScreen relies on this ratio, so a case of another shape stops here instead of failing on
    // every rectangle.
    ASSERT_FLOAT_EQ(screenCase.width / 1080.0f, screenCase.height / 1920.0f) << "a 9:16 screen";
    const Engine::Image image = RenderScreen();
    Testing::SaveScreenshot(image, std::string("ui_canvas_") + screenCase.name);
    const float s = screenCase.width / 1080.0f;

    // The title: white glyphs only inside its rectangle, spread over a good part of it.
    const Engine::Rect title = OnScreen(TitleRect);
    const PixelBounds text = FindPixels(image, IsWhite);
    ExpectInside(text, title, 2.0f, "title");
    // Being inside the rectangle is not enough, since one stray pixel would pass; at 540 wide the
    // text must span more than 200 pixels.
    EXPECT_GT(text.maxX - text.minX, title.width * 0.5f) << "six capitals at 150 units";
    EXPECT_GT(text.maxY - text.minY, 150.0f * s * 0.5f);
    EXPECT_NEAR((text.minX + text.maxX) * 0.5f, title.Center().x, 6.0f * s) << "centred";

    // The coin: its left half only, cut at the rectangle's middle.
    const Engine::Rect coinRect = OnScreen(CoinRect);
    const PixelBounds coin = FindPixels(image, IsGold);
    // The allowed area is the left half, so gold drawn right of the middle fails, apart from the
    // slack of two pixels.
    ExpectInside(coin, {coinRect.x, coinRect.y, coinRect.width * 0.5f, coinRect.height}, 2.0f, "coin");
    EXPECT_GE(coin.maxX, coinRect.Center().x - 3.0f) << "filled up to the middle";
    EXPECT_LE(coin.minX, coinRect.x + coinRect.width * 0.15f) << "from the left edge";
    // The two samples lie 100 units either side of the coin's middle at x 540, at its centre
    // height of 1060.
    EXPECT_TRUE(IsGold(Testing::MeanColor(image, OnScreen(glm::vec2{440, 1060}), 2)));
    EXPECT_TRUE(IsBackdrop(Testing::MeanColor(image, OnScreen(glm::vec2{640, 1060}), 2))) << "the cut half";

    // The button: the whole sliced rectangle, and nothing green elsewhere.
    const Engine::Rect buttonRect = OnScreen(ButtonRect);
    const PixelBounds green = FindPixels(image, IsGreen);
    ExpectInside(green, buttonRect, 2.0f, "button");
    EXPECT_LE(green.minX, buttonRect.x + 3.0f);
    // The last pixel inside an edge has an index one below it, so the upper limits allow one pixel
    // more than the lower ones.
    EXPECT_GE(green.maxX, buttonRect.XMax() - 4.0f);
    EXPECT_LE(green.minY, buttonRect.y + 3.0f);
    EXPECT_GE(green.maxY, buttonRect.YMax() - 4.0f);
    const auto centre = Testing::MeanColor(image, buttonRect.Center(), 3);
    EXPECT_NEAR(centre.g, ButtonGreen.g, 0.03f);

    // Elsewhere the backdrop shows.
    for (const glm::vec2 point :
         {glm::vec2{60, 960}, glm::vec2{1020, 1880}, glm::vec2{300, 250}, glm::vec2{540, 600}})
        EXPECT_TRUE(IsBackdrop(Testing::MeanColor(image, OnScreen(point), 2))) << point.x << ", " << point.y;
}

TEST_P(UiCanvasScreenshotTest, APressWhereTheButtonIsDrawnPressesIt) {
    const glm::vec2 centre = OnScreen(ButtonRect).Center();
    // Measured before the press, as the reference that the pressed tint is multiplied with below.
    const float normal = Testing::MeanColor(RenderScreen(), centre, 3).g;
    events->PointerDown(0, centre);
    ASSERT_TRUE(button->IsPressed());
    // Nothing advances time between the press and this render, so the pressed colour has to show
    // at once.
    const Engine::Image pressed = RenderScreen();
    Testing::SaveScreenshot(pressed, std::string("ui_canvas_pressed_") + GetParam().name);
    EXPECT_NEAR(Testing::MeanColor(pressed, centre, 3).g, normal * button->Colors().pressedColor.g, 0.03f);
    // Ends the first gesture, so that pointer 0 can start a new one below.
    events->PointerUp(0, centre);

    // Just outside its drawn edge the press misses it.
    events->PointerDown(0, {OnScreen(ButtonRect).x - 4.0f, centre.y});
    EXPECT_FALSE(button->IsPressed());
    events->PointerUp(0, centre);
}

// The match value differs from case to case, yet on 9:16 screens it must not change the result.
// The sizes also cover one tile, four full tiles and four trimmed ones.
INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasScreenshotTest,
                         testing::Values(ScreenCase{"540x960", 540, 960, 0.0f},
                                         ScreenCase{"1080x1920", 1080, 1920, 1.0f},
                                         ScreenCase{"720x1280", 720, 1280, 0.5f}),
                         [](const testing::TestParamInfo<ScreenCase>& entry) {
                             // googletest allows only letters, digits and underscores in these
                             // names; the result is, for example, Screen540x960.
                             return std::string("Screen") + entry.param.name;
                         });

}  // namespace
