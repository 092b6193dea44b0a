#pragma once
// Textures the shaders sample: pixel textures (uploaded from memory or a PNG file) and render
// textures (an 8-bit RGBA colour target with an optional 16-bit depth buffer) that a camera draws
// into and any material can then sample.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/gpu_slot.h"
#include "engine/render/image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
// What a pixel texture keeps of its pixels: ARGB32 four 8-bit channels with alpha; RGB24 only
// colour, so it reads as opaque (its alpha is always 255).
enum class TextureFormat { ARGB32, RGB24 };
enum class WrapMode { Clamp, Repeat };

class Texture {
  public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    GpuSlot& gpu() const { return gpu_; }

  protected:
    Texture(int width, int height);
    int width_, height_;
    mutable GpuSlot gpu_;
};

class Texture2D final : public Texture {
  public:
    explicit Texture2D(Image pixels, bool mipmaps = false, TextureFormat format = TextureFormat::ARGB32);
    // Painted when its pixels are first asked for (the first draw that shows it), so that a picture
    // not shown yet costs nothing at start-up, and painted again if asked for after
    // ReleasePixels. `paint` must give the same picture each time. Throws std::invalid_argument
    // for an empty size, and std::logic_error when `paint` gives an image of another size than
    // width x height.
    Texture2D(int width, int height, std::function<Image()> paint, bool mipmaps = false,
              TextureFormat format = TextureFormat::ARGB32);
    static std::shared_ptr<Texture2D> Load(const std::string& pngPath, bool mipmaps = true);
    // Plain white: what a sampler sees when nothing was bound to it. It is 4 x 4 with mipmaps, like
    // the interface's pictures, so that software drivers draw plain quads with the same compiled
    // shader as pictured ones.
    static const std::shared_ptr<Texture2D>& White();

    const Image& pixels() const;
    // Whether the pixels are in memory now.
    bool painted() const { return !pixels_.rgba.empty(); }
    // Lets the pixels go when they can be painted again (once the GPU holds its copy, which is
    // made again from them only when a context is lost): a no-op for pixels given as an image.
    void ReleasePixels() const;
    void SetPixels(Image pixels);
    bool mipmaps() const { return mipmaps_; }
    TextureFormat format() const { return format_; }
    uint64_t version() const { return version_; }

  private:
    mutable Image pixels_;
    std::function<Image()> paint_;  // what makes the pixels, unless they were given
    bool mipmaps_;
    TextureFormat format_;
    uint64_t version_ = 1;
};

class RenderTexture final : public Texture {
  public:
    // Sizes from 1 to kMaxSize per side; depthBits 0 (none), 16 or 24. Throws std::invalid_argument.
    RenderTexture(int width, int height, int depthBits = 16);
    static constexpr int kMaxSize = 8192;
    int depthBits() const { return depthBits_; }

  private:
    int depthBits_;
};

}  // namespace engine
