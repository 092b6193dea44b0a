#include "game/util/velmora_texture.h"

#include <stdexcept>

#include <fmt/format.h>

namespace game::VelmoraUtils {

std::vector<uint32_t> rotateTextureGrid(std::span<const uint32_t> tex, int wid, int hi, bool reverse) {
    if (wid < 0 || hi < 0 || tex.size() != static_cast<std::size_t>(wid) * static_cast<std::size_t>(hi)) {
        throw std::invalid_argument(
            fmt::format("rotateTextureGrid: {} pixels do not make a {} x {} grid", tex.size(), wid, hi));
    }
    const std::size_t w = static_cast<std::size_t>(wid), h = static_cast<std::size_t>(hi);
    std::vector<uint32_t> rotated(tex.size());
    for (std::size_t i = 0; i < h; ++i) {
        for (std::size_t j = 0; j < w; ++j) {
            const std::size_t to = reverse ? (w - 1 - j) * h + i : j * h + (h - 1 - i);
            rotated[to] = tex[i * w + j];
        }
    }
    return rotated;
}

}  // namespace game::VelmoraUtils
