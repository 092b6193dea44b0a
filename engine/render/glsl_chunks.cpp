/*
 * Holds GLSL text that is joined by plain concatenation into lit shaders. The vertex chunk's
 * outputs must match the fragment chunk's inputs in name and type, or the program does not link.
 */
#include "engine/render/glsl_chunks.h"

namespace engine::glsl {

const char* const kVertexPrelude = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform float u_time;
)";

// With a scale of 2 along x, s2.x is 4, so a normal's x is divided by 4 and then doubled by m:
// half in all, as the inverse scale demands. The floor of 1e-12 prevents division by zero for a
// flattened axis. The normal's length is not restored here.
const char* const kLitVertex = R"(
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out float v_depth;
void Emit(vec3 p, vec3 n) {
    mat3 m = mat3(i_model);
    // Inverse-transpose of rotation x scale without a matrix inverse: divide by the squared scale.
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    v_normal = m * (n / s2);
    v_color = a_color * i_color;
    vec4 world = i_model * vec4(p, 1.0);
    v_world = world.xyz;
    vec4 view = u_view * world;
    v_depth = -view.z;
    gl_Position = u_proj * view;
}
)";

// Fog grows linearly with view depth: with start 10 and end 30, a depth of 20 mixes in half of
// _FogColor.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in float v_depth;
out vec4 o_color;
uniform vec4 _MainCol;
uniform vec4 _FogColor;
uniform vec3 u_lightDir;
uniform vec4 u_lightColor;
uniform vec4 u_ambient;
uniform vec3 u_fog;
uniform vec3 u_cameraPos;
uniform float u_time;
vec3 Light(vec3 albedo, vec3 n) {
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    return albedo * (u_ambient.rgb + u_lightColor.rgb * diffuse);
}
vec4 Finish(vec3 rgb, float alpha) {
    if (u_fog.z > 0.5) {
        float f = clamp((v_depth - u_fog.x) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
        rgb = mix(rgb, _FogColor.rgb, f);
    }
    return vec4(rgb, alpha);
}
)";

}  // namespace engine::glsl
