/*
 * Keeps a picture as 8-bit RGBA bytes, row after row without padding, and converts to and from
 * float colours at the edges. The pixel at (x, y) starts at byte (y * width + x) * 4, a layout
 * that flipping, halving, loading and writing all rely on. Loading checks the file size and the
 * picture's dimensions before decoding, and writing reports the first error and removes the
 * partial file. Failures are thrown as exceptions that name the cause.
 */
#include "engine/render/image.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {
// Clamps first, then adds a half so that the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128,
// and 1.7 gives 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h) {
    if (w < 0 || h < 0) throw std::invalid_argument(fmt::format("image: bad size {}x{}", w, h));
    // Widened before multiplying, so that large sides do not overflow int.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    const uint8_t pixel[4] = {ToByte(fill.x), ToByte(fill.y), ToByte(fill.z), ToByte(fill.w)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], pixel, 4);
}

// Bytes 0 to 255 come back as 0 to 1, and setPixel turns such a value into the same byte again.
Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range(fmt::format("image: pixel ({}, {}) outside {}x{}", x, y, width, height));
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range(fmt::format("image: pixel ({}, {}) outside {}x{}", x, y, width, height));
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
}

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from both ends towards the middle; with a height of 5, rows 0 and 4 and rows 1
    // and 3 change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[y * stride];
        uint8_t* b = &rgba[(height - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// Each output pixel is the average of a 2x2 block. An odd side drops its last row or column: a
// width of 5 gives 2, read from columns 0 to 3.
Image Image::Halved() const {
    Image half(std::max(1, width / 2), std::max(1, height / 2));
    // Along a side of 1 the same pixel is taken twice.
    const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            const uint8_t* corner[4] = {&rgba[(static_cast<size_t>(2 * y) * width + 2 * x) * 4],
                                        &rgba[(static_cast<size_t>(2 * y) * width + 2 * x + dx) * 4],
                                        &rgba[(static_cast<size_t>(2 * y + dy) * width + 2 * x) * 4],
                                        &rgba[(static_cast<size_t>(2 * y + dy) * width + 2 * x + dx) * 4]};
            uint8_t* out = &half.rgba[(static_cast<size_t>(y) * half.width + x) * 4];
            // The added 2 rounds to nearest: 10, 10, 11 and 11 sum to 42, and 44 / 4 gives 11
            // where plain division would give 10.
            for (int c = 0; c < 4; ++c)
                out[c] =
                    static_cast<uint8_t>((corner[0][c] + corner[1][c] + corner[2][c] + corner[3][c] + 2) / 4);
        }
    return half;
}

Image Image::LoadPng(const std::string& path) {
    // Throws on every call, so the code after a failed check does not run.
    auto fail = [&](std::string_view why) {
        throw std::runtime_error(fmt::format("cannot read image '{}': {}", path, why));
    };
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) fail(ec.message());
    if (size > kMaxPngBytes) fail(fmt::format("{} bytes, more than {}", size, kMaxPngBytes));
    std::ifstream in(path, std::ios::binary);
    const std::vector<stbi_uc> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) fail(std::strerror(errno));
    const int length = static_cast<int>(bytes.size());

    int w = 0, h = 0, channels = 0;
    // Reads only the header, so a small file that claims huge dimensions is refused before memory
    // for its pixels is allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) fail(stbi_failure_reason());
    // Multiplied as long long, since 65536x65536 would already overflow an int.
    if (static_cast<long long>(w) * h > kMaxPngPixels)
        fail(fmt::format("{}x{} pixels, more than {}", w, h, kMaxPngPixels));
    // The final 4 asks for RGBA whatever the file holds, while channels reports the file's own
    // count. The unique_ptr frees the decoder's buffer even if the copy below throws.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
        stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4), stbi_image_free);
    if (!data) fail(stbi_failure_reason());
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(data.get(), data.get() + static_cast<size_t>(w) * h * 4);
    return image;
}

void Image::WritePng(const std::string& path) const {
    if (width == 0 || height == 0)
        throw std::runtime_error(fmt::format("cannot write '{}': empty image", path));
    // Written through our own file, so that a full disk or a lost folder is named as the cause.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error(fmt::format("cannot write image '{}': {}", path, std::strerror(errno)));
    struct Sink {
        std::FILE* file;
        int error = 0;
    } sink{file};
    // Called by the encoder with pieces of the file. After the first failure later pieces are
    // dropped, so the errno that is kept names the original cause.
    auto write = [](void* context, void* data, int size) {
        auto& s = *static_cast<Sink*>(context);
        if (!s.error && std::fwrite(data, 1, static_cast<size_t>(size), s.file) != static_cast<size_t>(size))
            s.error = errno;
    };
    const bool encoded = stbi_write_png_to_func(write, &sink, width, height, 4, rgba.data(), width * 4) != 0;
    // Buffered bytes may reach the disk only now, so a full disk can first show up in the flush or
    // the close.
    if (std::fflush(file) != 0 && !sink.error) sink.error = errno;
    if (std::fclose(file) != 0 && !sink.error) sink.error = errno;
    if (encoded && !sink.error) return;
    // No half picture left behind where a script would take it for a whole one.
    std::error_code ec;
    // Only a regular file is removed, so a path that names a device, such as /dev/null, is left in
    // place.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    throw std::runtime_error(fmt::format("cannot write image '{}': {}", path,
                                         encoded ? std::strerror(sink.error) : "the picture could not be encoded"));
}

}  // namespace engine
