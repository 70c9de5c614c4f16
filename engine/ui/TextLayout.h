#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

#include <glm/glm.hpp>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class Font;
class SpriteAtlas;

enum class HorizontalAlignment { Left, Center, Right, Justified };
enum class VerticalAlignment { Top, Middle, Bottom };

// A clickable stretch of text, from the markup <link=id>...</link> (or <link="id">).
struct TextLinkInfo {
    std::string id;
    std::string text;         // the visible characters it covers
    std::vector<Rect> rects;  // one per line it spans, in the text's own space
};

struct TextLayoutSettings {
    std::shared_ptr<const Font> font;                // null: stand-in metrics (0.5 em advances)
    std::shared_ptr<const SpriteAtlas> spriteAtlas;  // what <sprite=N> draws from
    float fontSize = 36.0f;                          // pixels per em
    // Above 0 (and below fontSize): the text shrinks, down to this size at the least, until it
    // fits the rectangle it is laid out in. A text that does not fit even then keeps this size.
    float minFontSize = 0.0f;
    float lineSpacing = 0.0f;  // extra canvas units between lines
    float spriteScale = 1.0f;  // inline sprites are this many ems tall
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrapping = true;
    bool richText = true;          // markup tags are read instead of shown
    Color color = Color::White();  // the colour of text outside <color> tags
};

// Text laid out in a rectangle: where every glyph and inline sprite goes, the links, and the
// size the text needs. Works on metrics only; drawing adds the glyph bitmaps.
//
// Markup (when rich text is on): <sprite=N>, <sprite index=N>, <sprite name="x">, <link=id>,
// <link="id">, </link>, <color=#RRGGBB[AA]>, </color>, <br>; <b>, <i> and their ends are accepted
// and ignored. Any other text between angle brackets is shown as it is.
//
// Lines break at spaces only: a word wider than the line stays whole and runs past it (shrink the
// text to keep it in; see `minFontSize`).
struct TextLayout {
    struct Glyph {
        char32_t codepoint = 0;
        glm::vec2 pen{0.0f};  // on the baseline
        float size = 0.0f;    // font size
        Color color;
        int link = -1;  // index into links
    };
    struct InlineSprite {
        int index = -1;  // in the sprite atlas
        Rect rect;
        Color color;
        int link = -1;
    };
    struct Line {
        float baseline = 0.0f;
        float width = 0.0f;
        int firstGlyph = 0;
        int glyphCount = 0;
    };

    std::vector<Glyph> glyphs;  // visible characters (spaces included)
    std::vector<InlineSprite> sprites;
    std::vector<Line> lines;
    std::vector<TextLinkInfo> links;
    glm::vec2 preferredSize{0.0f};  // unwrapped width of the widest line × height of all lines
    float fontSize = 0.0f;          // the size the text was laid out at (after any shrinking)

    // Lays `text` out in `rect` (the element's own space).
    static TextLayout Build(std::string_view text, const TextLayoutSettings& settings, const Rect& rect);
    // The size the text needs when lines may be at most `maxWidth` wide.
    static glm::vec2 Measure(std::string_view text, const TextLayoutSettings& settings,
                             float maxWidth = std::numeric_limits<float>::infinity());

    // The link under a point of the text's own space, or -1.
    int LinkAt(const glm::vec2& localPoint) const;
};

}  // namespace Engine::UI
