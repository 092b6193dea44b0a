/*
 * Start loads the palettes if none were set, fills the shuffle bag from them and publishes the
 * first one dealt. Later changes draw another palette and go through the same publishing step,
 * which also records it as current. Shaders see a change only through the global colours written
 * there.
 */
#include "game/level/color_manager.h"

#include "engine/render/shader.h"
#include "game/util/collection_extensions.h"

namespace game {

void ColorManager::Start() {
    if (palettes.empty()) palettes = ColorPalette::LoadAll();
    palettesBag.emplace(palettes);
    ChangeColors(palettesBag->NextElement());
}

void ColorManager::ChangeColors(PalettePtr colorPalette) {
    if (!colorPalette) return;
    currentPalette = colorPalette;
    const ColorPalette& p = *colorPalette;
    using engine::Shader;
    // The strings are the shaders' own property names and do not follow the field names: "_Color"
    // takes floorLight, "_GradColor" the lower building colour.
    Shader::SetGlobalColor("_ColorBot", p.skBottom);
    Shader::SetGlobalColor("_ColorTop", p.skTop);
    Shader::SetGlobalColor("_FogColor", p.floorFog);
    Shader::SetGlobalColor("_GradColor", p.buildingBottom);
    Shader::SetGlobalColor("_BuildingColor", p.buildingTop);
    Shader::SetGlobalColor("_Color", p.floorLight);
    Shader::SetGlobalColor("_DarkCol", p.floorDark);
    Shader::SetGlobalColor("_Color1", p.waterColor1);
    Shader::SetGlobalColor("_Color2", p.waterColor2);
    Shader::SetGlobalColor("_Color3", p.waterColor3);
    Shader::SetGlobalColor("_EdgeColor", p.edgeLight);
    Shader::SetGlobalColor("_EdgeDarkColor", p.edgeDark);
}

void ColorManager::ChangeRandomPalette() {
    ChangeColors(palettesBag ? palettesBag->NextElement() : PickRandom(palettes));
}

}  // namespace game
