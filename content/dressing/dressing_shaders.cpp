/*
 * Holds the GLSL and default properties of the dressing's shaders and hands out one shared
 * instance of each. A request goes through GetShader, whose first call has Make assemble the whole
 * set from the engine's common chunks and the sources here; later calls only index the finished
 * table. Materials therefore share these shader objects and keep their own property values.
 */
#include "content/dressing/dressing_shaders.h"

#include <string>

#include "engine/render/glsl_chunks.h"

namespace content::dressing {

namespace {

using engine::PropertyType;
using engine::RenderState;
using engine::ShaderProperty;

// The pane's uvs reach the fragment stage for its tiles.
constexpr const char* kGlassVertex = R"(
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    Emit(a_position, a_normal);
}
)";

// Within a tile, cell runs from 0 at the centre to 0.5 at the border, so the seam fades in over
// the outer 0.06. With three tiles across, a uv of 0.5 scales to 1.5 and lies mid-tile, while 1/3
// scales to 1.0 and lies on a seam. With a tint alpha of 0.38 and no seam, sheen or glint, the top
// is 0.38 opaque seen head on and nears 0.83 at a grazing angle.
constexpr const char* kGlassFragment = R"(
in vec2 v_uv;
uniform vec4 _Tiles;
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
    vec4 tint = _MainCol * v_color;
    vec3 rgb = Light(tint.rgb, n);
    rgb = mix(rgb, vec3(1.0), 0.55 * seam + 0.3 * sheen) + vec3(glint);
    float alpha = tint.a + 0.45 * fresnel + 0.5 * seam + 0.25 * sheen + glint;
    // Sides and cut faces show the pane's thickness: glass seen edge on is nearly solid.
    if (abs(n.y) < 0.5) {
        rgb = tint.rgb * 1.15;
        alpha = 0.85;
    }
    o_color = Finish(rgb, clamp(alpha, 0.0, 0.95));
}
)";

// Sets gl_Position itself and passes no normal, since the glow pass that uses it does no lighting.
constexpr const char* kUnlitVertex = R"(
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProj * (i_model * vec4(a_position, 1.0));
}
)";

// Five taps two texels apart: the sharp line becomes a soft band a few pixels wider.
constexpr const char* kTrailGlowFragment = R"(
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
    const std::string prelude = engine::glsl::kVertexPrelude;
    switch (kind) {
        case DressingShader::Glass: {
            RenderState state;
            state.blend = engine::BlendMode::Alpha;
            // A pane that wrote depth would hide see-through things behind it that are drawn
            // later.
            state.depthWrite = false;
            state.queue = engine::queue::kTransparent;
            return std::make_shared<engine::Shader>(
                "Hopline/Glass", prelude + engine::glsl::kLitVertex + kGlassVertex,
                std::string(engine::glsl::kLitFragment) + kGlassFragment,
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
    // Reached only by a value outside the enum, as each named kind returns above.
    throw std::out_of_range("unknown dressing shader");
}

}  // namespace

const std::shared_ptr<const engine::Shader>& GetShader(DressingShader kind) {
    // The entries must stand in the enum's order, because the kind's number is the index. A new
    // kind needs a case in Make and an entry here.
    static const std::shared_ptr<const engine::Shader> shaders[] = {Make(DressingShader::Glass),
                                                                    Make(DressingShader::TrailGlow)};
    return shaders[static_cast<int>(kind)];
}

}  // namespace content::dressing
