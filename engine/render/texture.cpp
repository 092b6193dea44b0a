/*
 * Keeps the memory side of textures: pixels given up front or painted on demand, and the checked
 * size of a render target. pixels() paints when it finds nothing stored, ReleasePixels empties the
 * store so that the next call paints anew, and SetPixels replaces the picture and ends painting
 * for good.
 */
#include "engine/render/texture.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

Texture::Texture(int width, int height) : width_(width), height_(height) {}

namespace {
Image Keep(Image pixels, TextureFormat format) {
    // Alpha is every fourth byte starting at index 3: a 2x1 image has bytes 3 and 7 set to 255.
    if (format == TextureFormat::RGB24)
        for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    return pixels;
}
}  // namespace

// The base class is initialised before the members, so width and height are read before the pixels
// are moved away.
Texture2D::Texture2D(Image pixels, bool mipmaps, TextureFormat format)
    : Texture(pixels.width, pixels.height),
      pixels_(Keep(std::move(pixels), format)),
      mipmaps_(mipmaps),
      format_(format) {
    if (width_ <= 0 || height_ <= 0) throw std::invalid_argument("texture: empty image");
}

Texture2D::Texture2D(int width, int height, std::function<Image()> paint, bool mipmaps, TextureFormat format)
    : Texture(width, height), paint_(std::move(paint)), mipmaps_(mipmaps), format_(format) {
    if (width_ <= 0 || height_ <= 0) throw std::invalid_argument("texture: empty image");
    if (!paint_) throw std::invalid_argument("texture: nothing to paint it with");
}

const Image& Texture2D::pixels() const {
    if (paint_ && !painted()) {
        Image painted = paint_();
        // An image without bytes is refused too, or painted() would stay false and each call would
        // paint again. The throw comes before pixels_ is written, so the next call tries afresh.
        if (painted.width != width_ || painted.height != height_ || painted.rgba.empty())
            throw std::logic_error(fmt::format("texture: painted {}x{} for a {}x{} texture", painted.width,
                                               painted.height, width_, height_));
        pixels_ = Keep(std::move(painted), format_);
    }
    return pixels_;
}

void Texture2D::ReleasePixels() const {
    if (paint_) pixels_ = Image();
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& pngPath, bool mipmaps) {
    return std::make_shared<Texture2D>(Image::LoadPng(pngPath), mipmaps);
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const auto white = std::make_shared<Texture2D>(Image(4, 4, colors::white), true);
    return white;
}

void Texture2D::SetPixels(Image pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) throw std::invalid_argument("texture: empty image");
    width_ = pixels.width;
    height_ = pixels.height;
    pixels_ = Keep(std::move(pixels), format_);
    // With the painter left in place, ReleasePixels could drop the given image and pixels() would
    // bring the old picture back.
    paint_ = nullptr;
    ++version_;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), depthBits_(depthBits) {
    // The limit is inclusive: a side of 8192 passes, 8193 throws.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
        throw std::invalid_argument(fmt::format("render texture: bad size {}x{}", width, height));
    if (depthBits != 0 && depthBits != 16 && depthBits != 24)
        throw std::invalid_argument(
            fmt::format("render texture: {} depth bits (use 0, 16 or 24)", depthBits));
}

}  // namespace engine
