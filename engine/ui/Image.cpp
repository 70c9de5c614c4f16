/*
 * Turns an image's settings into mesh geometry inside the element's rectangle. PopulateMesh drives
 * the work: it takes the rectangle and sprite uvs, may shrink the rectangle to the sprite's
 * aspect, then either adds a radial fan or builds a list of pieces, cuts them to a linear fill and
 * adds one quad for each. The helpers before it are pure geometry and hold no state, and every cut
 * changes position and uv by the same fraction, so a partial fill hides part of the sprite instead
 * of squeezing it. Coordinates are canvas units around the element's pivot, with y growing
 * upwards.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::UI {

namespace {

constexpr float Pi = 3.14159265358979323846f;

// A rectangle with the part of the texture shown on it. The two must be cut together, as Clip
// does, or the picture shifts.
struct Piece {
    Rect rect;
    Rect uv;
};

// Cuts an axis-aligned piece to [low, high] along one axis, mapping its uvs along.
std::optional<Piece> Clip(const Piece& piece, int axis, float low, float high) {
    const float min = axis == 0 ? piece.rect.x : piece.rect.y;
    const float size = axis == 0 ? piece.rect.width : piece.rect.height;
    const float from = std::max(min, low);
    const float to = std::min(min + size, high);
    // Written as a negated comparison so that NaN limits also give no piece. The size test
    // protects the divisions below.
    if (!(to > from) || size <= 0.0f)
        return std::nullopt;
    // Fractions of the piece that survive. A piece at x 10 with width 20, cut to [0, 15], gives
    // from 10, to 15, t0 0 and t1 0.25, so it keeps the first quarter of its uv width.
    const float t0 = (from - min) / size;
    const float t1 = (to - min) / size;
    Piece out = piece;
    if (axis == 0) {
        out.rect.x = from;
        out.rect.width = to - from;
        out.uv.x = piece.uv.x + piece.uv.width * t0;
        out.uv.width = piece.uv.width * (t1 - t0);
    } else {
        out.rect.y = from;
        out.rect.height = to - from;
        out.uv.y = piece.uv.y + piece.uv.height * t0;
        out.uv.height = piece.uv.height * (t1 - t0);
    }
    return out;
}

// The part of the rectangle a linear fill keeps: [low, high] along its axis.
std::pair<float, float> LinearFillRange(const Rect& rect, int axis, bool fromMax, float amount) {
    const float min = axis == 0 ? rect.x : rect.y;
    const float size = axis == 0 ? rect.width : rect.height;
    // For x 0, width 200 and amount 0.25, a fill from the maximum side keeps [150, 200] and the
    // other keeps [0, 50].
    if (fromMax)
        return {min + size * (1.0f - amount), min + size};
    return {min, min + size * amount};
}

// Where a ray from `origin` (inside or on the rectangle) leaves it.
glm::vec2 RayExit(const Rect& rect, const glm::vec2& origin, const glm::vec2& direction) {
    // Takes the nearest of the edges the ray is heading for. From the corner (0, 0) of a 100 by 50
    // rectangle at 45 degrees, the right edge is about 141 away and the top about 71, so the ray
    // leaves at (50, 50).
    float t = std::numeric_limits<float>::infinity();
    // The tolerance matters for rays running along an edge. The cosine of 90 degrees comes out as
    // a tiny negative float, and from a centre on the left edge that would give a distance of zero
    // and collapse the point onto the centre.
    if (direction.x > 1e-6f)
        t = std::min(t, (rect.XMax() - origin.x) / direction.x);
    else if (direction.x < -1e-6f)
        t = std::min(t, (rect.x - origin.x) / direction.x);
    if (direction.y > 1e-6f)
        t = std::min(t, (rect.YMax() - origin.y) / direction.y);
    else if (direction.y < -1e-6f)
        t = std::min(t, (rect.y - origin.y) / direction.y);
    // No usable direction, or an origin beyond the edge, returns the origin itself instead of an
    // infinite or backward point.
    if (!std::isfinite(t) || t < 0.0f)
        t = 0.0f;
    return origin + direction * t;
}

struct RadialSetup {
    glm::vec2 center;
    float startDegrees;
    float fullDegrees;
};

// Picks the point the fill turns around and the angle it starts from, in degrees where 0 points
// right and 90 points up. Radial90 turns around a corner, Radial180 around the middle of an edge,
// and Radial360 around the centre.
RadialSetup Radial(const Rect& rect, Image::FillMethod method, int origin, bool clockwise) {
    // Start angles are those of a clockwise fill; a counter-clockwise one starts at the other end.
    RadialSetup setup{rect.Center(), 0.0f, 360.0f};
    switch (method) {
        case Image::FillMethod::Radial90: {
            setup.fullDegrees = 90.0f;
            static constexpr float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
            const glm::vec2 corners[4] = {
                rect.Min(), {rect.x, rect.YMax()}, MaxCorner(rect), {rect.XMax(), rect.y}};
            // The origin is a plain int that its setter does not limit, so it is clamped before
            // indexing the tables.
            const int i = std::clamp(origin, 0, 3);
            setup.center = corners[i];
            setup.startDegrees = starts[i];
            break;
        }
        case Image::FillMethod::Radial180: {
            setup.fullDegrees = 180.0f;
            static constexpr float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
            const glm::vec2 centers[4] = {{rect.Center().x, rect.y},
                                          {rect.x, rect.Center().y},
                                          {rect.Center().x, rect.YMax()},
                                          {rect.XMax(), rect.Center().y}};
            const int i = std::clamp(origin, 0, 3);
            setup.center = centers[i];
            setup.startDegrees = starts[i];
            break;
        }
        default: {
            static constexpr float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            setup.startDegrees = starts[std::clamp(origin, 0, 3)];
            break;
        }
    }
    // Bottom-left Radial90 runs from 90 down to 0 when clockwise; moving the start back by 90
    // makes the other direction run from 0 up to 90. A full circle starts at the same angle either
    // way, so it is left alone.
    if (!clockwise && method != Image::FillMethod::Radial360)
        setup.startDegrees -= setup.fullDegrees;
    return setup;
}

// Builds a fan from the centre, the exit point of the start ray, the rectangle corners passed on
// the way, and the exit point of the end ray. For a 100 by 100 rectangle at (0, 0), bottom-left
// Radial90, clockwise, amount 0.75, the sweep is 67.5 degrees and the points are (0, 0), (0, 100),
// (100, 100) and about (100, 41). PopulateMesh calls it only for amounts strictly between 0 and 1.
void AddRadial(UiMesh& mesh, const Rect& rect, const Rect& uv, Image::FillMethod method, int origin,
               bool clockwise, float amount, const Color& color) {
    const RadialSetup setup = Radial(rect, method, origin, clockwise);
    const float sweep = setup.fullDegrees * amount;
    // Angles advance in the fill's direction: clockwise means decreasing mathematical angles.
    const float direction = clockwise ? -1.0f : 1.0f;
    const float start = setup.startDegrees * Pi / 180.0f;
    const float end = (setup.startDegrees + direction * sweep) * Pi / 180.0f;

    auto along = [&](float radians) {
        return RayExit(rect, setup.center, {std::cos(radians), std::sin(radians)});
    };
    std::vector<std::pair<float, glm::vec2>> corners;
    const glm::vec2 rectCorners[4] = {
        rect.Min(), {rect.x, rect.YMax()}, MaxCorner(rect), {rect.XMax(), rect.y}};
    for (const auto& corner : rectCorners) {
        const glm::vec2 d = corner - setup.center;
        // With Radial90 one corner is the centre itself; it has no angle and is already the first
        // point of the fan.
        if (glm::dot(d, d) < 1e-10f)
            continue;
        // Degrees travelled from the start to this corner, in the fill's direction. On a square
        // filled clockwise from the bottom (start -90), the bottom-left corner at -135 gives 45,
        // and the bottom-right at -45 gives -45, which wraps to 315.
        float offset = (std::atan2(d.y, d.x) * 180.0f / Pi - setup.startDegrees) * direction;
        offset = std::fmod(offset, 360.0f);
        // fmod keeps the sign of its input, so negative offsets still need a full turn added.
        if (offset < 0.0f)
            offset += 360.0f;
        // Corners lying on the start or end ray are dropped, because those rays add the same
        // points themselves.
        if (offset > 1e-4f && offset < sweep - 1e-4f)
            corners.emplace_back(offset, corner);
    }
    // The corners were visited in a fixed order; the fan outline needs them in the order the sweep
    // meets them.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<glm::vec2> points{setup.center, along(start)};
    for (const auto& corner : corners)
        points.push_back(corner.second);
    points.push_back(along(end));
    std::vector<glm::vec2> uvs;
    uvs.reserve(points.size());
    for (const auto& p : points) {
        // Each uv follows from the point's place in the rectangle, so the sprite stays still while
        // the fill uncovers it. An axis without size uses 0 to avoid dividing by zero.
        const glm::vec2 t{rect.width > 0.0f ? (p.x - rect.x) / rect.width : 0.0f,
                          rect.height > 0.0f ? (p.y - rect.y) / rect.height : 0.0f};
        uvs.push_back(PointInRect(uv, t));
    }
    mesh.AddFan(points, uvs, color);
}

// The nine pieces of a sliced sprite over `rect` (the middle one only when fillCenter).
std::vector<Piece> SlicedPieces(const Rect& rect, const Sprite& sprite, float pixelsPerUnit,
                                bool fillCenter) {
    // Border x, y, z and w are the left, bottom, right and top widths in sprite pixels; dividing
    // turns them into canvas units. PixelsPerUnit returns a positive finite value, which this
    // division relies on.
    glm::vec4 border = sprite.border / pixelsPerUnit;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (border.x + border.z > rect.width && border.x + border.z > 0.0f) {
        // Borders of 30 and 30 over a width of 40 give k = 2/3, so each becomes 20 and nothing is
        // left for the middle column.
        const float k = rect.width / (border.x + border.z);
        border.x *= k;
        border.z *= k;
    }
    if (border.y + border.w > rect.height && border.y + border.w > 0.0f) {
        const float k = rect.height / (border.y + border.w);
        border.y *= k;
        border.w *= k;
    }
    const Rect outer = sprite.UvRect();
    const float tw = sprite.texture ? static_cast<float>(sprite.texture->Width()) : 1.0f;
    const float th = sprite.texture ? static_cast<float>(sprite.texture->Height()) : 1.0f;
    const float xs[4] = {rect.x, rect.x + border.x, rect.XMax() - border.z, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + border.y, rect.YMax() - border.w, rect.YMax()};
    // The uv cuts use the original pixel borders, not the scaled ones, so a shrunken corner still
    // shows its whole part of the sprite.
    const float us[4] = {outer.x, outer.x + sprite.border.x / tw, outer.XMax() - sprite.border.z / tw,
                         outer.XMax()};
    const float vs[4] = {outer.y, outer.y + sprite.border.y / th, outer.YMax() - sprite.border.w / th,
                         outer.YMax()};
    std::vector<Piece> pieces;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter)
                continue;
            const Rect r{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A missing border or a squeezed-out middle leaves an empty column or row, which adds
            // no quad.
            if (r.width <= 0.0f || r.height <= 0.0f)
                continue;
            pieces.push_back({r, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}});
        }
    }
    return pieces;
}

// Shrinks one side so the rectangle gets the sprite's proportions, sharing the spare room out by
// the pivot. A square sprite in a 200 by 100 rectangle becomes 100 wide; pivot 0.5 moves it right
// by 50, pivot 0 keeps it at the left. The pivot point itself stays in place.
Rect FitAspect(const Rect& rect, const glm::vec2& spriteSize, const glm::vec2& pivot) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = rect.width / rect.height;
    Rect out = rect;
    if (spriteRatio > rectRatio) {
        out.height = rect.width / spriteRatio;
        out.y += (rect.height - out.height) * pivot.y;
    } else {
        out.width = rect.height * spriteRatio;
        out.x += (rect.width - out.width) * pivot.x;
    }
    return out;
}

}  // namespace

// NaN and both infinities become 0, since clamp alone would let NaN through.
void Image::SetFillAmount(float amount) {
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

// Divides the sprite's density by the reference density of the root canvas's scaler, or by 100
// without one. A sprite of 200 against a reference of 100 gives 2, so 64 pixels cover 32 units.
float Image::PixelsPerUnit() const {
    float reference = 100.0f;
    if (const Canvas* canvas = GetCanvas(); canvas != nullptr) {
        if (const CanvasScaler* scaler = const_cast<Canvas*>(canvas)->RootCanvas()->Scaler();
            scaler != nullptr)
            reference = scaler->ReferencePixelsPerUnit();
    }
    const float spritePixels = _sprite ? _sprite->pixelsPerUnit : 100.0f;
    const float value = spritePixels / reference * _pixelsPerUnitMultiplier;
    // Zero, negative, infinite and NaN results become 1, because callers divide by this value.
    return value > 0.0f && std::isfinite(value) ? value : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (_sprite == nullptr || rect == nullptr)
        return;
    const glm::vec2 size = _sprite->rect.Size() / PixelsPerUnit();
    // Bringing the anchors together makes their span zero, so the size delta alone is the size.
    // With stretched anchors the parent's size would be added to it.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

std::shared_ptr<const UiTexture> Image::MainTexture() const {
    if (_sprite && _sprite->texture)
        return _sprite->texture;
    return UiTexture::White();
}

void Image::PopulateMesh(UiMesh& mesh) const {
    // Cleared before any early return, so an image with nothing to draw leaves an empty mesh, not
    // the previous one.
    mesh.Clear();
    const RectTransform* rectTransform = GetRectTransform();
    if (rectTransform == nullptr)
        return;
    Rect rect = rectTransform->GetRect();
    const Engine::Color color = DrawColor();
    const Rect uv = _sprite ? _sprite->UvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    // A sliced type whose sprite has no border falls through to a single stretched quad.
    const bool sliced =
        _sprite && _sprite->HasBorder() && (_type == Type::Sliced || _type == Type::FilledSliced);
    if (_preserveAspect && _sprite && !sliced && (_type == Type::Simple || _type == Type::Filled))
        rect = FitAspect(rect, _sprite->rect.Size(), rectTransform->Pivot());

    const bool filled = _type == Type::Filled || _type == Type::FilledSliced;
    if (filled && _fillAmount <= 0.0f)
        return;
    // FilledSliced never counts as radial, whatever its fill method.
    const bool radial =
        _type == Type::Filled && _fillMethod != FillMethod::Horizontal && _fillMethod != FillMethod::Vertical;
    if (radial) {
        // A full fill needs only a quad; as a fan, a full circle would have its start and end rays
        // coincide.
        if (_fillAmount >= 1.0f)
            mesh.AddQuad(rect, uv, color);
        else
            AddRadial(mesh, rect, uv, _fillMethod, _fillOrigin, _fillClockwise, _fillAmount, color);
        return;
    }

    std::vector<Piece> pieces;
    if (sliced)
        pieces = SlicedPieces(rect, *_sprite, PixelsPerUnit(), _fillCenter);
    else
        pieces.push_back({rect, uv});
    if (filled && _fillAmount < 1.0f) {
        // A filled-sliced image fills along one axis; radial methods fall back to horizontal.
        const int axis = _fillMethod == FillMethod::Vertical ? 1 : 0;
        // Origin 1 means right or top; any other value fills from the left or bottom. With borders
        // of 10 on a 100 wide image at x 0 and amount 0.5, the left column stays whole, the middle
        // is cut to [10, 50] and the right one is dropped.
        const auto [low, high] = LinearFillRange(rect, axis, _fillOrigin == 1, _fillAmount);
        std::vector<Piece> kept;
        for (const auto& piece : pieces)
            if (auto clipped = Clip(piece, axis, low, high))
                kept.push_back(*clipped);
        pieces = std::move(kept);
    }
    for (const auto& piece : pieces)
        mesh.AddQuad(piece.rect, piece.uv, color);
}

}  // namespace Engine::UI
