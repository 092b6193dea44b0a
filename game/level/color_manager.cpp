/*
 * Deals palettes from a shuffle bag and writes the chosen one to the engine's global shader
 * colours.
 */
#include "game/level/color_manager.h"

#include "engine/render/shader.h"
#include "game/util/collection_extensions.h"

namespace game {

void ColorManager::Start() {
    if (palettes.empty()) palettes = ColorPalette::LoadAll();
    // The bag is built from the list as it stands here, so the list has to be filled first.
    palettesBag.emplace(palettes);
    ChangeColors(palettesBag->NextElement());
}

void ColorManager::ChangeColors(PalettePtr colorPalette) {
    // A null palette leaves both currentPalette and the published colours as they were.
    if (!colorPalette) return;
    currentPalette = colorPalette;
    const ColorPalette& p = *colorPalette;
    auto& globals = engine::Engine::current().service<engine::ShaderGlobals>();
    globals.SetColor("_ColorBot", p.skBottom);
    globals.SetColor("_ColorTop", p.skTop);
    globals.SetColor("_FogColor", p.floorFog);
    globals.SetColor("_GradColor", p.buildingBottom);
    globals.SetColor("_BuildingColor", p.buildingTop);
    // The shader names differ from the field names: "_Color" is the floor's light colour and
    // "_DarkCol" its dark one.
    globals.SetColor("_Color", p.floorLight);
    globals.SetColor("_DarkCol", p.floorDark);
    globals.SetColor("_Color1", p.waterColor1);
    globals.SetColor("_Color2", p.waterColor2);
    globals.SetColor("_Color3", p.waterColor3);
    globals.SetColor("_EdgeColor", p.edgeLight);
    globals.SetColor("_EdgeDarkColor", p.edgeDark);
}

void ColorManager::ChangeRandomPalette() {
    ChangeColors(palettesBag ? palettesBag->NextElement() : PickRandom(palettes));
}

}  // namespace game
