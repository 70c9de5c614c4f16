#pragma once

#include "engine/core/Result.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiTexture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::UI {

// A TrueType font read with stb_truetype: metrics for laying text out (no GL needed) and, for
// drawing, a glyph atlas rasterised on first use. Sizes are pixels per em. Fonts are local files
// the installation provides (the parser is not hardened against hostile font files).
class Font {
public:
    // A glyph as rasterised in the atlas, at the atlas's bake size.
    struct Glyph {
        Rect uv;                 // in the atlas texture
        glm::vec2 offset{0.0f};  // lower-left corner relative to the pen on the baseline
        glm::vec2 size{0.0f};    // bitmap size
        bool present = false;    // false for glyphs outside the baked ranges
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static Result<std::shared_ptr<Font>> Load(const std::filesystem::path& path);
    static Result<std::shared_ptr<Font>> FromMemory(std::string name, std::vector<unsigned char> data);

    // The interface font: the file set with SetDefaultFontPath, else the one named by the
    // VARNEL_FONT environment variable, else DejaVu Sans from the system's font folders. Null
    // (with one warning) when none can be read; texts then lay out with stand-in metrics.
    static std::shared_ptr<Font> Default();
    static void SetDefaultFontPath(std::filesystem::path path);
    // The game's own face for labels and titles: the file set with SetDisplayFontPath, read on
    // first use; the interface font (Default) when none is set or it cannot be read (one warning).
    static std::shared_ptr<Font> Display();
    static void SetDisplayFontPath(std::filesystem::path path);
    // Looks for a font file by name in the usual system and user font folders.
    static std::optional<std::filesystem::path> FindSystemFont(std::string_view fileName = "DejaVuSans.ttf");

    const std::string& Name() const { return _name; }

    // Distance from the baseline up to the top of the tallest glyphs, down to the bottom
    // (negative), and from one baseline to the next.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    // An atlas texture (one channel of coverage), rasterised the first time it is asked for: the
    // small one, or with `large` the one for titles, rasterised big enough that large text is
    // drawn scaled down, never blown up from small glyphs.
    const std::shared_ptr<UiTexture>& AtlasTexture(bool large = false) const;
    // The atlas glyph for a code point; a missing one falls back to '?'.
    const Glyph& AtlasGlyph(char32_t codepoint, bool large = false) const;
    // The sizes the atlas glyphs are rasterised at, and the text size from which the large atlas
    // draws a text.
    static constexpr float BakeSize = 32.0f;
    static constexpr float LargeBakeSize = 96.0f;
    static constexpr float LargeTextSize = 80.0f;
    static constexpr float AtlasBakeSize(bool large) { return large ? LargeBakeSize : BakeSize; }

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);
    void Bake(bool large) const;

    std::unique_ptr<Impl> _impl;
    std::string _name;
};

}  // namespace Engine::UI
