/*
 * Validates and forwards PNG saves and loads to the engine's image type, keeping no state of its
 * own.
 */
#include "game/util/file_helper.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace game::FileHelper {

bool SaveAsPNG(const Image& tempTexture, const std::filesystem::path& filePath) {
    if (!filePath.has_parent_path()) return false;
    const Image& image = tempTexture;
    // The sign test comes first because a negative size would wrap when cast; the casts keep the
    // product out of int arithmetic. Failing here leaves no new directories behind.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        throw std::invalid_argument(fmt::format("SaveAsPNG: {} bytes are not a {} x {} RGBA image",
                                                image.rgba.size(), image.width, image.height));
    }
    std::filesystem::create_directories(filePath.parent_path());
    image.WritePng(filePath.string());
    return true;
}

std::optional<Image> LoadTextureFromPNG(const std::filesystem::path& filePath) {
    if (!std::filesystem::exists(filePath)) return std::nullopt;
    return Image::LoadPng(filePath.string());
}

}  // namespace game::FileHelper
