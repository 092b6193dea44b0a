#include "content/dressing/dressing_shaders.h"

#include <string>

namespace content::dressing {

namespace {

using engine::PropertyType;
using engine::RenderState;
using engine::ShaderProperty;

// The engine's vertex layout and frame uniforms.
constexpr const char* kPrelude = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform mat4 u_viewProj;
)";

constexpr const char* kWorldVertex = R"(
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out float v_depth;
void main() {
    v_uv = a_uv;
    mat3 m = mat3(i_model);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    v_normal = m * (a_normal / s2);
    v_color = a_color * i_color;
    vec4 world = i_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    vec4 view = u_view * world;
    v_depth = -view.z;
    gl_Position = u_proj * view;
}
)";

constexpr const char* kGlassFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in float v_depth;
out vec4 o_color;
uniform vec4 _MainCol;
uniform vec4 _Tiles;
uniform vec4 _FogColor;
uniform vec3 u_lightDir;
uniform vec4 u_lightColor;
uniform vec4 u_ambient;
uniform vec3 u_fog;
uniform vec3 u_cameraPos;
uniform float u_time;
void main() {
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(u_cameraPos - v_world);
    float facing = abs(dot(n, toEye));
    float fresnel = pow(1.0 - facing, 3.0);
    // The top face's uvs span the pane: _Tiles.xy tiles across and along, seams between them.
    vec2 cell = abs(fract(v_uv * max(_Tiles.xy, vec2(1.0))) - 0.5);
    float seam = smoothstep(0.44, 0.48, max(cell.x, cell.y));
    float sheen = smoothstep(0.9, 1.0, sin((v_world.x + v_world.z) * 0.7 - u_time * 1.5) * 0.5 + 0.5);
    float glint = pow(max(dot(reflect(u_lightDir, n), toEye), 0.0), 48.0);
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    vec4 tint = _MainCol * v_color;
    vec3 rgb = tint.rgb * (u_ambient.rgb + u_lightColor.rgb * diffuse);
    rgb = mix(rgb, vec3(1.0), 0.55 * seam + 0.3 * sheen) + vec3(glint);
    float alpha = tint.a + 0.45 * fresnel + 0.5 * seam + 0.25 * sheen + glint;
    // Sides and cut faces show the pane's thickness: glass seen edge on is nearly solid.
    if (abs(n.y) < 0.5) {
        rgb = tint.rgb * 1.15;
        alpha = 0.85;
    }
    if (u_fog.z > 0.5) {
        float f = clamp((v_depth - u_fog.x) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
        rgb = mix(rgb, _FogColor.rgb, f);
    }
    o_color = vec4(rgb, clamp(alpha, 0.0, 0.95));
}
)";

constexpr const char* kUnlitVertex = R"(
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProj * (i_model * vec4(a_position, 1.0));
}
)";

// Five taps two texels apart: the sharp line becomes a soft band a few pixels wider.
constexpr const char* kTrailGlowFragment = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _MainCol;
void main() {
    vec2 texel = 2.0 / vec2(textureSize(_MainTex, 0));
    float a = 2.0 * texture(_MainTex, v_uv).a;
    a += texture(_MainTex, v_uv + vec2(texel.x, 0.0)).a + texture(_MainTex, v_uv - vec2(texel.x, 0.0)).a;
    a += texture(_MainTex, v_uv + vec2(0.0, texel.y)).a + texture(_MainTex, v_uv - vec2(0.0, texel.y)).a;
    o_color = vec4(_MainCol.rgb, clamp(a / 6.0 * 1.6, 0.0, 1.0) * _MainCol.a);
}
)";

std::shared_ptr<const engine::Shader> Make(DressingShader kind) {
    const std::string prelude = kPrelude;
    switch (kind) {
        case DressingShader::Glass: {
            RenderState state;
            state.blend = engine::BlendMode::Alpha;
            state.depthWrite = false;
            state.queue = engine::queue::kTransparent;
            return std::make_shared<engine::Shader>(
                "Hopline/Glass", prelude + kWorldVertex, kGlassFragment,
                std::vector<ShaderProperty>{{"_MainCol", PropertyType::Color, {0.55f, 0.88f, 1.0f, 0.38f}},
                                            {"_Tiles", PropertyType::Vector, {1, 1, 0, 0}}},
                state);
        }
        case DressingShader::TrailGlow:
            return std::make_shared<engine::Shader>(
                "Hopline/TrailGlow", prelude + kUnlitVertex, kTrailGlowFragment,
                std::vector<ShaderProperty>{{"_MainCol", PropertyType::Color, {1, 1, 1, 1}},
                                            {"_MainTex", PropertyType::Texture, {1, 1, 1, 1}}},
                RenderState{});
    }
    throw std::out_of_range("unknown dressing shader");
}

}  // namespace

const std::shared_ptr<const engine::Shader>& GetShader(DressingShader kind) {
    static const std::shared_ptr<const engine::Shader> shaders[] = {Make(DressingShader::Glass),
                                                                    Make(DressingShader::TrailGlow)};
    const auto& shader = shaders[static_cast<int>(kind)];
    static const bool registered = [] {
        for (const auto& s : shaders) engine::Shader::Register(s);
        return true;
    }();
    (void)registered;
    return shader;
}

}  // namespace content::dressing
