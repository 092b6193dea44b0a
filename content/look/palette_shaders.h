#pragma once
// The scene's own shaders. They read the palette's global colours ("_Color", "_DarkCol",
// "_EdgeColor", "_EdgeDarkColor", "_GradColor", "_BuildingColor", "_ColorTop", "_ColorBot",
// "_FogColor") without declaring them, so one palette change recolours every floor, wall,
// building and the sky at once, with no per-object work. Lit like the built-in Lit shader: one
// directional light, ambient and distance fog.

#include <memory>

#include "engine/render/shader.h"

namespace content::look {

enum class PaletteShader {
    Floor,     // stripes across the course, _Color and _DarkCol; "_Stripe" is the period in z; the
               // runner's trail from "_RenderTex", placed by "_RenderTex_ST"
    Edge,      // walls: _EdgeColor on top, _EdgeDarkColor on the sides
    Building,  // _GradColor at the foot to _BuildingColor at "_Height", with rows of windows
    Sky,       // a screen-filling gradient _ColorBot to _ColorTop behind everything
    Coin,      // _MainCol with a glint; spins about its up axis and bobs, on the frame's clock
    Water,     // the ground far below: bands of _Color1, _Color2 and _Color3
};

// Made on first use, named "Hopline/<Kind>"; shared by every material of that kind.
const std::shared_ptr<const engine::Shader>& GetShader(PaletteShader kind);

}  // namespace content::look
