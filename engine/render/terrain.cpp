/*
 * Keeps the layer weights of a terrain's grid in one flat array and finds the active terrain in
 * the scene. The constructor fixes the grid and allocates it; reads and writes then go through
 * Cell, which checks the coordinates and gives the offset of the cell's first weight.
 */
#include "engine/render/terrain.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"

namespace engine {

TerrainData::TerrainData(Vec3 size, int alphamapWidth, int alphamapHeight, int alphamapLayers)
    : size_(size), width_(alphamapWidth), height_(alphamapHeight), layers_(alphamapLayers) {
    // Written as a negated comparison so that NaN is refused too. The height, size.y, is not
    // checked.
    if (!(size.x > 0) || !(size.z > 0))
        throw std::invalid_argument(fmt::format("terrain: size {} x {} is not above 0", size.x, size.z));
    if (alphamapWidth < 1 || alphamapHeight < 1 || alphamapLayers < 1)
        throw std::invalid_argument(fmt::format("terrain: alphamap of {} x {} cells and {} layers",
                                                alphamapWidth, alphamapHeight, alphamapLayers));
    // Each factor is widened before multiplying, so the product isn't computed in int.
    weights_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                    static_cast<std::size_t>(layers_));
}

// With 4 cells per row and 3 layers, cell (2, 1) starts at (1 * 4 + 2) * 3 = 18 and covers weights
// 18 to 20.
std::size_t TerrainData::Cell(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw std::out_of_range(
            fmt::format("terrain: cell ({}, {}) is outside the {} x {} alphamap", x, y, width_, height_));
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(layers_);
}

// A view into the stored weights, not a copy: a later SetAlphamap on the cell shows through it,
// and it must not outlive this object.
std::span<const float> TerrainData::GetAlphamap(int x, int y) const {
    return std::span<const float>(weights_).subspan(Cell(x, y), static_cast<std::size_t>(layers_));
}

void TerrainData::SetAlphamap(int x, int y, std::span<const float> weights) {
    // Both checks run before the copy, so a call that throws changes nothing. Weights are stored
    // as given, without scaling them to a sum of 1.
    const std::size_t at = Cell(x, y);
    if (weights.size() != static_cast<std::size_t>(layers_))
        throw std::invalid_argument(
            fmt::format("terrain: {} weights for a cell of {} layers", weights.size(), layers_));
    std::copy(weights.begin(), weights.end(), weights_.begin() + static_cast<std::ptrdiff_t>(at));
}

Terrain* Terrain::activeTerrain() {
    for (Terrain* terrain : FindObjectsOfType<Terrain>())
        if (terrain->enabled()) return terrain;
    return nullptr;
}

}  // namespace engine
