/*
 * Assembles the GLSL source of the course's six shaders and hands each out as one shared object.
 * Five of them join common vertex and fragment chunks to a short main of their own, and their
 * fragment mains colour a surface, then pass it through Light and Finish. The sky skips the lit
 * chunks and writes its colour directly. The first GetShader call builds the whole set through
 * Make; later calls only index it.
 */
#include "content/look/palette_shaders.h"

#include <array>
#include <string>

#include "engine/render/glsl_chunks.h"

namespace content::look {

namespace {

using engine::PropertyType;
using engine::RenderState;
using engine::ShaderProperty;

// For surfaces that stay put: the mesh's position and normal go to Emit as they are. Floor, edge,
// building and water share it.
constexpr const char* kPlainMain = R"(
void main() { Emit(a_position, a_normal); }
)";

// Each coin turns at its own phase, taken from where it stands.
constexpr const char* kCoinMain = R"(
void main() {
    float phase = dot(i_model[3].xz, vec2(0.37, 0.61));
    float a = u_time * 3.0 + phase;
    mat2 r = mat2(cos(a), -sin(a), sin(a), cos(a));
    vec3 p = a_position;
    p.xz = r * p.xz;
    p.y += 0.12 * sin(u_time * 2.5 + phase);
    vec3 n = a_normal;
    n.xz = r * n.xz;
    Emit(p, n);
}
)";

// With a stripe of 4.8, z from 0 to 2.4 takes _Color and 2.4 to 4.8 takes _DarkCol. The vector ==
// holds only if both components match, so the trail is sampled only inside its view. The side test
// comes after the trail so that it overwrites it, leaving trail paint on top faces alone.
constexpr const char* kFloorFragment = R"(
uniform vec4 _Color;
uniform vec4 _DarkCol;
uniform float _Stripe;
uniform sampler2D _RenderTex;
uniform vec4 _RenderTex_ST;
void main() {
    vec3 n = normalize(v_normal);
    float band = step(0.5, fract(v_world.z / max(_Stripe, 1e-3)));
    vec3 albedo = mix(_Color.rgb, _DarkCol.rgb, band);
    // The runner's trail, drawn from above into _RenderTex over the view that _RenderTex_ST
    // places (width, depth, centre x, centre z); nothing before the floor camera has started.
    vec2 trailUv = (v_world.xz - _RenderTex_ST.zw) / max(_RenderTex_ST.xy, vec2(1e-3)) + 0.5;
    if (_RenderTex_ST.x > 0.0 && trailUv == clamp(trailUv, 0.0, 1.0))
        albedo = mix(albedo, vec3(1.0), 0.5 * texture(_RenderTex, trailUv).a);
    // The sides of a floor slab read as its thickness.
    if (n.y < 0.5) albedo = _DarkCol.rgb * 0.8;
    vec4 base = _MainCol * v_color;
    o_color = Finish(Light(albedo * base.rgb, n), base.a);
}
)";

// Faces not pointing up, undersides included, count as sides. Their blend towards _EdgeColor is 0
// up to height 1, 0.225 at 7.5 and stays at 0.45 from 14 up.
constexpr const char* kEdgeFragment = R"(
uniform vec4 _EdgeColor;
uniform vec4 _EdgeDarkColor;
void main() {
    vec3 n = normalize(v_normal);
    // Tall walls lighten towards their tops, so the flight's canyon is not a dark box.
    vec3 side = mix(_EdgeDarkColor.rgb, _EdgeColor.rgb, 0.45 * smoothstep(1.0, 14.0, v_world.y));
    vec3 albedo = n.y > 0.5 ? _EdgeColor.rgb : side;
    vec4 base = _MainCol * v_color;
    o_color = Finish(Light(albedo * base.rgb, n), base.a);
}
)";

// Windows repeat every 1.6 units along a wall and 2.2 up it, filling the middle half of a cell's
// width; none show below height 1.5. The grid follows world position, so it keeps its size on
// blocks of differing scale. The clamp holds parts below height 0 at _GradColor.
constexpr const char* kBuildingFragment = R"(
uniform vec4 _GradColor;
uniform vec4 _BuildingColor;
uniform float _Height;
void main() {
    vec3 n = normalize(v_normal);
    float t = clamp(v_world.y / max(_Height, 1e-3), 0.0, 1.0);
    vec3 albedo = mix(_GradColor.rgb, _BuildingColor.rgb, t);
    if (n.y < 0.5) {
        // Windows: a grid on the walls, across whichever horizontal axis the wall runs along.
        float across = abs(n.x) > 0.5 ? v_world.z : v_world.x;
        vec2 cell = fract(vec2(across / 1.6, v_world.y / 2.2));
        float window = step(0.25, cell.x) * step(cell.x, 0.75) * step(0.35, cell.y) * step(cell.y, 0.8);
        albedo = mix(albedo, albedo * 0.72 + vec3(0.08), window * step(1.5, v_world.y));
    }
    vec4 base = _MainCol * v_color;
    o_color = Finish(Light(albedo * base.rgb, n), base.a);
}
)";

// The glint is added after lighting, so the coin's own colour does not tint it. The max keeps pow
// away from a negative base, for which GLSL gives no defined result.
constexpr const char* kCoinFragment = R"(
void main() {
    vec3 n = normalize(v_normal);
    vec4 base = _MainCol * v_color;
    vec3 toEye = normalize(u_cameraPos - v_world);
    float glint = pow(max(dot(reflect(u_lightDir, n), toEye), 0.0), 12.0);
    o_color = Finish(Light(base.rgb, n) + vec3(0.9, 0.85, 0.6) * glint, base.a);
}
)";

// Crests lie about 8.3 units apart in z (1 / 0.12), bent by the sine, and are brightest where the
// fract wraps to 0. At 24 units from the centre line deep is 0.5, which leaves a crest 0.7 of its
// strength.
constexpr const char* kWaterFragment = R"(
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;
void main() {
    vec3 n = normalize(v_normal);
    // Deeper away from the course, with thin crests drifting along it.
    float deep = smoothstep(8.0, 40.0, abs(v_world.x));
    float crest = fract(v_world.z * 0.12 + 0.35 * sin(v_world.x * 0.25 + u_time * 0.8) - u_time * 0.05);
    vec3 albedo = mix(_Color2.rgb, _Color1.rgb, deep);
    albedo = mix(albedo, _Color3.rgb, (1.0 - smoothstep(0.0, 0.08, crest)) * (1.0 - 0.6 * deep));
    vec4 base = _MainCol * v_color;
    o_color = Finish(Light(albedo * base.rgb, n), base.a);
}
)";

// Drawn first, over the whole target, without touching depth: the scene covers it.
constexpr const char* kSkyVertex = R"(
out float v_height;
void main() {
    v_height = a_position.y + 0.5;
    gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0);
}
)";

// The lowest 15% of the screen is plain _ColorBot. This text declares its own input and output
// because no lit chunk is put before it.
constexpr const char* kSkyFragment = R"(
in float v_height;
out vec4 o_color;
uniform vec4 _ColorTop;
uniform vec4 _ColorBot;
void main() {
    o_color = vec4(mix(_ColorBot.rgb, _ColorTop.rgb, smoothstep(0.15, 1.0, v_height)), 1.0);
}
)";

std::shared_ptr<const engine::Shader> Make(PaletteShader kind) {
    const ShaderProperty mainCol{"_MainCol", PropertyType::Color, engine::Vec4(1)};
    const RenderState opaque;
    // The chunks come before each main because GLSL needs a name declared ahead of its use.
    const std::string lit = std::string(engine::glsl::kVertexPrelude) + engine::glsl::kLitVertex;
    const std::string litFragment = engine::glsl::kLitFragment;
    switch (kind) {
        case PaletteShader::Floor:
            // The 4.8 is only a default: the floor material in piece_look.cpp sets "_Stripe" to
            // the jump length.
            return std::make_shared<engine::Shader>(
                "Hopline/Floor", lit + kPlainMain, litFragment + kFloorFragment,
                std::vector<ShaderProperty>{mainCol,
                                            {"_Stripe", PropertyType::Float, engine::Vec4(4.8f, 0, 0, 0)}},
                opaque);
        case PaletteShader::Edge:
            return std::make_shared<engine::Shader>("Hopline/Edge", lit + kPlainMain,
                                                    litFragment + kEdgeFragment,
                                                    std::vector<ShaderProperty>{mainCol}, opaque);
        case PaletteShader::Building:
            return std::make_shared<engine::Shader>(
                "Hopline/Building", lit + kPlainMain, litFragment + kBuildingFragment,
                std::vector<ShaderProperty>{mainCol,
                                            {"_Height", PropertyType::Float, engine::Vec4(30, 0, 0, 0)}},
                opaque);
        case PaletteShader::Coin:
            return std::make_shared<engine::Shader>("Hopline/Coin", lit + kCoinMain,
                                                    litFragment + kCoinFragment,
                                                    std::vector<ShaderProperty>{mainCol}, opaque);
        case PaletteShader::Water:
            return std::make_shared<engine::Shader>("Hopline/Water", lit + kPlainMain,
                                                    litFragment + kWaterFragment,
                                                    std::vector<ShaderProperty>{mainCol}, opaque);
        case PaletteShader::Sky: {
            // Writing depth here would hide scenery lying beyond the sky's fixed depth, hence the
            // depth flags are off.
            RenderState sky{engine::BlendMode::Opaque, engine::CullMode::Off, false, false, 1000};
            return std::make_shared<engine::Shader>("Hopline/Sky",
                                                    engine::glsl::kVertexPrelude + std::string(kSkyVertex),
                                                    kSkyFragment, std::vector<ShaderProperty>{}, sky);
        }
    }
    // Reached only by a value outside the enum, as each case returns.
    return nullptr;
}

}  // namespace

// The kind is used as an unchecked index, so the enumerators must run from 0 without gaps. The
// reference stays valid until the program's statics are destroyed.
const std::shared_ptr<const engine::Shader>& GetShader(PaletteShader kind) {
    // A new kind needs a case in Make and a larger size in both array types here.
    static const std::array<std::shared_ptr<const engine::Shader>, 6> shaders = [] {
        std::array<std::shared_ptr<const engine::Shader>, 6> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = Make(static_cast<PaletteShader>(i));
        return all;
    }();
    return shaders[static_cast<size_t>(kind)];
}

}  // namespace content::look
