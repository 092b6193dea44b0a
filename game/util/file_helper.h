#pragma once
// PNG files for plain RGBA images, through the engine's PNG reader and writer (and its size
// limits). Turning a renderer texture into an Image and back is the renderer's business.

#include <filesystem>
#include <optional>

#include "engine/render/image.h"

namespace game::FileHelper {

using Image = engine::Image;  // RGBA8, top row first

// False (and nothing written) for a bare file name without a directory part; otherwise creates
// the missing directories, writes the PNG (replacing any file) and returns true. Throws
// std::runtime_error when the file cannot be written, std::invalid_argument for an image whose
// size and pixel count disagree.
bool SaveAsPNG(const Image& tempTexture, const std::filesystem::path& filePath);

// Nothing when no file exists there. Throws std::runtime_error for a file that cannot be read,
// is not an image, or is too large (engine::Image::kMaxPngBytes, kMaxPngPixels).
std::optional<Image> LoadTextureFromPNG(const std::filesystem::path& filePath);

}  // namespace game::FileHelper
