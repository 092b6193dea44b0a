#pragma once
// The dressing's own shaders, made on first use and named "Hopline/<Kind>".

#include <memory>

#include "engine/render/shader.h"

namespace content::dressing {

enum class DressingShader {
    // See-through panes: a light tint ("_MainCol", its alpha the pane's own), "_Tiles" (x across,
    // y along) tiles on the top face with seams between, a moving sheen, edges and cut faces more
    // solid, and a glint of the sun.
    Glass,
    // The floor camera's pass: the trail's sharp line softened into a glow ("_MainTex" in).
    TrailGlow,
};

const std::shared_ptr<const engine::Shader>& GetShader(DressingShader kind);

}  // namespace content::dressing
