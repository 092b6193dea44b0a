#pragma once
// GLSL text of the built-in shaders (no #version line: see Shader). Vertex inputs and engine
// uniforms every program may use:
//   a_position (0), a_normal (1), a_uv (2), a_color (3); per instance i_model (4-7), i_color (8)
//   u_view, u_proj, u_viewProj, u_cameraPos, u_lightDir (the way the light travels), u_lightColor,
//   u_ambient, u_fog (start, end, on), u_time, u_targetSize (pixels)

#include <string>

#include "engine/render/shader.h"

namespace engine {

struct GlslSource {
    std::string vertex;
    std::string fragment;
};

GlslSource BuiltinGlsl(BuiltinShader which);

}  // namespace engine
