#pragma once
// RGBA8 pixels in memory, top row first (as PNG files and screenshots store them).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, Color fill = colors::clear);

    // x from the left, y from the top. Throws std::out_of_range outside the image.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
    void FlipRows();
    // The next level of a mipmap chain: half as wide and as high (at least 1), each pixel the mean
    // of the 2 x 2 it covers (an odd last row or column is left out).
    Image Halved() const;

    // A file larger than this, or a picture of more pixels, is refused before it is decoded: a
    // small file cannot demand a huge buffer.
    static constexpr std::uintmax_t kMaxPngBytes = 64u << 20;
    static constexpr long long kMaxPngPixels = 1ll << 26;

    // Throw std::runtime_error naming the file, and the cause where known, when it cannot be read
    // (or is too large) or written.
    static Image LoadPng(const std::string& path);
    void WritePng(const std::string& path) const;
};

}  // namespace engine
