#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

// The pixels of an image that screen elements draw from (a sprite atlas, a font's glyph atlas).
// Main thread only. Headless code only needs the size; the pixels are read from disk or generated the first
// time a renderer asks for them, and Version() changes whenever they change so it can upload again.
class UiTexture {
public:
    enum class Format {
        Rgba8,   // 4 bytes per pixel
        Alpha8,  // 1 byte per pixel: coverage, drawn in the vertex colour
    };

    // The longest side, in pixels, of an image read from a file: 4096² RGBA is 64 MiB; a larger
    // image is refused from its header, before anything is decoded.
    static constexpr int MaxImageSide = 4096;

    // A texture whose pixels come from an image file (PNG and what stb_image reads).
    UiTexture(std::string name, std::filesystem::path imagePath, int width, int height);
    // A texture whose pixels are given now. `pixels` holds width × height pixels of `format`,
    // rows from the bottom up.
    UiTexture(std::string name, int width, int height, Format format, std::vector<std::uint8_t> pixels);

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Format PixelFormat() const { return _format; }
    std::uint64_t Version() const { return _version; }

    // The pixels, rows from the bottom up; loaded on first call. An unreadable, mis-sized or too
    // large image logs an error once and yields an opaque magenta image of the declared size.
    const std::vector<std::uint8_t>& Pixels() const;
    // Replaces the pixels (same size and format).
    void SetPixels(std::vector<std::uint8_t> pixels);

    // A 1 × 1 opaque white texture: what a graphic without a picture draws with.
    static const std::shared_ptr<UiTexture>& White();

private:
    void Load() const;

    std::string _name;
    std::filesystem::path _imagePath;
    int _width;
    int _height;
    Format _format = Format::Rgba8;
    mutable std::vector<std::uint8_t> _pixels;
    mutable bool _loaded = false;
    std::uint64_t _version = 1;
};

}  // namespace Engine::UI
