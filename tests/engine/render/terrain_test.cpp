// Tests: engine/render/terrain.cpp
#include "engine/render/terrain.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Checks the alphamap storage of `TerrainData` and how `Terrain::activeTerrain()` picks its
// result. The first test works on plain data without an engine, while the second needs a live
// `Engine` because its terrains are components on game objects.
TEST(TerrainTest, AlphamapCellsHoldOneWeightPerLayer) {
    TerrainData data({10, 1, 10}, 3, 2, 2);
    const std::vector<float> weights{0.25f, 0.75f};
    data.SetAlphamap(2, 1, weights);
    EXPECT_EQ(std::vector<float>(data.GetAlphamap(2, 1).begin(), data.GetAlphamap(2, 1).end()), weights);
    EXPECT_EQ(std::vector<float>(data.GetAlphamap(1, 1).begin(), data.GetAlphamap(1, 1).end()),
              (std::vector<float>{0, 0}));  // its neighbour is untouched
    // The grid is 3 by 2, so x runs 0 to 2 and y 0 to 1; the pairs step just past each of its four
    // edges.
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}})
        EXPECT_THROW(data.GetAlphamap(x, y), std::out_of_range) << x << "," << y;
    EXPECT_THROW(data.SetAlphamap(0, 0, std::vector<float>{1}), std::invalid_argument);

    EXPECT_THROW(TerrainData({0, 1, 10}, 1, 1, 1), std::invalid_argument);
    EXPECT_THROW(TerrainData({10, 1, 10}, 0, 1, 1), std::invalid_argument);
    EXPECT_THROW(TerrainData({10, 1, 10}, 1, 1, 0), std::invalid_argument);
}

TEST(TerrainTest, ActiveTerrainIsTheFirstActiveAndEnabledOne) {
    Engine engine;
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
    Terrain& first = GameObject::Create("first").AddComponent<Terrain>();
    Terrain& second = GameObject::Create("second").AddComponent<Terrain>();
    EXPECT_EQ(Terrain::activeTerrain(), &first);
    // Disabling the component is enough to pass the role on, though its game object stays active.
    first.setEnabled(false);
    EXPECT_EQ(Terrain::activeTerrain(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

}  // namespace
}  // namespace engine
