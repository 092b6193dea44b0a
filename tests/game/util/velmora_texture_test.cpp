// Tests: game/util/velmora_texture.cpp
#include "game/util/velmora_texture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"

namespace game {
namespace {

using namespace VelmoraUtils;
using engine::Color;

// Checks the texture helpers from raw data up to the live scene. A quarter turn is tested on a
// bare grid, which pins where each element lands, and then on a texture, which pins how the
// picture looks. The other tests start an engine and build cameras or a terrain, because reading a
// render target and finding the ground under a point depend on what the scene holds at that
// moment.
TEST(VelmoraTexture, RotateTextureGrid) {
    const uint32_t A = 0xA, B = 0xB, C = 0xC, D = 0xD, E = 0xE, F = 0xF;
    // A single row of two becomes a single column, so the order of the result alone shows which
    // way it turned.
    EXPECT_EQ(rotateTextureGrid(std::vector<uint32_t>{A, B}, 2, 1, false), (std::vector<uint32_t>{A, B}));
    EXPECT_EQ(rotateTextureGrid(std::vector<uint32_t>{A, B}, 2, 1, true), (std::vector<uint32_t>{B, A}));
    // Rows (A B C) and (D E F), 3 wide and 2 high, become 2 wide and 3 high.
    const std::vector<uint32_t> grid{A, B, C, D, E, F};
    // With false, each new row is an old column read from the last row up: the new cell (0, 1)
    // takes the old cell (1, 1), index 1 * 3 + 1 = 4, which is E.
    EXPECT_EQ(rotateTextureGrid(grid, 3, 2, false), (std::vector<uint32_t>{D, A, E, B, F, C}));
    // With true, the columns are taken from the right and read downwards, so C F comes first.
    EXPECT_EQ(rotateTextureGrid(grid, 3, 2, true), (std::vector<uint32_t>{C, F, B, E, A, D}));
    // A quarter turn each way is the identity.
    EXPECT_EQ(rotateTextureGrid(rotateTextureGrid(grid, 3, 2, false), 2, 3, true), grid);
    // 4 x 2 needs eight elements and the grid has six; without the size check the turn would read
    // past the end.
    EXPECT_THROW(rotateTextureGrid(grid, 4, 2, false), std::invalid_argument);
}

TEST(VelmoraTexture, RotateTextureTurnsThePictureAQuarter) {
    // On screen:  A B C      turned counter-clockwise:  C F      clockwise:  D A
    //             D E F                                 B E                  E B
    //                                                   A D                  F C
    const Color A{1, 0, 0, 1}, B{0, 1, 0, 1}, C{0, 0, 1, 0.6f}, D{1, 1, 0, 1}, E{0, 1, 1, 1},
        F{1, 0, 1, 0.2f};
    engine::Image picture(3, 2);
    const Color rows[2][3] = {{A, B, C}, {D, E, F}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.setPixel(x, y, rows[y][x]);
    const engine::Texture2D image(picture, true);

    // A failed ASSERT leaves only this lambda, so the second turn is still checked. The size
    // checks come first to keep the pixel reads within the texture.
    auto expect = [](const engine::Texture2D& turned, std::vector<std::vector<Color>> expected) {
        ASSERT_EQ(turned.width(), 2);
        ASSERT_EQ(turned.height(), 3);
        EXPECT_EQ(turned.format(), engine::TextureFormat::ARGB32);
        EXPECT_FALSE(turned.mipmaps());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_LT(glm::distance(turned.pixels().pixel(x, y), expected[y][x]), 0.01f) << x << "," << y;
    };
    // False turns the picture counter-clockwise here, while false in the grid test gives D A, E B,
    // F C, which is clockwise if row 0 is the top. C and F are partly transparent, so alpha has to
    // survive the turn too.
    expect(*rotateTexture(image, false), {{C, F}, {B, E}, {A, D}});
    expect(*rotateTexture(image, true), {{D, A}, {E, B}, {F, C}});
}

TEST(VelmoraTexture, ToTexture2DReadsTheTargetAndLeavesTheScreenToItsCamera) {
    engine::Engine engine;
    EXPECT_THROW(ToTexture2D(engine::RenderTexture(4, 4)), std::logic_error);  // the null renderer

    // From here on there are real pixels to read; the throw above relies on this not having
    // happened yet.
    engine::Engine::current().service<engine::Renderer>().SetSurface(engine::CreateOffscreenSurface(16, 16));
    auto target = std::make_shared<engine::RenderTexture>(8, 4);
    engine::Camera& intoTarget = engine::GameObject::Create("into target").AddComponent<engine::Camera>();
    intoTarget.targetTexture = target;
    intoTarget.backgroundColor = {1, 0.5f, 0, 0.25f};
    engine::Camera& onScreen = engine::GameObject::Create("on screen").AddComponent<engine::Camera>();
    // Blue against the other camera's orange, so a picture drawn to the wrong place would show.
    onScreen.backgroundColor = {0, 0, 1, 1};
    engine.RunFrame(1.0f / 60);

    const auto texture = ToTexture2D(*target);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(texture->mipmaps());
    EXPECT_LT(glm::distance(texture->pixels().pixel(7, 3), Color(1, 0.5f, 0, 1)), 0.01f);  // alpha dropped
    // Clear has alpha 0, yet the pixel reads back as opaque black because the format holds no
    // alpha.
    texture->SetPixels(engine::Image(1, 1, engine::colors::clear));
    EXPECT_EQ(texture->pixels().pixel(0, 0), engine::colors::black);  // and stays dropped

    // Drawn after the readback, to show that it didn't leave rendering pointed at the target: the
    // middle of the 16 x 16 screen must still be blue.
    engine.RunFrame(1.0f / 60);
    const engine::Image screen =
        engine::Engine::current().service<engine::Renderer>().surface().device().ReadPixels(nullptr);
    EXPECT_EQ(screen.pixel(8, 8), Color(0, 0, 1, 1));
}

TEST(VelmoraTexture, GetTextureMixReadsTheCellUnderAPoint) {
    engine::Engine engine;
    EXPECT_THROW(GetTextureMix({0, 0, 0}), std::runtime_error);

    // 100 x 50 units from (10, 0, 20), in 4 x 2 cells of 25 x 25, three layers.
    engine::Terrain& terrain = engine::GameObject::Create("ground").AddComponent<engine::Terrain>();
    // An offset origin makes the lookup subtract the terrain's position; the cells start at (10,
    // 20) and not at zero.
    terrain.transform().setPosition({10, 0, 20});
    EXPECT_THROW(GetTextureMix({0, 0, 0}), std::runtime_error);  // no data yet
    terrain.terrainData = std::make_shared<engine::TerrainData>(engine::Vec3(100, 5, 50), 4, 2, 3);
    const std::vector<float> sand{0.2f, 0.7f, 0.1f}, even{0.5f, 0, 0.5f}, bare{0, 0, 0};
    terrain.terrainData->SetAlphamap(1, 1, sand);
    terrain.terrainData->SetAlphamap(3, 0, even);

    struct Case {
        engine::Vec3 point;
        std::vector<float> mix;
        int main;
    } cases[] = {
        {{10 + 37.5f, 99, 20 + 25}, sand, 1},   // cell (1, 1); the height plays no part
        {{10 + 99.9f, 0, 20 + 0.1f}, even, 0},  // equal weights: the first wins
        {{10, 0, 20}, bare, 0},                 // nothing above 0
        {{10 - 5, 0, 20}, bare, 0},             // -0.2 cells truncates to cell 0
    };
    // Cells come from the offset divided by 25: 37.5 and 25 give 1.5 and 1, so cell (1, 1), while
    // 99.9 and 0.1 give 3.996 and 0.004, so cell (3, 0).
    for (const Case& c : cases) {
        EXPECT_EQ(GetTextureMix(c.point), c.mix) << c.point.x << "," << c.point.z;
        EXPECT_EQ(GetMainTexture(c.point), c.main) << c.point.x << "," << c.point.z;
    }
    // 100 / 25 is cell 4, one past the last; -30 / 25 = -1.2 truncates to -1. 1e30 fits no int, so
    // it has to be turned away before conversion, which would be undefined.
    for (engine::Vec3 off :
         {engine::Vec3(10 + 100, 0, 20), engine::Vec3(10, 0, 20 - 30), engine::Vec3(1e30f, 0, 0)})
        EXPECT_THROW(GetMainTexture(off), std::out_of_range) << off.x << "," << off.z;

    // The point below lies inside the terrain and the data is still set, so the throw comes from
    // the terrain being disabled.
    terrain.setEnabled(false);
    EXPECT_THROW(GetTextureMix({20, 0, 30}), std::runtime_error);
}

}  // namespace
}  // namespace game
