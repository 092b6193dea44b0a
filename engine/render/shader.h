#pragma once
// Shaders and the global shader values. A shader is a named program plus the properties a
// material of it starts with and its render state. Uniforms are matched by name: a material's own
// value first, then the global value of that name (ShaderGlobals, a service of the Engine), then zero
// (white for textures). A property a shader declares is always the material's, so globals reach
// only the uniforms a shader leaves undeclared — that is how every material sees the palette.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Texture;

// Names are interned once; lookups by id are what a frame does.
using PropertyId = int;

enum class PropertyType { Color, Vector, Float, Matrix, Texture };

// A set of named values: a material's properties or the globals. Colours and vectors share a slot
// per name, since a shader sees both as a vec4.
class PropertyValues {
  public:
    void SetVector(PropertyId id, const Vec4& v) { vectors_[id] = v; }
    void SetFloat(PropertyId id, float v) { floats_[id] = v; }
    void SetMatrix(PropertyId id, const Mat4& m) { matrices_[id] = m; }
    void SetTexture(PropertyId id, std::shared_ptr<const Texture> t) { textures_[id] = std::move(t); }
    const Vec4* FindVector(PropertyId id) const { return Find(vectors_, id); }
    const float* FindFloat(PropertyId id) const { return Find(floats_, id); }
    const Mat4* FindMatrix(PropertyId id) const { return Find(matrices_, id); }
    const std::shared_ptr<const Texture>* FindTexture(PropertyId id) const { return Find(textures_, id); }
    bool Has(PropertyId id) const {
        return FindVector(id) || FindFloat(id) || FindMatrix(id) || FindTexture(id);
    }

  private:
    template <typename Map>
    static const typename Map::mapped_type* Find(const Map& m, PropertyId id) {
        auto it = m.find(id);
        return it == m.end() ? nullptr : &it->second;
    }
    std::unordered_map<PropertyId, Vec4> vectors_;
    std::unordered_map<PropertyId, float> floats_;
    std::unordered_map<PropertyId, Mat4> matrices_;
    std::unordered_map<PropertyId, std::shared_ptr<const Texture>> textures_;
};

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Queues order the draws of one camera: opaque first, transparent back to front, overlays last.
namespace queue {
inline constexpr int kOpaque = 2000;
inline constexpr int kTransparent = 3000;  // and above: sorted far to near
inline constexpr int kOverlay = 4000;
}  // namespace queue

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    int queue = queue::kOpaque;
};

struct ShaderProperty {
    std::string name;
    PropertyType type;
    Vec4 value{0};  // default: x alone for floats; textures default to white
};

// The programs the engine provides, by what they draw.
enum class BuiltinShader {
    Lit,           // flat colour, one directional light + ambient, distance fog
    UnlitColor,    // flat colour
    UnlitTexture,  // texture x colour; also the default full-screen pass (source is _MainTex)
    UI,            // screen-space quads: texture x vertex colour, alpha blended
    Particle,      // camera-facing instanced quads: texture x particle colour
    Line,          // camera-facing ribbons built by the line renderer
    Text,          // glyph quads from a font atlas, in the world
    BlobShadow,    // a soft dark disc on the ground under a body
};

class Shader {
  public:
    // Name, program text for the GL backend (vertex and fragment stage, in what GLSL 3.30 core and
    // GLSL ES 3.00 share, without a #version line: the device adds its own), declared properties
    // and the render state a new material takes.
    Shader(std::string name, std::string vertexSource, std::string fragmentSource,
           std::vector<ShaderProperty> properties, RenderState state);

    static const std::shared_ptr<const Shader>& Get(BuiltinShader which);
    // Every built-in, in the order of BuiltinShader.
    static std::span<const std::shared_ptr<const Shader>> Builtins();

    static PropertyId PropertyToID(std::string_view name);
    static const std::string& PropertyName(PropertyId id);

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const RenderState& state() const { return state_; }
    // Unique per shader object for the life of the process (sort keys, program caches).
    uint64_t serial() const { return serial_; }

  private:
    std::string name_, vertexSource_, fragmentSource_;
    std::vector<ShaderProperty> properties_;
    RenderState state_;
    uint64_t serial_;
};

// The global values every material sees (see above), one set per Engine. Reading a global never
// set gives zero (a null texture).
class ShaderGlobals final : public Service {
  public:
    void SetColor(std::string_view name, const Color& c);
    void SetVector(std::string_view name, const Vec4& v);
    void SetFloat(std::string_view name, float v);
    void SetMatrix(std::string_view name, const Mat4& m);
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> t);
    Color GetColor(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const { return GetColor(name); }
    float GetFloat(std::string_view name) const;
    Mat4 GetMatrix(std::string_view name) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    const PropertyValues& values() const { return values_; }

  private:
    template <typename T>
    T Read(std::string_view name, const T* (PropertyValues::*find)(PropertyId) const) const;

    PropertyValues values_;
};

}  // namespace engine
