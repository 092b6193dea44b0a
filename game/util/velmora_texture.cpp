/*
 * Turns pixel grids by a quarter, reads render targets back into textures and samples the active
 * terrain's layer weights. The functions keep no state of their own; the renderer and the terrain
 * are looked up afresh on each call. rotateTexture unpacks an image for rotateTextureGrid to
 * rearrange, and GetMainTexture ranks what GetTextureMix returns, so exceptions from the inner
 * call reach the outer one's caller.
 */
#include "game/util/velmora_texture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"

namespace game::VelmoraUtils {

std::vector<uint32_t> rotateTextureGrid(std::span<const uint32_t> tex, int wid, int hi, bool reverse) {
    // Signs are tested before the casts: -1 by -1 would wrap to a product of 1 and accept a single
    // pixel.
    if (wid < 0 || hi < 0 || tex.size() != static_cast<std::size_t>(wid) * static_cast<std::size_t>(hi)) {
        throw std::invalid_argument(
            fmt::format("rotateTextureGrid: {} pixels do not make a {} x {} grid", tex.size(), wid, hi));
    }
    const std::size_t w = static_cast<std::size_t>(wid), h = static_cast<std::size_t>(hi);
    std::vector<uint32_t> rotated(tex.size());
    for (std::size_t i = 0; i < h; ++i) {
        for (std::size_t j = 0; j < w; ++j) {
            // In a grid 3 wide and 2 high, the pixel at i = 0, j = 2 goes to 5, or to 0 with
            // reverse.
            const std::size_t to = reverse ? (w - 1 - j) * h + i : j * h + (h - 1 - i);
            rotated[to] = tex[i * w + j];
        }
    }
    return rotated;
}

std::shared_ptr<engine::Texture2D> rotateTexture(const engine::Texture2D& image, bool reverse) {
    engine::Image source = image.pixels();
    source.FlipRows();  // images keep their top row first
    std::vector<uint32_t> grid(source.rgba.size() / 4);
    std::memcpy(grid.data(), source.rgba.data(), source.rgba.size());
    const std::vector<uint32_t> turned = rotateTextureGrid(grid, source.width, source.height, reverse);
    // Width and height swap here, while the byte count stays equal for the copy.
    engine::Image result(source.height, source.width);
    std::memcpy(result.rgba.data(), turned.data(), result.rgba.size());
    // Without this flip and the earlier one, the turn would go the opposite way.
    result.FlipRows();
    return std::make_shared<engine::Texture2D>(std::move(result), false, engine::TextureFormat::ARGB32);
}

std::shared_ptr<engine::Texture2D> ToTexture2D(const engine::RenderTexture& renderTarget) {
    return std::make_shared<engine::Texture2D>(
        engine::Engine::current().service<engine::Renderer>().ReadPixels(renderTarget), false,
        engine::TextureFormat::RGB24);
}

std::vector<float> GetTextureMix(engine::Vec3 worldPos) {
    const engine::Terrain* terrain = engine::Terrain::activeTerrain();
    if (terrain == nullptr || !terrain->terrainData)
        throw std::runtime_error("GetTextureMix: there is no active terrain with data");
    const engine::TerrainData& data = *terrain->terrainData;
    const engine::Vec3 origin = terrain->transform().position();
    // With origin 100, size 200 and 512 cells, x = 150 gives 0.25 × 512 = 128.
    const float x =
        std::trunc((worldPos.x - origin.x) / data.size().x * static_cast<float>(data.alphamapWidth()));
    const float z =
        std::trunc((worldPos.z - origin.z) / data.size().z * static_cast<float>(data.alphamapHeight()));
    // Checked while still floats: a point far off would overflow the conversion to int.
    if (!(x >= 0 && x < static_cast<float>(data.alphamapWidth()) && z >= 0 &&
          z < static_cast<float>(data.alphamapHeight())))
        throw std::out_of_range(
            fmt::format("GetTextureMix: ({}, {}) is off the terrain", worldPos.x, worldPos.z));
    const std::span<const float> weights = data.GetAlphamap(static_cast<int>(x), static_cast<int>(z));
    return {weights.begin(), weights.end()};
}

int GetMainTexture(engine::Vec3 worldPos) {
    const std::vector<float> mix = GetTextureMix(worldPos);
    int heaviest = 0;
    float weight = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Strictly greater keeps the earlier layer on a tie: 0.2, 0.4, 0.4 gives 1.
        if (mix[i] > weight) {
            weight = mix[i];
            heaviest = static_cast<int>(i);
        }
    }
    return heaviest;
}

}  // namespace game::VelmoraUtils
