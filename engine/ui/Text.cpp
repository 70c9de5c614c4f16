/*
 * Keeps the settings of a text element, caches its layout and turns that layout into textured
 * quads. Setters store a value and mark the cache stale; Layout rebuilds it on the next request,
 * or when the rectangle has changed. Drawing, link lookup and the preferred height all read this
 * one cached result, so they agree on where things are. Glyphs and inline sprites use different
 * textures and therefore go out as separate batches, glyphs first.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SpriteAtlas.h"

#include <cmath>
#include <limits>

namespace Engine::UI {

namespace {

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// The cached layout, its rectangle and the dirty flag are left at their defaults, so the copy is
// dirty and lays itself out on first use. A new setting has to be added to this list by hand, or
// clones lose it.
Text::Text(const Text& other)
    : Graphic(other),
      _text(other._text),
      _font(other._font),
      _spriteAtlas(other._spriteAtlas),
      _fontSize(other._fontSize),
      _minFontSize(other._minFontSize),
      _lineSpacing(other._lineSpacing),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _wordWrapping(other._wordWrapping),
      _richText(other._richText),
      _shadowColor(other._shadowColor),
      _shadowOffset(other._shadowOffset),
      _shadowSpread(other._shadowSpread) {}

void Text::SetText(std::string text) {
    // Setting the same text again keeps the cached layout, which makes repeated calls cheap.
    if (text == _text)
        return;
    _text = std::move(text);
    MarkDirty();
}

void Text::SetFont(std::shared_ptr<const Font> font) {
    _font = std::move(font);
    MarkDirty();
}

void Text::SetFontSize(float size) {
    // An unusable size keeps the previous one, whereas SetMinFontSize falls back to 0, which turns
    // shrinking off.
    _fontSize = std::isfinite(size) && size > 0.0f ? size : _fontSize;
    MarkDirty();
}

void Text::SetMinFontSize(float size) {
    _minFontSize = std::isfinite(size) && size > 0.0f ? size : 0.0f;
    MarkDirty();
}

void Text::SetLineSpacing(float spacing) {
    // Negative spacing is accepted and pulls the lines together.
    _lineSpacing = std::isfinite(spacing) ? spacing : 0.0f;
    MarkDirty();
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
    MarkDirty();
}

void Text::SetWordWrapping(bool wrap) {
    _wordWrapping = wrap;
    MarkDirty();
}

void Text::SetRichText(bool rich) {
    _richText = rich;
    MarkDirty();
}

void Text::SetSpriteAsset(std::shared_ptr<const SpriteAtlas> atlas) {
    _spriteAtlas = std::move(atlas);
    MarkDirty();
}

void Text::SetColor(const Engine::Color& color) {
    Graphic::SetColor(color);
    // Glyph colours are stored in the layout when it is built, so a new colour needs a new layout.
    MarkDirty();
}

void Text::SetShadow(const Engine::Color& color, const glm::vec2& offset, float spread) {
    _shadowColor = color;
    // Bad input falls back to plain values: no offset, and a spread of 0, which PopulateMesh draws
    // as a single copy.
    _shadowOffset = std::isfinite(offset.x) && std::isfinite(offset.y) ? offset : glm::vec2(0.0f);
    _shadowSpread = std::isfinite(spread) && spread > 0.0f ? spread : 0.0f;
    MarkDirty();
}

std::shared_ptr<const Font> Text::EffectiveFont() const {
    return _font ? _font : Font::Default();
}

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings settings;
    settings.font = EffectiveFont();
    settings.spriteAtlas = _spriteAtlas;
    settings.fontSize = _fontSize;
    settings.minFontSize = _minFontSize;
    settings.lineSpacing = _lineSpacing;
    settings.horizontal = _horizontal;
    settings.vertical = _vertical;
    settings.wordWrapping = _wordWrapping;
    settings.richText = _richText;
    settings.color = Color();
    return settings;
}

// Const, yet it writes the mutable cache, so threads must not call it on the same object at once.
// The returned reference stays valid, but its contents are replaced by the next rebuild. Without a
// RectTransform an empty rectangle is used.
const TextLayout& Text::Layout() const {
    const RectTransform* rect = GetRectTransform();
    const Rect area = rect != nullptr ? rect->GetRect() : Rect{};
    if (_dirty || area != _layoutRect) {
        _layout = TextLayout::Build(_text, Settings(), area);
        _layoutRect = area;
        _dirty = false;
    }
    return _layout;
}

float Text::PreferredWidth() const {
    // Measured apart from the cached layout: Measure passes a zero height, for which no shrinking
    // takes place, so this is the width at the full font size.
    return TextLayout::Measure(_text, Settings()).x;
}

float Text::PreferredHeight() const {
    // Taken from the cached layout, so it reflects the wrapping at the current width and any
    // shrinking already applied.
    return Layout().preferredSize.y;
}

int Text::FindIntersectingLink(const glm::vec2& screenPosition, const Camera* camera) const {
    const RectTransform* rect = GetRectTransform();
    glm::vec2 local;
    if (rect == nullptr ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPosition, camera, local))
        return -1;
    // The layout was built in the rectangle's local space, so the converted point can be compared
    // with the link rectangles directly.
    return Layout().LinkAt(local);
}

bool Text::UsesLargeAtlas() const {
    // One page per text (one draw batch): the large one as soon as any of its glyphs is big.
    const TextLayout& layout = Layout();
    // With no glyphs to judge by, the wanted size decides. Otherwise the laid out size counts,
    // which may be smaller after shrinking.
    if (layout.glyphs.empty())
        return _fontSize >= Font::LargeTextSize;
    for (const auto& glyph : layout.glyphs)
        if (glyph.size >= Font::LargeTextSize)
            return true;
    return false;
}

std::shared_ptr<const UiTexture> Text::MainTexture() const {
    const auto font = EffectiveFont();
    // Must pick the same page as PopulateMesh, because the quads' texture coordinates refer to
    // that page.
    if (font)
        return font->AtlasTexture(UsesLargeAtlas());
    return UiTexture::White();
}

void Text::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    const auto font = EffectiveFont();
    if (!font)
        return;  // nothing to draw glyphs with; layout and links still work
    const Engine::Color modulation = Modulation();
    const bool large = UsesLargeAtlas();
    const float bakeSize = Font::AtlasBakeSize(large);
    const auto glyphs = [&](const glm::vec2& shift, const Engine::Color* tint) {
        for (const auto& glyph : Layout().glyphs) {
            const Font::Glyph& bitmap = font->AtlasGlyph(glyph.codepoint, large);
            // Absent and empty bitmaps, such as a blank's, need no quad; the layout has already
            // moved the pen past them.
            if (!bitmap.present || bitmap.size.x <= 0.0f || bitmap.size.y <= 0.0f)
                continue;
            // Scales from the baked size to the drawn one: a glyph of size 24 from a page baked at
            // 48 gives 0.5, so a 20 wide bitmap covers 10 units.
            const float k = glyph.size / bakeSize;
            const Rect quad{glyph.pen.x + bitmap.offset.x * k + shift.x,
                            glyph.pen.y + bitmap.offset.y * k + shift.y, bitmap.size.x * k,
                            bitmap.size.y * k};
            Engine::Color color = Multiply(glyph.color, modulation);
            // The shadow keeps its own red, green and blue but fades with the text: shadow alpha
            // 0.5 on a glyph of alpha 0.5 gives 0.25.
            if (tint != nullptr)
                color = {tint->r, tint->g, tint->b, tint->a * color.a};
            mesh.AddQuad(quad, bitmap.uv, color);
        }
    };
    // The shadow's quads come first in the same mesh: under the text, and no draw of its own.
    if (_shadowColor.a > 0.0f) {
        if (_shadowSpread > 0.0f) {
            // Four diagonal copies form the outline, with none at the centre. Offset (1, -1) and
            // spread 2 put them at (-1, -3), (3, -3), (-1, 1) and (3, 1).
            const float d = _shadowSpread;
            for (const glm::vec2 around :
                 {glm::vec2(-d, -d), glm::vec2(d, -d), glm::vec2(-d, d), glm::vec2(d, d)})
                glyphs(_shadowOffset + around, &_shadowColor);
        } else {
            glyphs(_shadowOffset, &_shadowColor);
        }
    }
    glyphs({0.0f, 0.0f}, nullptr);
}

void Text::PopulateDraws(std::vector<UiDrawBatch>& out) const {
    UiDrawBatch glyphs{MainTexture(), {}};
    PopulateMesh(glyphs.mesh);
    if (!glyphs.mesh.Empty())
        out.push_back(std::move(glyphs));
    const TextLayout& layout = Layout();
    if (!_spriteAtlas || layout.sprites.empty())
        return;
    UiDrawBatch sprites{_spriteAtlas->Texture(), {}};
    const Engine::Color modulation = Modulation();
    for (const auto& inlineSprite : layout.sprites) {
        // An index of -1 comes from a sprite tag whose name was not found. It keeps its room in
        // the line but draws nothing, as does an index past the atlas's end.
        if (inlineSprite.index < 0)
            continue;
        auto sprite = _spriteAtlas->SpriteAt(static_cast<std::size_t>(inlineSprite.index));
        if (!sprite)
            continue;
        sprites.mesh.AddQuad(inlineSprite.rect, sprite->UvRect(), Multiply(inlineSprite.color, modulation));
    }
    if (!sprites.mesh.Empty())
        out.push_back(std::move(sprites));
}

}  // namespace Engine::UI
