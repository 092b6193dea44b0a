/*
 * Builds the built-in shaders, turns property names into integer ids and stores the global shader
 * values. Names pass through Shader::PropertyToID into one process-wide table, and the id it
 * returns keys the PropertyValues that ShaderGlobals writes and reads. The built-ins are created
 * together on first request and shared from then on.
 */
#include "engine/render/shader.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Lets the map be searched with a string_view without building a std::string; this also needs the
// transparent std::equal_to<> below.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The two members are inverses: names[ids[s]] is s. Entries are only appended, so an id stays
// valid once handed out.
struct Names {
    std::unordered_map<std::string, PropertyId, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

Names& names() {
    static Names n;
    return n;
}

// Indexed by the BuiltinShader value, so the order must match the enum; the length also sets how
// many shaders Builtins() makes.
constexpr std::array kBuiltinNames = {"Lit",      "Unlit/Color", "Unlit/Texture", "UI",
                                      "Particle", "Line",        "Text",          "BlobShadow"};

std::shared_ptr<const Shader> MakeBuiltin(BuiltinShader which) {
    const GlslSource src = BuiltinGlsl(which);
    const ShaderProperty mainCol{"_MainCol", PropertyType::Color, Vec4(1)};
    const ShaderProperty mainTex{"_MainTex", PropertyType::Texture, Vec4(0)};
    RenderState opaque;
    // Depth is tested but not written: opaque bodies in front still hide these surfaces, while the
    // surfaces don't block one another.
    RenderState transparent{BlendMode::Alpha, CullMode::Off, true, false, queue::kTransparent};
    std::vector<ShaderProperty> props{mainCol};
    RenderState state = opaque;
    switch (which) {
        case BuiltinShader::Lit:
        case BuiltinShader::UnlitColor:
            break;
        case BuiltinShader::UnlitTexture:
            props.push_back(mainTex);
            break;
        case BuiltinShader::UI:
            props.push_back(mainTex);
            state = {BlendMode::Alpha, CullMode::Off, false, false, queue::kOverlay};
            break;
        case BuiltinShader::Particle:
            props.push_back(mainTex);
            props.push_back({"_Round", PropertyType::Float, Vec4(1, 0, 0, 0)});
            state = transparent;
            break;
        case BuiltinShader::Line:
            state = transparent;
            break;
        case BuiltinShader::Text:
            props.push_back(mainTex);
            state = transparent;
            break;
        case BuiltinShader::BlobShadow:
            // props[0] is _MainCol, placed there by the initialiser above; its default turns from
            // white to black.
            props[0].value = Vec4(0, 0, 0, 1);
            // Right after the opaque bodies, before anything see-through.
            state = {BlendMode::Alpha, CullMode::Off, true, false, queue::kTransparent - 1};
            break;
    }
    return std::make_shared<Shader>(kBuiltinNames[static_cast<size_t>(which)], src.vertex, src.fragment,
                                    std::move(props), state);
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource,
               std::vector<ShaderProperty> properties, RenderState state)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      properties_(std::move(properties)),
      state_(state) {
    // Atomic, so shaders constructed on different threads still get distinct serials.
    static std::atomic<uint64_t> next{1};
    serial_ = next++;
}

// The span is a view of the static array in Builtins(), so the returned reference outlives it.
const std::shared_ptr<const Shader>& Shader::Get(BuiltinShader which) {
    const auto all = Builtins();
    const auto index = static_cast<size_t>(which);
    if (index >= all.size()) throw std::out_of_range("unknown built-in shader");
    return all[index];
}

std::span<const std::shared_ptr<const Shader>> Shader::Builtins() {
    static const auto all = [] {
        std::array<std::shared_ptr<const Shader>, kBuiltinNames.size()> shaders;
        for (size_t i = 0; i < shaders.size(); ++i) shaders[i] = MakeBuiltin(static_cast<BuiltinShader>(i));
        return shaders;
    }();
    return all;
}

PropertyId Shader::PropertyToID(std::string_view name) {
    Names& n = names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    // Taken before the append, so the id equals the new name's index: 0 for the first name, 1 for
    // the second.
    const PropertyId id = static_cast<PropertyId>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(PropertyId id) {
    // at() throws std::out_of_range for an id never issued; a negative one becomes a huge index
    // and throws too.
    return names().names.at(static_cast<size_t>(id));
}

// `find` selects which typed map to search. Reading an unknown name also interns it.
template <typename T>
T ShaderGlobals::Read(std::string_view name, const T* (PropertyValues::*find)(PropertyId) const) const {
    const T* v = (values_.*find)(Shader::PropertyToID(name));
    return v ? *v : T(0);
}

// Shares its slot with SetVector, so the later call for a name wins.
void ShaderGlobals::SetColor(std::string_view name, const Color& c) {
    values_.SetVector(Shader::PropertyToID(name), c);
}
void ShaderGlobals::SetVector(std::string_view name, const Vec4& v) {
    values_.SetVector(Shader::PropertyToID(name), v);
}
void ShaderGlobals::SetFloat(std::string_view name, float v) {
    values_.SetFloat(Shader::PropertyToID(name), v);
}
void ShaderGlobals::SetMatrix(std::string_view name, const Mat4& m) {
    values_.SetMatrix(Shader::PropertyToID(name), m);
}
// A null texture still leaves an entry, so PropertyValues::Has reports the name as set.
void ShaderGlobals::SetTexture(std::string_view name, std::shared_ptr<const Texture> t) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(t));
}

Color ShaderGlobals::GetColor(std::string_view name) const {
    return Read<Vec4>(name, &PropertyValues::FindVector);
}
float ShaderGlobals::GetFloat(std::string_view name) const {
    return Read<float>(name, &PropertyValues::FindFloat);
}
Mat4 ShaderGlobals::GetMatrix(std::string_view name) const {
    return Read<Mat4>(name, &PropertyValues::FindMatrix);
}
std::shared_ptr<const Texture> ShaderGlobals::GetTexture(std::string_view name) const {
    const auto* t = values_.FindTexture(Shader::PropertyToID(name));
    // The returned copy shares ownership, keeping the texture alive if the global is replaced
    // later.
    return t ? *t : nullptr;
}

}  // namespace engine
