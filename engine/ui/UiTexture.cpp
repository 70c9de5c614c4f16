/*
 * Holds an image's pixels, bottom row first, either handed over at construction or read from a
 * file the first time Pixels() is called. Load() checks the file's header against the declared
 * size before decoding and falls back to a magenta fill when the image can't be used. SetPixels()
 * swaps in new pixels and raises the version, which the renderer compares with the one it uploaded
 * to decide whether to upload again.
 */
#include "engine/ui/UiTexture.h"

#include "engine/core/Log.h"

#include <stb_image.h>

#include <cstring>

namespace Engine::UI {

UiTexture::UiTexture(std::string name, std::filesystem::path imagePath, int width, int height)
    : _name(std::move(name)), _imagePath(std::move(imagePath)), _width(width), _height(height) {}

UiTexture::UiTexture(std::string name, int width, int height, Format format, std::vector<std::uint8_t> pixels)
    : _name(std::move(name)),
      _width(width),
      _height(height),
      _format(format),
      _pixels(std::move(pixels)),
      _loaded(true) {
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                 (format == Format::Rgba8 ? 4u : 1u);
    if (_pixels.size() != expected) {
        Log::ErrorFormat("Texture {0}: {1} bytes of pixels for {2} x {3}", _name, _pixels.size(), width,
                         height);
        // Keeps the buffer at the size readers compute from width, height and format: opaque white
        // for Rgba8, full coverage for Alpha8.
        _pixels.assign(expected, 255);
    }
}

const std::vector<std::uint8_t>& UiTexture::Pixels() const {
    Load();
    return _pixels;
}

// Input of the wrong size is logged and dropped, leaving the old pixels and version in place.
// Accepted pixels also mark the texture as loaded, so a file not yet read can't overwrite them
// later.
void UiTexture::SetPixels(std::vector<std::uint8_t> pixels) {
    const std::size_t expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) *
                                 (_format == Format::Rgba8 ? 4u : 1u);
    if (pixels.size() != expected) {
        Log::ErrorFormat("Texture {0}: {1} bytes of pixels for {2} x {3}", _name, pixels.size(), _width,
                         _height);
        return;
    }
    _pixels = std::move(pixels);
    _loaded = true;
    ++_version;
}

void UiTexture::Load() const {
    if (_loaded)
        return;
    // Set before the attempt, so a failed read keeps its magenta and is neither retried nor logged
    // again.
    _loaded = true;
    // Negative sides count as 0. A 2 × 3 image gives 6 pixels, so 24 bytes as RGBA.
    const std::size_t count =
        static_cast<std::size_t>(std::max(_width, 0)) * static_cast<std::size_t>(std::max(_height, 0));
    const auto fillMagenta = [&] {
        _pixels.resize(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            _pixels[i * 4 + 0] = 255;
            _pixels[i * 4 + 1] = 0;
            _pixels[i * 4 + 2] = 255;
            _pixels[i * 4 + 3] = 255;
        }
    };
    const std::string file = _imagePath.string();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header first: an image too large, or not the declared size, is never decoded.
    if (stbi_info(file.c_str(), &width, &height, &channels) == 0) {
        Log::ErrorFormat("Texture {0}: cannot read {1}: {2}", _name, file,
                         stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unknown error");
        fillMagenta();
        return;
    }
    if (width > MaxImageSide || height > MaxImageSide) {
        Log::ErrorFormat("Texture {0}: {1} is {2} x {3}, larger than {4} pixels a side", _name, file, width,
                         height, MaxImageSide);
        fillMagenta();
        return;
    }
    if (width != _width || height != _height) {
        Log::ErrorFormat("Texture {0}: {1} is {2} x {3}, expected {4} x {5}", _name, file, width, height,
                         _width, _height);
        fillMagenta();
        return;
    }
    // Images are stored top row first; the screen's y grows upwards.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever channels the file has, which the count * 4 copy relies
    // on. The call writes width and height anew, hence the second size check before copying.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (data != nullptr && width == _width && height == _height) {
        _pixels.assign(data, data + count * 4);
    } else {
        Log::ErrorFormat("Texture {0}: cannot read {1}: {2}", _name, file,
                         stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unknown error");
        fillMagenta();
    }
    if (data != nullptr)
        stbi_image_free(data);
}

const std::shared_ptr<UiTexture>& UiTexture::White() {
    // Created once and shared, so the renderer can recognise it by pointer and use the batch's own
    // white instead of uploading it.
    static const std::shared_ptr<UiTexture> white = std::make_shared<UiTexture>(
        "White", 1, 1, Format::Rgba8, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

}  // namespace Engine::UI
