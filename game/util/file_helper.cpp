#include "game/util/file_helper.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace game::FileHelper {

namespace {
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr long long kMaxPixels = 1ll << 26;
}  // namespace

bool SaveAsPNG(const Image& tempTexture, const std::filesystem::path& filePath) {
    if (!filePath.has_parent_path()) return false;
    const Image& image = tempTexture;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        throw std::invalid_argument(fmt::format("SaveAsPNG: {} bytes are not a {} x {} RGBA image",
                                                image.rgba.size(), image.width, image.height));
    }
    std::filesystem::create_directories(filePath.parent_path());
    if (stbi_write_png(filePath.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) ==
        0) {
        throw std::runtime_error(fmt::format("SaveAsPNG: could not write {}", filePath.string()));
    }
    return true;
}

std::optional<Image> LoadTextureFromPNG(const std::filesystem::path& filePath) {
    if (!std::filesystem::exists(filePath)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(filePath);
    if (size > kMaxFileBytes)
        throw std::runtime_error(fmt::format("LoadTextureFromPNG: {} is too large", filePath.string()));

    std::ifstream in(filePath, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (!in && !in.eof())
        throw std::runtime_error(fmt::format("LoadTextureFromPNG: could not read {}", filePath.string()));
    const int length = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    // Check the declared size before decoding, so a small file cannot demand a huge buffer.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        throw std::runtime_error(fmt::format("LoadTextureFromPNG: {} is not an image ({})", filePath.string(),
                                             stbi_failure_reason()));
    }
    if (static_cast<long long>(width) * height > kMaxPixels) {
        throw std::runtime_error(
            fmt::format("LoadTextureFromPNG: {} has too many pixels", filePath.string()));
    }
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        throw std::runtime_error(fmt::format("LoadTextureFromPNG: {} could not be decoded ({})",
                                             filePath.string(), stbi_failure_reason()));
    }
    Image image{width, height, {}};
    image.rgba.assign(pixels.get(),
                      pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

}  // namespace game::FileHelper
