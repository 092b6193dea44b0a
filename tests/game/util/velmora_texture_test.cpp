#include "game/util/velmora_texture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace game {
namespace {

using VelmoraUtils::rotateTextureGrid;

TEST(VelmoraTexture, RotateTextureGrid) {
    const uint32_t A = 0xA, B = 0xB, C = 0xC, D = 0xD, E = 0xE, F = 0xF;
    EXPECT_EQ(rotateTextureGrid(std::vector<uint32_t>{A, B}, 2, 1, false), (std::vector<uint32_t>{A, B}));
    EXPECT_EQ(rotateTextureGrid(std::vector<uint32_t>{A, B}, 2, 1, true), (std::vector<uint32_t>{B, A}));
    // Rows (A B C) and (D E F), 3 wide and 2 high, become 2 wide and 3 high.
    const std::vector<uint32_t> grid{A, B, C, D, E, F};
    EXPECT_EQ(rotateTextureGrid(grid, 3, 2, false), (std::vector<uint32_t>{D, A, E, B, F, C}));
    EXPECT_EQ(rotateTextureGrid(grid, 3, 2, true), (std::vector<uint32_t>{C, F, B, E, A, D}));
    // A quarter turn each way is the identity.
    EXPECT_EQ(rotateTextureGrid(rotateTextureGrid(grid, 3, 2, false), 2, 3, true), grid);
    EXPECT_THROW(rotateTextureGrid(grid, 4, 2, false), std::invalid_argument);
}

}  // namespace
}  // namespace game
