#include "engine/render/gl_shader_sources.h"

#include <stdexcept>
#include <string>

#include "engine/render/glsl_chunks.h"

namespace engine {

namespace {

// The built-in Lit shader is the shared lit chunks with the plainest main().
const char* kLitVertexMain = R"(
void main() { Emit(a_position, a_normal); }
)";

const char* kLitFragmentMain = R"(
void main() {
    vec3 n = normalize(v_normal);
    vec4 base = _MainCol * v_color;
    o_color = Finish(Light(base.rgb, n), base.a);
}
)";

const char* kUnlitVertex = R"(
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_viewProj * (i_model * vec4(a_position, 1.0));
}
)";

const char* kUnlitColorFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _MainCol;
void main() { o_color = _MainCol * v_color; }
)";

const char* kTextureFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _MainCol;
uniform sampler2D _MainTex;
void main() { o_color = texture(_MainTex, v_uv) * _MainCol * v_color; }
)";

// The quad's corners are laid out in view space around the particle's centre, so the quad always
// faces the camera; the instance matrix carries the centre (translation) and size and spin (3x3).
const char* kParticleVertex = R"(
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

const char* kParticleFragment = R"(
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
const char* kLineVertex = R"(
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

const char* kShadowFragment = R"(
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

}  // namespace

GlslSource BuiltinGlsl(BuiltinShader which) {
    const auto vertex = [](const char* body) { return std::string(glsl::kVertexPrelude) + body; };
    switch (which) {
        case BuiltinShader::Lit:
            return {vertex(glsl::kLitVertex) + kLitVertexMain,
                    std::string(glsl::kLitFragment) + kLitFragmentMain};
        // Flat colour is the texture program over white: see-through flat things (gate frames)
        // and world text alternate far to near, and a change of program is dear on llvmpipe.
        case BuiltinShader::UnlitColor:
        case BuiltinShader::UnlitTexture:
        case BuiltinShader::UI:
        case BuiltinShader::Text:
            return {vertex(kUnlitVertex), kTextureFragment};
        case BuiltinShader::Particle:
            return {vertex(kParticleVertex), kParticleFragment};
        case BuiltinShader::Line:
            return {vertex(kLineVertex), kUnlitColorFragment};
        case BuiltinShader::BlobShadow:
            return {vertex(kUnlitVertex), kShadowFragment};
    }
    throw std::out_of_range("unknown built-in shader");
}

}  // namespace engine
