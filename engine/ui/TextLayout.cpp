/*
 * Turns marked-up UTF-8 text into positioned glyphs, sprites, lines and link rectangles inside a
 * given rectangle. Parser flattens the text into a list of items, MeasureItems gives them widths
 * at one font size, BreakLines splits them into lines, and Build places them with y pointing up.
 * When shrinking is allowed, FittedSize repeats measuring and breaking at several sizes before
 * anything is placed. Item widths are valid for the last measured size only, so the size used for
 * placing must be the one the items were last measured at.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace Engine::UI {

namespace {

// One unit of the flattened text. `link` indexes the parser's links and -1 means none; `width` and
// `spriteSize` stay 0 until MeasureItems fills them.
struct Item {
    enum class Kind { Char, Sprite, Break } kind = Kind::Char;
    char32_t codepoint = 0;
    int sprite = -1;
    Color color;
    int link = -1;
    float width = 0.0f;
    glm::vec2 spriteSize{0.0f};
};

Item BreakItem() {
    Item item;
    item.kind = Item::Kind::Break;
    return item;
}

// Reads the code point at `i`, which must be inside the text, and moves `i` forward by at least
// one byte even on bad input, so the caller's loop ends. Bad sequences give U+FFFD. Example: E2 82
// AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // `i + extra` is the sequence's last byte. If it lies past the end, the sequence is cut off
    // and the rest of the text becomes one replacement character.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        i = text.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte instead of skipping it, as it may start a character of
            // its own: in E2 41 42 the 'A' and the 'B' survive.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Four bytes can carry values up to 0x1FFFFF, beyond the last Unicode code point.
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

// The reverse of DecodeUtf8, used to collect a link's visible text: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view text) {
    text = Trim(text);
    // Strips one pair of matching quotes. A lone quote character is shorter than two and stays as
    // it is; blanks inside the quotes are kept.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

std::optional<int> ParseIndex(std::string_view text) {
    text = Unquote(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a non-negative int: "3" is accepted, while "3x", "-1", an empty text
    // and a number too large for int are not.
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// Collects the items and links while walking the text. It holds the settings by reference, so they
// must outlive it. `colors` is the stack of open colour tags; `link` is the index of the open
// link, or -1.
struct Parser {
    const TextLayoutSettings& settings;
    std::vector<Item> items;
    std::vector<TextLinkInfo> links;
    std::vector<Color> colors;
    int link = -1;

    Color CurrentColor() const { return colors.empty() ? settings.color : colors.back(); }

    void AddChar(char32_t cp) {
        if (cp == U'\n') {
            items.push_back(BreakItem());
            return;
        }
        if (cp == U'\r' || cp == U'\t') {
            // Carriage returns are dropped, so CR LF gives a single break, and a tab becomes one
            // space, which also makes it a place to wrap.
            cp = cp == U'\t' ? U' ' : 0;
            if (cp == 0)
                return;
        }
        Item item;
        item.codepoint = cp;
        item.color = CurrentColor();
        item.link = link;
        items.push_back(item);
        // Goes through the index because `links` can reallocate as it grows. Line breaks return
        // earlier and sprites do not come here, so neither adds to the link's text.
        if (link >= 0)
            AppendUtf8(links[static_cast<std::size_t>(link)].text, cp);
    }

    // Applies a tag (the text between the brackets); false when it is not one we read.
    bool Tag(std::string_view raw) {
        // Tag names are matched on the lowered copy, but values are cut from `body` so that link
        // ids and sprite names keep their case. Both have the same length, so offsets fit either.
        const std::string_view body = Trim(raw);
        const std::string lower = Lower(body);
        if (lower == "br") {
            items.push_back(BreakItem());
            return true;
        }
        // Bold and italic tags are swallowed without effect, so they do not show up as text.
        if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i")
            return true;
        if (lower == "/link") {
            // Links do not nest: opening a second one replaces the first, and a single closing tag
            // ends linking altogether.
            link = -1;
            return true;
        }
        if (lower == "/color") {
            // A closing tag without an opening one is ignored; the settings' colour then stays in
            // force.
            if (!colors.empty())
                colors.pop_back();
            return true;
        }
        if (lower.starts_with("link=")) {
            links.push_back({std::string(Unquote(body.substr(5))), {}, {}});
            link = static_cast<int>(links.size()) - 1;
            return true;
        }
        if (lower.starts_with("color=")) {
            auto color = Color::FromHex(Unquote(body.substr(6)));
            // Returning false makes Run print the tag as ordinary text, so a mistyped colour is
            // visible on screen.
            if (!color)
                return false;
            colors.push_back(color.Value());
            return true;
        }
        if (lower.starts_with("sprite")) {
            std::optional<int> index;
            // Three spellings are read: <sprite=3>, <sprite index=3> and <sprite name="coin">.
            const std::string_view rest = Trim(body.substr(6));
            const std::string restLower = Lower(rest);
            if (restLower.starts_with("=")) {
                index = ParseIndex(rest.substr(1));
            } else if (restLower.starts_with("index=")) {
                index = ParseIndex(rest.substr(6));
            } else if (restLower.starts_with("name=")) {
                const std::string_view name = Unquote(rest.substr(5));
                const int found = settings.spriteAtlas ? settings.spriteAtlas->IndexOf(name) : -1;
                // An unknown name still counts as a tag, with index -1: it takes up room as a
                // square and is not drawn. A malformed number leaves `index` empty instead, and
                // the tag is shown as text.
                index = found >= 0 ? std::optional<int>(found) : std::optional<int>(-1);
            }
            if (!index)
                return false;
            Item item;
            item.kind = Item::Kind::Sprite;
            item.sprite = *index;
            // White keeps the picture's own colours whatever colour tag is open around it.
            item.color = Color::White();
            item.link = link;
            items.push_back(item);
            return true;
        }
        return false;
    }

    void Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (settings.richText && text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                const std::size_t nextOpen = text.find('<', i + 1);
                // A '<' starts a tag only if '>' comes within 128 bytes and before another '<'. In
                // "a < b<br>" the first '<' is therefore plain text and the second one starts a
                // break. Tag is tested last because it already adds items when it succeeds.
                if (close != std::string_view::npos && close - i <= 128 &&
                    (nextOpen == std::string_view::npos || nextOpen > close) &&
                    Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // DecodeUtf8 advances `i` past what it read, so this branch needs no step of its own.
            AddChar(DecodeUtf8(text, i));
        }
    }
};

struct Metrics {
    float ascent;
    float descent;
    float lineHeight;
};

// Descent is negative, so ascent minus descent is the height of a line's box. Without a font, size
// 10 gives 8, -2 and a distance of 12 between baselines, plus the line spacing.
Metrics MetricsOf(const TextLayoutSettings& settings) {
    const float size = settings.fontSize;
    if (settings.font)
        return {settings.font->Ascent(size), settings.font->Descent(size),
                settings.font->LineHeight(size) + settings.lineSpacing};
    return {0.8f * size, -0.2f * size, 1.2f * size + settings.lineSpacing};
}

// Overwrites widths from an earlier call, so the same items can be measured again at another size.
void MeasureItems(std::vector<Item>& items, const TextLayoutSettings& settings) {
    const float size = settings.fontSize;
    char32_t previous = 0;
    for (auto& item : items) {
        if (item.kind == Item::Kind::Break) {
            // Kerning applies between neighbouring characters, so a break or a sprite ends the
            // pair.
            previous = 0;
        } else if (item.kind == Item::Kind::Sprite) {
            // The height follows the font size and the width follows from the sprite's shape: a 64
            // by 32 sprite at height 20 is 40 wide. An unknown sprite counts as square.
            const float height = size * settings.spriteScale;
            float aspect = 1.0f;
            if (settings.spriteAtlas && item.sprite >= 0) {
                if (auto sprite = settings.spriteAtlas->SpriteAt(static_cast<std::size_t>(item.sprite));
                    sprite && sprite->rect.height > 0.0f)
                    aspect = sprite->rect.width / sprite->rect.height;
            }
            item.spriteSize = {height * aspect, height};
            item.width = item.spriteSize.x;
            previous = 0;
        } else {
            if (settings.font) {
                item.width = settings.font->Advance(item.codepoint, size);
                // The kerning is booked on the second character of the pair, so it moves that
                // character's end and everything after it, not its own pen position.
                if (previous != 0)
                    item.width += settings.font->Kerning(previous, item.codepoint, size);
            } else {
                item.width = 0.5f * size;
            }
            previous = item.codepoint;
        }
    }
}

bool IsSpace(const Item& item) {
    // A no-break space is not a place to break.
    return item.kind == Item::Kind::Char && item.codepoint == U' ';
}

// A half-open range of item indices. The break item or the space at which a line was wrapped lies
// between two ranges and belongs to neither.
struct LineRange {
    int begin;
    int end;
    bool forced;  // ended by a line break (or the end of the text)
};

// Greedy wrapping at the last space seen. With "aa bb", items 10 wide and a limit of 35, the first
// 'b' would end at 40, so the lines are items 0 to 2 and 3 to 5, ends excluded. The result has at
// least one line, even for an empty text, and a final break adds an empty line.
std::vector<LineRange> BreakLines(const std::vector<Item>& items, bool wrap, float maxWidth) {
    std::vector<LineRange> lines;
    const int n = static_cast<int>(items.size());
    int start = 0;
    int lastSpace = -1;
    float x = 0.0f;
    // A zero, negative or non-finite width means no limit, not a wrap at every word.
    const bool limited = wrap && std::isfinite(maxWidth) && maxWidth > 0.0f;
    for (int i = 0; i < n; ++i) {
        const Item& item = items[static_cast<std::size_t>(i)];
        if (item.kind == Item::Kind::Break) {
            lines.push_back({start, i, true});
            start = i + 1;
            lastSpace = -1;
            x = 0.0f;
            continue;
        }
        // Only between words: a word alone on its line stays whole however wide it is.
        if (limited && !IsSpace(item) && lastSpace >= start && x + item.width > maxWidth + 1e-3f) {
            lines.push_back({start, lastSpace, false});
            start = lastSpace + 1;
            lastSpace = -1;
            // Items between the space and `i` have moved to the new line, so their widths are
            // summed again; starting from 0 would let the line run too long.
            x = 0.0f;
            for (int k = start; k < i; ++k)
                x += items[static_cast<std::size_t>(k)].width;
        }
        if (IsSpace(item))
            lastSpace = i;
        x += item.width;
    }
    // The last line counts as forced, which keeps justification from stretching it.
    lines.push_back({start, n, true});
    return lines;
}

// Trailing spaces count neither in the width nor in `spaces`, so they do not shift centred or
// right-aligned lines or thin out justification. "a b " with items 10 wide gives 30 and one space.
float LineWidth(const std::vector<Item>& items, const LineRange& line, int& spaces) {
    int end = line.end;
    while (end > line.begin && IsSpace(items[static_cast<std::size_t>(end - 1)]))
        --end;
    float width = 0.0f;
    spaces = 0;
    for (int k = line.begin; k < end; ++k) {
        width += items[static_cast<std::size_t>(k)].width;
        spaces += IsSpace(items[static_cast<std::size_t>(k)]) ? 1 : 0;
    }
    return width;
}

void Extend(Rect& rect, bool& fresh, const Rect& box) {
    // The first box replaces the rectangle; a union with its initial value would stretch it
    // towards the origin.
    if (fresh) {
        rect = box;
        fresh = false;
        return;
    }
    rect = RectFromMinMax(glm::min(rect.Min(), box.Min()), glm::max(MaxCorner(rect), MaxCorner(box)));
}

// Whether the items, measured at `settings.fontSize`, fit `rect` in width and height.
bool Fits(const std::vector<Item>& items, const TextLayoutSettings& settings, const Rect& rect) {
    const auto ranges = BreakLines(items, settings.wordWrapping, rect.width);
    for (const LineRange& range : ranges) {
        int spaces = 0;
        // Wrapping alone does not ensure the width, since a word wider than the rectangle stays
        // whole. The small tolerance absorbs rounding in the sums.
        if (LineWidth(items, range, spaces) > rect.width + 1e-3f)
            return false;
    }
    const Metrics metrics = MetricsOf(settings);
    // One box height plus a baseline distance for each further line: without a font, size 10 and
    // three lines need 10 + 2 * 12 = 34. BreakLines returns at least one line, so the subtraction
    // cannot wrap around.
    const float total =
        (metrics.ascent - metrics.descent) + static_cast<float>(ranges.size() - 1) * metrics.lineHeight;
    return total <= rect.height + 1e-3f;
}

// The largest size from the wanted one down to the floor at which the text fits the rectangle;
// the floor when none does. Leaves the items measured at the size it returns.
float FittedSize(std::vector<Item>& items, TextLayoutSettings settings, const Rect& rect) {
    const float wanted = settings.fontSize;
    const float floor = settings.minFontSize;
    MeasureItems(items, settings);
    // Nothing shrinks when the floor is 0 or not below the wanted size, or when the rectangle has
    // no area. Measure relies on the latter by passing a zero height.
    if (!(floor > 0.0f && floor < wanted) || !(rect.width > 0.0f && rect.height > 0.0f) ||
        Fits(items, settings, rect))
        return wanted;
    settings.fontSize = floor;
    MeasureItems(items, settings);
    if (!Fits(items, settings, rect))
        return floor;
    // Fitting grows less likely with the size (a wrap point may move, never by much): a bisection
    // down to a tenth of a unit finds the size to within what the eye tells apart.
    float low = floor;
    // From here on `low` is a size that fitted and `high` one that did not. Between 12 and 36 the
    // first try is 24, and eight halvings bring the gap from 24 down to about 0.09.
    float high = wanted;
    while (high - low > 0.1f) {
        settings.fontSize = (low + high) * 0.5f;
        MeasureItems(items, settings);
        (Fits(items, settings, rect) ? low : high) = settings.fontSize;
    }
    // The last size tried may have been one that failed, so the items are measured once more at
    // the size returned.
    settings.fontSize = low;
    MeasureItems(items, settings);
    return low;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextLayoutSettings& requested, const Rect& rect) {
    Parser parser{requested, {}, {}, {}, -1};
    parser.Run(text);
    std::vector<Item>& items = parser.items;
    TextLayoutSettings settings = requested;
    // Must come before BreakLines: it leaves the items measured at the size returned here, and
    // lines broken with other widths would not match the glyphs.
    settings.fontSize = FittedSize(items, requested, rect);
    const Metrics metrics = MetricsOf(settings);
    const auto ranges = BreakLines(items, settings.wordWrapping, rect.width);

    TextLayout layout;
    layout.fontSize = settings.fontSize;
    layout.links = std::move(parser.links);
    const int lineCount = static_cast<int>(ranges.size());
    const float total =
        (metrics.ascent - metrics.descent) + static_cast<float>(lineCount - 1) * metrics.lineHeight;
    // The top edge of the text block. In a rectangle from 0 to 100 with a block 22 high, Top gives
    // 100, Middle 61 and Bottom 22.
    float blockTop = rect.YMax();
    if (settings.vertical == VerticalAlignment::Middle)
        blockTop = rect.y + (rect.height + total) * 0.5f;
    else if (settings.vertical == VerticalAlignment::Bottom)
        blockTop = rect.y + total;

    float widest = 0.0f;
    // Per link, the rectangle on the line being laid out.
    std::vector<Rect> linkLine(layout.links.size());
    std::vector<bool> linkFresh(layout.links.size(), true);
    for (int l = 0; l < lineCount; ++l) {
        const LineRange& range = ranges[static_cast<std::size_t>(l)];
        int spaces = 0;
        const float width = LineWidth(items, range, spaces);
        widest = std::max(widest, width);
        float x = rect.x;
        float extraPerSpace = 0.0f;
        switch (settings.horizontal) {
            case HorizontalAlignment::Center:
                x += (rect.width - width) * 0.5f;
                break;
            case HorizontalAlignment::Right:
                x += rect.width - width;
                break;
            case HorizontalAlignment::Justified:
                // The spare width is shared among the inner spaces: 100 - 80 over 4 spaces adds 5
                // to each. Lines ended by a break, lines without spaces and lines already too wide
                // start at the left unstretched.
                if (!range.forced && spaces > 0 && rect.width > width)
                    extraPerSpace = (rect.width - width) / static_cast<float>(spaces);
                break;
            case HorizontalAlignment::Left:
                break;
        }
        // With the block top at 61, ascent 8 and a line height of 12, the baselines are 53, 41 and
        // so on downwards.
        const float baseline = blockTop - metrics.ascent - static_cast<float>(l) * metrics.lineHeight;
        // Records where the line's glyphs start in the shared list; the count grows below and
        // leaves sprites out.
        Line line{baseline, width, static_cast<int>(layout.glyphs.size()), 0};
        // Reset for each line so that a link wrapped over two lines gets two rectangles instead of
        // one box that also covers unrelated text.
        std::fill(linkFresh.begin(), linkFresh.end(), true);
        for (int k = range.begin; k < range.end; ++k) {
            const Item& item = items[static_cast<std::size_t>(k)];
            float advance = item.width;
            if (item.kind == Item::Kind::Sprite) {
                // Centres the sprite on the line's box: baseline 53, ascent 8 and descent -2 give
                // 56, so a sprite 10 high spans 51 to 61.
                const float centre = baseline + (metrics.ascent + metrics.descent) * 0.5f;
                layout.sprites.push_back(
                    {item.sprite,
                     {x, centre - item.spriteSize.y * 0.5f, item.spriteSize.x, item.spriteSize.y},
                     item.color,
                     item.link});
            } else {
                if (IsSpace(item))
                    advance += extraPerSpace;
                layout.glyphs.push_back(
                    {item.codepoint, {x, baseline}, settings.fontSize, item.color, item.link});
                ++line.glyphCount;
            }
            if (item.link >= 0) {
                const auto li = static_cast<std::size_t>(item.link);
                // An element of vector<bool> cannot bind to the bool reference Extend takes, so
                // the flag is copied out and written back.
                bool fresh = linkFresh[li];
                // The box has the line's full height, also for low letters and sprites, and
                // includes the justified space, which leaves no gaps between a link's words.
                Extend(linkLine[li], fresh,
                       {x, baseline + metrics.descent, advance, metrics.ascent - metrics.descent});
                linkFresh[li] = fresh;
            }
            x += advance;
        }
        for (std::size_t li = 0; li < layout.links.size(); ++li)
            if (!linkFresh[li])
                layout.links[li].rects.push_back(linkLine[li]);
        layout.lines.push_back(line);
    }
    // The widest line and the block's height at the size actually used, whether or not they fit
    // the rectangle.
    layout.preferredSize = {widest, total};
    return layout;
}

// Runs the full layout in a rectangle of zero height, which rules out shrinking, and keeps only
// the size. Without a finite `maxWidth` wrapping is off, so only breaks in the text start new
// lines.
glm::vec2 TextLayout::Measure(std::string_view text, const TextLayoutSettings& settings, float maxWidth) {
    TextLayoutSettings measuring = settings;
    measuring.horizontal = HorizontalAlignment::Left;
    const bool limited = std::isfinite(maxWidth);
    measuring.wordWrapping = settings.wordWrapping && limited;
    return Build(text, measuring, {0.0f, 0.0f, limited ? maxWidth : 0.0f, 0.0f}).preferredSize;
}

// The point must be in the same space as the rectangle given to Build. Where rectangles of several
// links overlap, the link opened first wins.
int TextLayout::LinkAt(const glm::vec2& localPoint) const {
    for (std::size_t i = 0; i < links.size(); ++i)
        for (const auto& rect : links[i].rects)
            if (rect.Contains(localPoint))
                return static_cast<int>(i);
    return -1;
}

}  // namespace Engine::UI
