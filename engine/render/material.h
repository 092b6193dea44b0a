#pragma once
// A material is a shader plus its property values and render state. It starts with the shader's
// declared properties at their defaults; reading a property that is neither declared nor set is a
// misuse and throws std::out_of_range naming it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/shader.h"

namespace engine {

class Texture;

class Material {
  public:
    explicit Material(std::shared_ptr<const Shader> shader);
    explicit Material(BuiltinShader shader);
    Material(BuiltinShader shader, const Color& mainColor);

    const Shader& shader() const { return *shader_; }
    const std::shared_ptr<const Shader>& sharedShader() const { return shader_; }
    // Keeps the values already set; adds the new shader's declared properties that are missing.
    void setShader(std::shared_ptr<const Shader> shader);

    std::string name;
    RenderState state;  // from the shader; a material may change it (e.g. make a colour see-through)

    Color GetColor(std::string_view property) const;
    Vec4 GetVector(std::string_view property) const { return GetColor(property); }
    float GetFloat(std::string_view property) const;
    Mat4 GetMatrix(std::string_view property) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    void SetVector(std::string_view property, const Vec4& v) { SetColor(property, v); }
    void SetFloat(std::string_view property, float v);
    void SetMatrix(std::string_view property, const Mat4& m);
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> t);
    bool HasProperty(std::string_view property) const;

    // "_MainCol" and "_MainTex", the properties most shaders have.
    Color color() const { return GetColor("_MainCol"); }
    void setColor(const Color& c) { SetColor("_MainCol", c); }
    std::shared_ptr<const Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<const Texture> t) { SetTexture("_MainTex", std::move(t)); }

    const PropertyValues& values() const { return values_; }
    // Unique per material object (copies get their own); orders draws for batching.
    uint64_t serial() const { return serial_; }

    Material(const Material& other);
    Material& operator=(const Material& other);

  private:
    void AddDefaults();
    std::shared_ptr<const Shader> shader_;
    PropertyValues values_;
    uint64_t serial_;
};

}  // namespace engine
