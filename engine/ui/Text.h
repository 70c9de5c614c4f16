#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {
class Camera;
}  // namespace Engine

namespace Engine::UI {

class Font;
class SpriteAtlas;

// A text drawn in the element's rectangle, with alignment, word wrapping, inline sprites and
// links (see TextLayout for the markup). Layout and measurement need no GL.
class Text : public Graphic {
public:
    Text() = default;
    Text(const Text& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // Null: the interface's default font.
    const std::shared_ptr<const Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<const Font> font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    // Above 0: the text shrinks to fit its rectangle, down to this size (see TextLayoutSettings).
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    HorizontalAlignment Horizontal() const { return _horizontal; }
    VerticalAlignment Vertical() const { return _vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool WordWrapping() const { return _wordWrapping; }
    void SetWordWrapping(bool wrap);
    bool RichText() const { return _richText; }
    void SetRichText(bool rich);
    // The pictures <sprite=N> draws.
    const std::shared_ptr<const SpriteAtlas>& SpriteAsset() const { return _spriteAtlas; }
    void SetSpriteAsset(std::shared_ptr<const SpriteAtlas> atlas);

    void SetColor(const Engine::Color& color) override;

    // A dark copy of the glyphs drawn under them, `offset` units away (and, with a `spread`, four
    // copies around that place, an outline of that width): a light text then reads on a light
    // ground. Its alpha follows the text's. A transparent colour draws none (the default).
    void SetShadow(const Engine::Color& color, const glm::vec2& offset, float spread = 0.0f);
    const Engine::Color& ShadowColor() const { return _shadowColor; }

    // The text laid out in the current rectangle (recomputed after any change).
    const TextLayout& Layout() const;
    const std::vector<TextLinkInfo>& LinkInfo() const { return Layout().links; }
    // The size the text needs without wrapping, and its height when wrapped at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // The link under a screen position (pixels), or -1. The camera is the canvas's, if any.
    int FindIntersectingLink(const glm::vec2& screenPosition, const Camera* camera = nullptr) const;

    void PopulateMesh(UiMesh& mesh) const override;
    std::shared_ptr<const UiTexture> MainTexture() const override;
    void PopulateDraws(std::vector<UiDrawBatch>& out) const override;

private:
    TextLayoutSettings Settings() const;
    std::shared_ptr<const Font> EffectiveFont() const;
    // Whether the glyphs come from the font's large page (a text drawn big).
    bool UsesLargeAtlas() const;
    void MarkDirty() { _dirty = true; }

    std::string _text;
    std::shared_ptr<const Font> _font;
    std::shared_ptr<const SpriteAtlas> _spriteAtlas;
    float _fontSize = 36.0f;    // pixels per em
    float _minFontSize = 0.0f;  // 0: no shrinking
    float _lineSpacing = 0.0f;  // extra canvas units between lines
    HorizontalAlignment _horizontal = HorizontalAlignment::Left;
    VerticalAlignment _vertical = VerticalAlignment::Top;
    bool _wordWrapping = true;
    bool _richText = true;
    Engine::Color _shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 _shadowOffset{0.0f};
    float _shadowSpread = 0.0f;

    mutable TextLayout _layout;
    mutable Rect _layoutRect;
    mutable bool _dirty = true;
};

}  // namespace Engine::UI
