/*
 * Reads TrueType data through stb_truetype, answers text measurements in pixels, and renders a
 * fixed set of characters into glyph atlases. Loading goes from file to memory to a checked
 * `Impl`; measuring then works straight from the font tables, while an atlas is baked the first
 * time its texture or a glyph is asked for. Two process-wide fonts, the interface and the display
 * one, are loaded on demand behind a mutex. That mutex doesn't cover the caches inside a font,
 * which even const methods fill.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace Engine::UI {

namespace {

// Checked against the file size before reading, so an oversized file is never pulled into memory,
// and again for data passed in directly.
constexpr std::uintmax_t MaxFontBytes = 64u * 1024u * 1024u;
// The small atlas holds every baked range at Font::BakeSize; the large one, for titles, holds
// them at Font::LargeBakeSize on a bigger page.
constexpr int AtlasSides[2] = {1024, 2048};

// The code points baked into the atlas: Latin-1 and the common punctuation and symbols.
struct Range {
    char32_t first;
    int count;
};
// Pairs are first code point and count, so {0x20, 0x5F} covers 0x20 to 0x7E. `Bake` walks its pack
// ranges and this table by the same index, so their order must match. Keep '?' covered, because it
// stands in for characters without an atlas glyph.
constexpr Range BakedRanges[] = {{0x20, 0x5F}, {0xA0, 0x60}, {0x2010, 0x18}, {0x2030, 0x10}, {0x20AC, 1},
                                 {0x2122, 1},  {0x2190, 4},  {0x2713, 2},    {0x2605, 2}};

// The `tried` flags remember the attempt, not its success: a null font with the flag set means
// loading failed and isn't repeated until a new path is set.
struct DefaultFontState {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;
    std::shared_ptr<Font> font;
    bool tried = false;
    std::optional<std::filesystem::path> displayPath;
    std::shared_ptr<Font> display;
    bool displayTried = false;
};

// A function-local static is built on first use, so calls during the start-up of other statics
// still find a valid mutex.
DefaultFontState& DefaultState() {
    static DefaultFontState state;
    return state;
}

}  // namespace

struct Font::Impl {
    // `info` keeps a raw pointer into these bytes, so they must stay unchanged for as long as the
    // font lives.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1.0f;  // scale for 1 pixel per em
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    // Also remembers 0, the index for a character the font lacks, so failed lookups aren't
    // repeated.
    mutable std::unordered_map<char32_t, int> glyphIndices;
    mutable std::unordered_map<char32_t, int> advances;  // font units
    struct Tier {
        std::shared_ptr<UiTexture> atlas;
        std::unordered_map<char32_t, Glyph> glyphs;
        Glyph missing;
        bool baked = false;
    };
    // Index 0 is the small atlas and 1 the large one, in step with `AtlasSides`.
    mutable Tier tiers[2];

    int GlyphIndex(char32_t codepoint) const {
        auto it = glyphIndices.find(codepoint);
        if (it != glyphIndices.end())
            return it->second;
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        glyphIndices.emplace(codepoint, index);
        return index;
    }
};

Font::Font(std::unique_ptr<Impl> impl, std::string name) : _impl(std::move(impl)), _name(std::move(name)) {}

Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& path) {
    using Out = Result<std::shared_ptr<Font>>;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return Out::Failure(fmt::format("{0}: cannot be read ({1})", path.string(), error.message()));
    if (size == 0 || size > MaxFontBytes)
        return Out::Failure(fmt::format("{0}: not a usable font file ({1} bytes)", path.string(), size));
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Out::Failure(fmt::format("{0}: cannot be read", path.string()));
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromMemory(path.filename().string(), std::move(data));
}

Result<std::shared_ptr<Font>> Font::FromMemory(std::string name, std::vector<unsigned char> data) {
    using Out = Result<std::shared_ptr<Font>>;
    // stb_truetype is given no data length, so input too short to hold a header is turned away
    // before it reads anything.
    if (data.size() < 12 || data.size() > MaxFontBytes)
        return Out::Failure(fmt::format("{0}: not a TrueType font", name));
    auto impl = std::make_unique<Impl>();
    // Moved into place before `stbtt_InitFont`, which records the buffer's address.
    impl->data = std::move(data);
    // Index 0 takes the first font of a collection file; a negative offset means the data isn't a
    // font it knows.
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
        return Out::Failure(fmt::format("{0}: not a TrueType font", name));
    // Despite the name, this is pixels per font unit at size 1: a font with 2048 units per em
    // gives 1/2048.
    impl->unitsPerEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Written as a negated comparison so that NaN is refused too. Descent is normally negative, so
    // an ascent at or below it leaves no line height.
    if (!(impl->unitsPerEm > 0.0f) || impl->ascent <= impl->descent)
        return Out::Failure(fmt::format("{0}: has no usable metrics", name));
    return Out::Success(std::shared_ptr<Font>(new Font(std::move(impl), std::move(name))));
}

// Tries the usual path, then the system folders, then the user's. `HOME` is consulted only if
// `XDG_DATA_HOME` is unset or empty. Within a folder tree the first name match wins, in whatever
// order the file system lists entries.
std::optional<std::filesystem::path> Font::FindSystemFont(std::string_view fileName) {
    std::vector<std::filesystem::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0')
        roots.emplace_back(std::filesystem::path(dataHome) / "fonts");
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        roots.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    // The Debian location first, so the usual case needs no directory walk.
    const std::filesystem::path usual = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName;
    std::error_code error;
    if (std::filesystem::is_regular_file(usual, error))
        return usual;
    for (const auto& root : roots) {
        std::filesystem::recursive_directory_iterator it(
            root, std::filesystem::directory_options::skip_permission_denied, error);
        // A root that doesn't exist lands here; clearing the error lets the next one be searched.
        if (error) {
            error.clear();
            continue;
        }
        for (const auto end = std::filesystem::recursive_directory_iterator(); it != end;
             it.increment(error)) {
            if (error)
                break;
            if (it->path().filename() == fileName && it->is_regular_file(error))
                return it->path();
        }
        error.clear();
    }
    return std::nullopt;
}

// Clearing `tried` makes the next `Default` call load again. Texts still holding the former font
// keep it alive through their shared pointer.
void Font::SetDefaultFontPath(std::filesystem::path path) {
    auto& state = DefaultState();
    std::lock_guard lock(state.mutex);
    state.path = std::move(path);
    state.font.reset();
    state.tried = false;
}

// The path set in code comes first, then `VARNEL_FONT`, then the system search. A chosen file that
// fails to load doesn't fall through to the next source. The lock is held while loading, so
// simultaneous first callers wait and get the same font.
std::shared_ptr<Font> Font::Default() {
    auto& state = DefaultState();
    std::lock_guard lock(state.mutex);
    if (state.tried)
        return state.font;
    // Set before any early return, so a failure is warned about once instead of on each call.
    state.tried = true;
    std::optional<std::filesystem::path> path = state.path;
    if (!path) {
        if (const char* env = std::getenv("VARNEL_FONT"); env != nullptr && *env != '\0')
            path = std::filesystem::path(env);
    }
    if (!path)
        path = FindSystemFont();
    if (!path) {
        Log::Warning(
            "No interface font found (install fonts-dejavu-core or set VARNEL_FONT); texts use stand-in "
            "metrics");
        return nullptr;
    }
    auto loaded = Load(*path);
    if (!loaded) {
        Log::WarningFormat("Interface font unusable: {0}; texts use stand-in metrics", loaded.Error());
        return nullptr;
    }
    state.font = loaded.Value();
    return state.font;
}

void Font::SetDisplayFontPath(std::filesystem::path path) {
    auto& state = DefaultState();
    std::lock_guard lock(state.mutex);
    state.displayPath = std::move(path);
    state.display.reset();
    state.displayTried = false;
}

// The inner block releases the lock before `Default` takes the same mutex; calling it with the
// lock held would deadlock, as the mutex isn't recursive.
std::shared_ptr<Font> Font::Display() {
    {
        auto& state = DefaultState();
        std::lock_guard lock(state.mutex);
        if (!state.displayTried && state.displayPath) {
            state.displayTried = true;
            auto loaded = Load(*state.displayPath);
            if (loaded)
                state.display = loaded.Value();
            else
                Log::WarningFormat("Display font unusable: {0}; texts use the interface font",
                                   loaded.Error());
        }
        if (state.display)
            return state.display;
    }
    return Default();
}

float Font::Ascent(float size) const {
    return static_cast<float>(_impl->ascent) * _impl->unitsPerEm * size;
}

float Font::Descent(float size) const {
    return static_cast<float>(_impl->descent) * _impl->unitsPerEm * size;
}

// Subtracting the usually negative descent adds it to the height. With ascent 1900, descent -500,
// no gap and 2048 units per em, size 16 gives 2400 / 2048 * 16 = 18.75 pixels.
float Font::LineHeight(float size) const {
    return static_cast<float>(_impl->ascent - _impl->descent + _impl->lineGap) * _impl->unitsPerEm * size;
}

// Asks the font file, not the atlas: a character outside the baked ranges can be reported here and
// still be drawn with the substitute glyph.
bool Font::HasGlyph(char32_t codepoint) const {
    return _impl->GlyphIndex(codepoint) != 0;
}

float Font::Advance(char32_t codepoint, float size) const {
    auto it = _impl->advances.find(codepoint);
    if (it == _impl->advances.end()) {
        int index = _impl->GlyphIndex(codepoint);
        // A character the font lacks takes the width of '?', matching the glyph `AtlasGlyph`
        // returns for it. The result is cached under the original character, in font units, so one
        // entry serves all sizes.
        if (index == 0 && codepoint != U'?')
            index = _impl->GlyphIndex(U'?');
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&_impl->info, index, &advance, &bearing);
        it = _impl->advances.emplace(codepoint, advance).first;
    }
    return static_cast<float>(it->second) * _impl->unitsPerEm * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const int a = _impl->GlyphIndex(left);
    const int b = _impl->GlyphIndex(right);
    if (a == 0 || b == 0)
        return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, a, b)) * _impl->unitsPerEm * size;
}

void Font::Bake(bool large) const {
    Impl::Tier& tier = _impl->tiers[large ? 1 : 0];
    if (tier.baked)
        return;
    // Marked first, so a failed bake leaves a blank atlas instead of being retried on each glyph
    // request.
    tier.baked = true;
    const int side = AtlasSides[large ? 1 : 0];
    const float bakeSize = large ? LargeBakeSize : BakeSize;
    std::vector<unsigned char> topDown(static_cast<std::size_t>(side) * side, 0);
    stbtt_pack_context context;
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const auto& range : BakedRanges) {
        packed.emplace_back(static_cast<std::size_t>(range.count));
        stbtt_pack_range r{};
        // The macro selects size per em rather than per ascent-to-descent height, the same basis
        // as `unitsPerEm`, so baked glyphs and measured advances scale alike.
        r.font_size = STBTT_POINT_SIZE(bakeSize);
        r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
        r.num_chars = range.count;
        // Stays valid as `packed` grows, since moving an inner vector keeps its heap buffer.
        r.chardata_for_range = packed.back().data();
        ranges.push_back(r);
    }
    // A texel of padding more on the large page: it is drawn scaled down, and filtering reaches
    // further there.
    if (stbtt_PackBegin(&context, topDown.data(), side, side, 0, large ? 2 : 1, nullptr)) {
        stbtt_PackSetOversampling(&context, 1, 1);
        // Characters that find no room keep their zeroed entry and become empty rectangles.
        if (!stbtt_PackFontRanges(&context, _impl->data.data(), 0, ranges.data(),
                                  static_cast<int>(ranges.size())))
            Log::WarningFormat("Font {0}: some glyphs did not fit the atlas", _name);
        stbtt_PackEnd(&context);
    }
    // Rows bottom-up, as every texture of the interface.
    std::vector<std::uint8_t> bottomUp(topDown.size());
    for (int row = 0; row < side; ++row)
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(row) * side, side,
                    bottomUp.begin() + static_cast<std::ptrdiff_t>(side - 1 - row) * side);
    tier.atlas = std::make_shared<UiTexture>(_name + (large ? " large glyphs" : " glyphs"), side, side,
                                             UiTexture::Format::Alpha8, std::move(bottomUp));
    const float w = static_cast<float>(side);
    const float h = static_cast<float>(side);
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        for (int i = 0; i < ranges[r].num_chars; ++i) {
            const stbtt_packedchar& pc = packed[r][static_cast<std::size_t>(i)];
            const char32_t codepoint = BakedRanges[r].first + static_cast<char32_t>(i);
            // Left out of the map so that lookups fall back to `missing`.
            if (_impl->GlyphIndex(codepoint) == 0)
                continue;
            Glyph glyph;
            glyph.present = true;
            const float gw = static_cast<float>(pc.x1 - pc.x0);
            const float gh = static_cast<float>(pc.y1 - pc.y0);
            glyph.size = {gw, gh};
            // stb measures down from the baseline to the glyph's top; this turns it into the
            // lower-left corner with y up. A `yoff` of -20 and height 25 give -5, five pixels
            // below the baseline.
            glyph.offset = {pc.xoff, -(pc.yoff + gh)};
            // Lower-left corner, then width and height, in the flipped page: on a 1024 side, a
            // bottom edge at row 256 becomes v = 0.75.
            glyph.uv = {static_cast<float>(pc.x0) / w, 1.0f - static_cast<float>(pc.y1) / h, gw / w, gh / h};
            tier.glyphs.emplace(codepoint, glyph);
        }
    }
    // If the font has no '?' either, `missing` stays a default glyph.
    if (auto it = tier.glyphs.find(U'?'); it != tier.glyphs.end())
        tier.missing = it->second;
}

const std::shared_ptr<UiTexture>& Font::AtlasTexture(bool large) const {
    Bake(large);
    return _impl->tiers[large ? 1 : 0].atlas;
}

// The reference stays valid for the font's lifetime, as the glyph map isn't changed after baking.
const Font::Glyph& Font::AtlasGlyph(char32_t codepoint, bool large) const {
    Bake(large);
    const Impl::Tier& tier = _impl->tiers[large ? 1 : 0];
    auto it = tier.glyphs.find(codepoint);
    return it != tier.glyphs.end() ? it->second : tier.missing;
}

}  // namespace Engine::UI
