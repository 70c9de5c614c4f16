#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// An 8-bit RGBA picture, rows from the TOP down (the order PNG files and people use; GL's read-back
// is flipped into it).
struct Image {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
    void Resize(int w, int h);
    // (x, y) with y counted from the top; only inside the picture.
    Pixel At(int x, int y) const;
    // Reverses the row order in place (bottom-up ↔ top-down).
    void FlipRows();
};

// Writes the picture as a PNG file. Returns the path written, or why it could not be.
Result<std::string> WritePng(const Image& image, const std::string& path);

}  // namespace Engine
