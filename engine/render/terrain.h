#pragma once
// Ground painted with layers (grass, sand, rock...) mixed by weight. Its data holds the alphamap:
// a grid of alphamapWidth × alphamapHeight cells laid over the terrain's size.x by size.z from
// its object's position, each cell with one weight per layer. Cell (x, y) counts x along the
// world's x and y along its z.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class TerrainData {
  public:
    // Every weight starts at 0. Throws std::invalid_argument unless the size's x and z are above
    // 0 and the grid and the layer count are at least 1.
    TerrainData(Vec3 size, int alphamapWidth, int alphamapHeight, int alphamapLayers);

    Vec3 size() const { return size_; }
    int alphamapWidth() const { return width_; }
    int alphamapHeight() const { return height_; }
    int alphamapLayers() const { return layers_; }

    // The layer weights of one cell. Throw std::out_of_range outside the grid; setting throws
    // std::invalid_argument for a weight count other than the layer count.
    std::span<const float> GetAlphamap(int x, int y) const;
    void SetAlphamap(int x, int y, std::span<const float> weights);

  private:
    std::size_t Cell(int x, int y) const;

    Vec3 size_;
    int width_, height_, layers_;
    std::vector<float> weights_;  // row by row along z, layers innermost
};

class Terrain final : public Component {
  public:
    std::shared_ptr<TerrainData> terrainData;

    // The first terrain in the scene that is active and enabled, or null.
    static Terrain* activeTerrain();
};

}  // namespace engine
