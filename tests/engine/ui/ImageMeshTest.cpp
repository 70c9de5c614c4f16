/*
 * Checks the geometry an Image generates for its different image types. Each test configures one
 * Image on a 200 × 100 element, takes a new mesh from Mesh() and measures it by total area,
 * outermost vertices, index count or texture coordinates. The fixture puts the element's pivot at
 * its lower-left corner, so vertex positions run from (0, 0) to (200, 100). Settings stay on the
 * shared Image within a test, so later checks build on the earlier setters.
 */
#include "UiFixture.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <cmath>

namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::UiMesh;
using Testing::UiFixture;

// The 64 × 64 rectangle starts at y = 64 of a 128 × 128 texture, so u runs from 0 to 0.5 and v
// from 0.5 to 1. Borders are in texels, ordered left, bottom, right, top.
std::shared_ptr<Engine::UI::Sprite> MakeSprite(glm::vec4 border = glm::vec4(0.0f)) {
    auto texture = std::make_shared<Engine::UI::UiTexture>(
        "t", 128, 128, Engine::UI::UiTexture::Format::Rgba8, std::vector<std::uint8_t>(128 * 128 * 4, 255));
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->name = "s";
    sprite->texture = texture;
    sprite->rect = {0, 64, 64, 64};
    sprite->pivot = {16, 48};
    sprite->border = border;
    return sprite;
}

// An empty mesh gives infinity here and minus infinity in the two maxima below, so a comparison
// with a real coordinate fails instead of passing by accident.
float MinX(const UiMesh& mesh) {
    float x = INFINITY;
    for (const auto& v : mesh.vertices)
        x = std::min(x, v.position.x);
    return x;
}
float MaxX(const UiMesh& mesh) {
    float x = -INFINITY;
    for (const auto& v : mesh.vertices)
        x = std::max(x, v.position.x);
    return x;
}
float MaxY(const UiMesh& mesh) {
    float y = -INFINITY;
    for (const auto& v : mesh.vertices)
        y = std::max(y, v.position.y);
    return y;
}

class ImageMeshTest : public UiFixture {
protected:
    void SetUp() override {
        // The base must run first: Element() attaches the new object to the canvas that it
        // creates.
        UiFixture::SetUp();
        object = &Element("Image", {0, 0}, {200, 100});
        image = &object->AddComponent<Image>();
    }
    // Starts from an empty mesh on each call, so the result reflects the Image's settings at that
    // moment and earlier results stay usable for comparison.
    UiMesh Mesh() const {
        UiMesh mesh;
        image->PopulateMesh(mesh);
        return mesh;
    }

    // Both pointers are borrowed from the scene, which the base fixture destroys in TearDown.
    Engine::GameObject* object = nullptr;
    Image* image = nullptr;
};

// Each case sets method, origin and amount together, so nothing leaks from the case before. A
// quarter of the 20000 square units must leave 5000, whichever way the fill runs.
TEST_F(ImageMeshTest, FillsKeepTheirShareOfTheRectangle) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        float expectedArea;
    };
    const float full = 200.0f * 100.0f;
    const Case cases[] = {
        {"horizontal quarter", Image::FillMethod::Horizontal, 0, 0.25f, full * 0.25f},
        {"vertical half", Image::FillMethod::Vertical, 1, 0.5f, full * 0.5f},
        {"radial 360 quarter", Image::FillMethod::Radial360, 0, 0.25f, full * 0.25f},
        {"radial 360 three quarters", Image::FillMethod::Radial360, 2, 0.75f, full * 0.75f},
        {"radial 180 half", Image::FillMethod::Radial180, 0, 0.5f, full * 0.5f},
        {"radial 90 full", Image::FillMethod::Radial90, 3, 1.0f, full},
        {"nothing", Image::FillMethod::Horizontal, 0, 0.0f, 0.0f},
    };
    image->SetImageType(Image::Type::Filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        // One square unit of tolerance on 20000 absorbs the rounding of the radial cuts.
        EXPECT_NEAR(Mesh().Area(), c.expectedArea, 1.0f);
    }
}

// No origin is set at first, so this also fixes the default: a quarter of 200 units grows from the
// left as 0..50, and from the right as 150..200.
TEST_F(ImageMeshTest, LinearFillsGrowFromTheirOrigin) {
    image->SetImageType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    auto fromLeft = Mesh();
    EXPECT_FLOAT_EQ(MinX(fromLeft), 0.0f);
    EXPECT_FLOAT_EQ(MaxX(fromLeft), 50.0f);
    image->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
    auto fromRight = Mesh();
    EXPECT_FLOAT_EQ(MinX(fromRight), 150.0f);
    EXPECT_FLOAT_EQ(MaxX(fromRight), 200.0f);

    // Amounts are clamped to 0..1. NaN needs its own handling, because comparisons with it are
    // false and a plain clamp would let it through; it has to end as an empty fill.
    image->SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(ImageMeshTest, SlicedBordersKeepTheirSizeAndShrinkOnlyWhenTheyCannotFit) {
    image->SetSprite(MakeSprite({10, 10, 20, 30}));
    image->SetImageType(Image::Type::Sliced);
    auto mesh = Mesh();
    // Three columns by three rows make nine quads of two triangles, six indices each. The area
    // check then shows that the patches add up to the full element.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_NEAR(mesh.Area(), 200.0f * 100.0f, 0.01f);
    // The right column is exactly the right border wide, whatever the element's width.
    bool hasRightEdge = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                    [](const auto& v) { return std::abs(v.position.x - 180.0f) < 1e-4f; });
    EXPECT_TRUE(hasRightEdge);

    // Dropping the centre patch leaves the eight quads of the frame.
    image->SetFillCenter(false);
    EXPECT_EQ(Mesh().indices.size(), 8u * 6u);

    // 20 units tall cannot hold 10 + 30 of borders: both shrink by half.
    object->GetComponent<RectTransform>()->SetSizeDelta({200, 20});
    // The centre comes back so that the area can again be compared with the whole element, now 200
    // × 20.
    image->SetFillCenter(true);
    mesh = Mesh();
    // Borders of 10 and 30 are scaled by 20 / 40 = 0.5, which puts the inner horizontal line at 10
    // × 0.5 = 5.
    bool hasShrunkTop = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                    [](const auto& v) { return std::abs(v.position.y - 5.0f) < 1e-4f; });
    EXPECT_TRUE(hasShrunkTop);
    EXPECT_NEAR(mesh.Area(), 200.0f * 20.0f, 0.01f);
}

// The fill must cut the finished nine-slice at x = 100, not squeeze it into half the width.
TEST_F(ImageMeshTest, FilledSlicedCutsTheNineSliceAlongItsLength) {
    image->SetSprite(MakeSprite({10, 10, 10, 10}));
    image->SetImageType(Image::Type::FilledSliced);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    auto mesh = Mesh();
    EXPECT_FLOAT_EQ(MaxX(mesh), 100.0f);
    EXPECT_NEAR(mesh.Area(), 100.0f * 100.0f, 0.01f);
    // The cut keeps the texture where it was: the vertex at x = 100 samples the middle column.
    for (const auto& v : mesh.vertices) {
        // The middle column spans x = 10..190 and texels 10..54, so x = 100 lies halfway, at texel
        // 32 or u = 0.25. A squeezed slice would have its right edge here, at u = 0.5, and fail
        // the upper bound.
        if (std::abs(v.position.x - 100.0f) < 1e-4f) {
            EXPECT_GT(v.uv.x, 10.0f / 128.0f);
            EXPECT_LT(v.uv.x, 54.0f / 128.0f);
        }
    }
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Mesh().Empty());
}

// A square sprite is used, so the native size is 64 × 64 and any non-square element has to leave a
// strip free.
TEST_F(ImageMeshTest, NativeSizeAndAspectFollowTheSprite) {
    image->SetSprite(MakeSprite());
    image->SetNativeSize();
    EXPECT_EQ(object->GetComponent<RectTransform>()->Size(), glm::vec2(64, 64));

    object->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    // Fitting a square into 200 × 100 is limited by the height, which leaves a 100 × 100 image
    // that still reaches the top edge.
    image->SetPreserveAspect(true);
    auto mesh = Mesh();
    EXPECT_NEAR(mesh.Area(), 100.0f * 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(MaxY(mesh), 100.0f);
    // The sprite's uvs cover its rectangle in the texture (the upper-left quarter).
    for (const auto& v : mesh.vertices) {
        EXPECT_GE(v.uv.y, 0.5f - 1e-6f);
        EXPECT_LE(v.uv.x, 0.5f + 1e-6f);
    }
}

}  // namespace
