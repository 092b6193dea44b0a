// Tests: game/level/color_manager.cpp
#include "game/level/color_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/shader.h"

namespace game {
namespace {

using engine::Color;
using engine::Shader;

// A palette whose twelve colours are all different and tell which palette and field they are.
ColorManager::PalettePtr Numbered(int id) {
    auto p = std::make_shared<ColorPalette>();
    p->name = "p" + std::to_string(id);
    // Red carries the palette and green the field: in palette 3 the field at index 4 is (0.3, 0.2,
    // 0.5, 1). Blue and alpha are the same throughout.
    for (size_t c = 0; c < ColorPalette::kColors.size(); ++c)
        (*p).*ColorPalette::kColors[c] = Color(id / 10.0f, c / 20.0f, 0.5f, 1);
    return p;
}

class ColorManagerTest : public ::testing::Test {
  protected:
    // A fixed seed makes the random picks the same on each run, so a failure can be repeated.
    ColorManagerTest() { engine::Random::Seed(7); }

    // The list is set after the component is added but before any frame runs, so it is in place
    // when the start step reads it.
    ColorManager& Make(std::vector<ColorManager::PalettePtr> palettes) {
        auto& manager = engine::GameObject::Create("Colors").AddComponent<ColorManager>();
        manager.palettes = std::move(palettes);
        return manager;
    }
    // Which palette the shaders see now, by its sky top.
    std::string Shown(const std::vector<ColorManager::PalettePtr>& palettes) {
        // Works only while no two palettes share a sky top, which `Numbered` ensures through the
        // red channel.
        for (const auto& p : palettes)
            if (globals().GetColor("_ColorTop") == p->skTop) return p->name;
        return "none";
    }

    engine::ShaderGlobals& globals() { return engine.service<engine::ShaderGlobals>(); }

    engine::Engine engine;
};

TEST_F(ColorManagerTest, PublishesEveryColourUnderItsShaderName) {
    // No frame is run in this test, so the start step can't publish a palette of its own over the
    // one under test.
    auto& manager = Make({});
    const auto p = Numbered(3);
    manager.ChangeColors(p);
    // The pairs are spelled out by hand. As the twelve colours all differ, two swapped names would
    // fail here.
    const std::pair<const char*, Color ColorPalette::*> table[] = {
        {"_ColorBot", &ColorPalette::skBottom},         {"_ColorTop", &ColorPalette::skTop},
        {"_FogColor", &ColorPalette::floorFog},         {"_GradColor", &ColorPalette::buildingBottom},
        {"_BuildingColor", &ColorPalette::buildingTop}, {"_Color", &ColorPalette::floorLight},
        {"_DarkCol", &ColorPalette::floorDark},         {"_Color1", &ColorPalette::waterColor1},
        {"_Color2", &ColorPalette::waterColor2},        {"_Color3", &ColorPalette::waterColor3},
        {"_EdgeColor", &ColorPalette::edgeLight},       {"_EdgeDarkColor", &ColorPalette::edgeDark},
    };
    for (const auto& [name, field] : table) EXPECT_EQ(globals().GetColor(name), (*p).*field) << name;
    EXPECT_EQ(manager.currentPalette, p);

    manager.ChangeColors(nullptr);  // an empty palette changes nothing
    EXPECT_EQ(manager.currentPalette, p);
    EXPECT_EQ(globals().GetColor("_EdgeColor"), p->edgeLight);
}

// Twelve palettes are shown in four passes of three. A repeat inside a pass leaves fewer than
// three names in `seen`; a repeat across the border of two passes is allowed.
TEST_F(ColorManagerTest, StartAndChangesDealEachPaletteOncePerPass) {
    const std::vector<ColorManager::PalettePtr> palettes{Numbered(1), Numbered(2), Numbered(3)};
    auto& manager = Make(palettes);
    for (int pass = 0; pass < 4; ++pass) {
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            // The palette shown by the start step counts as the first of its pass, so the next two
            // changes must bring the other two.
            if (pass == 0 && i == 0)
                engine.RunFrame(0.016f);  // the start step publishes the first
            else
                manager.ChangeRandomPalette();
            seen.insert(Shown(palettes));
            // The recorded palette and the published colours must change together.
            EXPECT_EQ(manager.currentPalette->name, Shown(palettes));
        }
        EXPECT_EQ(seen.size(), 3u) << "pass " << pass;
    }
}

// No frame has run, so there is no bag to deal from yet; the change must still publish one of the
// two palettes.
TEST_F(ColorManagerTest, ChangesBeforeTheStartStepPickAtRandom) {
    const std::vector<ColorManager::PalettePtr> palettes{Numbered(1), Numbered(2)};
    auto& manager = Make(palettes);
    manager.ChangeRandomPalette();
    EXPECT_FALSE(manager.palettesBag);
    EXPECT_NE(Shown(palettes), "none");
}

// An empty list is filled during the start step, and one of the loaded palettes is published in
// that same frame.
TEST_F(ColorManagerTest, LoadsTheShippedPalettesWhenNoneAreGiven) {
    auto& manager = Make({});
    engine.RunFrame(0.016f);
    ASSERT_TRUE(manager.currentPalette);
    EXPECT_GE(manager.palettes.size(), 8u);
    EXPECT_EQ(globals().GetColor("_FogColor"), manager.currentPalette->floorFog);
}

}  // namespace
}  // namespace game
