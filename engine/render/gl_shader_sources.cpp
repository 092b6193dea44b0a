#include "engine/render/gl_shader_sources.h"

#include <stdexcept>

namespace engine {

namespace {

#define HOPLINE_VERTEX_PRELUDE                   \
    "#version 330 core\n"                        \
    "layout(location = 0) in vec3 a_position;\n" \
    "layout(location = 1) in vec3 a_normal;\n"   \
    "layout(location = 2) in vec2 a_uv;\n"       \
    "layout(location = 3) in vec4 a_color;\n"    \
    "layout(location = 4) in mat4 i_model;\n"    \
    "layout(location = 8) in vec4 i_color;\n"    \
    "uniform mat4 u_view;\n"                     \
    "uniform mat4 u_proj;\n"                     \
    "uniform mat4 u_viewProj;\n"                 \
    "uniform vec3 u_cameraPos;\n"

const char* kLitVertex = HOPLINE_VERTEX_PRELUDE R"(
out vec3 v_normal;
out vec4 v_color;
out float v_depth;
void main() {
    mat3 m = mat3(i_model);
    // Inverse-transpose of rotation x scale without a matrix inverse: divide by the squared scale.
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    v_normal = m * (a_normal / s2);
    v_color = a_color * i_color;
    vec4 view = u_view * (i_model * vec4(a_position, 1.0));
    v_depth = -view.z;
    gl_Position = u_proj * view;
}
)";

const char* kLitFragment = R"(#version 330 core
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
void main() {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    vec4 base = _MainCol * v_color;
    vec3 rgb = base.rgb * (u_ambient.rgb + u_lightColor.rgb * diffuse);
    if (u_fog.z > 0.5) {
        float f = clamp((v_depth - u_fog.x) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
        rgb = mix(rgb, _FogColor.rgb, f);
    }
    o_color = vec4(rgb, base.a);
}
)";

const char* kUnlitVertex = HOPLINE_VERTEX_PRELUDE R"(
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_viewProj * (i_model * vec4(a_position, 1.0));
}
)";

const char* kUnlitColorFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _MainCol;
void main() { o_color = _MainCol * v_color; }
)";

const char* kTextureFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _MainCol;
uniform sampler2D _MainTex;
void main() { o_color = texture(_MainTex, v_uv) * _MainCol * v_color; }
)";

// The quad's corners are laid out in view space around the particle's centre, so the quad always
// faces the camera; the instance matrix carries the centre (translation) and size and spin (3x3).
const char* kParticleVertex = HOPLINE_VERTEX_PRELUDE R"(
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 view = u_view * vec4(i_model[3].xyz, 1.0);
    view.xyz += mat3(i_model) * a_position;
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_proj * view;
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _MainCol;
uniform sampler2D _MainTex;
uniform float _Round;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _MainCol * v_color;
    if (_Round > 0.5) c.a *= 1.0 - smoothstep(0.35, 0.5, length(v_uv - vec2(0.5)));
    o_color = c;
}
)";

// Line vertices carry the tangent in a_normal and the signed half width in a_uv.y; the ribbon is
// widened across the tangent and the direction to the eye.
const char* kLineVertex = HOPLINE_VERTEX_PRELUDE R"(
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 p = (i_model * vec4(a_position, 1.0)).xyz;
    vec3 t = mat3(i_model) * a_normal;
    bool ortho = u_proj[3][3] > 0.5;
    vec3 toEye = ortho ? vec3(u_view[0][2], u_view[1][2], u_view[2][2]) : u_cameraPos - p;
    vec3 side = cross(t, toEye);
    float len = length(side);
    side = len > 1e-6 ? side / len : vec3(0.0, 1.0, 0.0);
    p += side * a_uv.y;
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

const char* kShadowFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _MainCol;
void main() {
    float d = length(v_uv - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.25, 1.0, d);
    o_color = vec4(_MainCol.rgb * v_color.rgb, _MainCol.a * v_color.a * a);
}
)";

#undef HOPLINE_VERTEX_PRELUDE

}  // namespace

GlslSource BuiltinGlsl(BuiltinShader which) {
    switch (which) {
        case BuiltinShader::Lit:
            return {kLitVertex, kLitFragment};
        case BuiltinShader::UnlitColor:
            return {kUnlitVertex, kUnlitColorFragment};
        case BuiltinShader::UnlitTexture:
        case BuiltinShader::UI:
        case BuiltinShader::Text:
            return {kUnlitVertex, kTextureFragment};
        case BuiltinShader::Particle:
            return {kParticleVertex, kParticleFragment};
        case BuiltinShader::Line:
            return {kLineVertex, kUnlitColorFragment};
        case BuiltinShader::BlobShadow:
            return {kUnlitVertex, kShadowFragment};
    }
    throw std::out_of_range("unknown built-in shader");
}

}  // namespace engine
