/*
 * Stores pixels as one tightly packed byte array and writes them out as PNG. Resize sets the
 * dimensions and the array together, and the other functions rely on the two agreeing. WritePng
 * checks that agreement, encodes through a callback into a temporary file, and renames it only
 * once each write, the flush and the close have succeeded.
 */
#include "engine/render/backend/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// The writer's functions stay private to this file so another module may bring its own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

void Image::Resize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Clears old content as well, leaving each pixel transparent black. Widening before the
    // multiplication keeps large sizes from overflowing int.
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Image::Pixel Image::At(int x, int y) const {
    // Four bytes per pixel, row by row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4
    // = 36. Nothing checks the range here.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::FlipRows() {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // The two indices meet in the middle, so an odd height leaves its centre row alone and an
    // empty picture skips the loop.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(top) * stride;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

namespace {

struct PngSink {
    std::FILE* file;
    bool failed = false;
};

// The encoder's callback returns nothing, so a short write is remembered in the sink. Later
// successful writes do not reset the flag.
void WriteToFile(void* context, void* data, int size) {
    auto* sink = static_cast<PngSink*>(context);
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size))
        sink->failed = true;
}

}  // namespace

Result<std::string> WritePng(const Image& image, const std::string& path) {
    using R = Result<std::string>;
    // The encoder reads width * height * 4 bytes without knowing the vector's size, so a mismatch
    // must be refused first.
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return R::Failure(fmt::format("no picture to write to {0}", path));
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return R::Failure(fmt::format("cannot write {0}: {1}", path, std::strerror(errno)));
    PngSink sink{file};
    const int ok = stbi_write_png_to_func(WriteToFile, &sink, image.width, image.height, 4, image.rgba.data(),
                                          image.width * 4);
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    // Closed in a separate statement so that the file is released even when the flush failed.
    // Buffered data may reach the disk only here, so the result counts too.
    const bool closed = std::fclose(file) == 0;
    if (ok == 0 || sink.failed || !flushed || !closed) {
        std::remove(partial.c_str());
        return R::Failure(fmt::format("cannot write {0}: the PNG could not be written in full", path));
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        // The reason is copied before the clean-up, because std::remove may change errno.
        const std::string reason = std::strerror(errno);
        std::remove(partial.c_str());
        return R::Failure(fmt::format("cannot write {0}: {1}", path, reason));
    }
    return R::Success(path);
}

}  // namespace Engine
