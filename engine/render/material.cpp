/*
 * Ties a shader to property values, looked up by the ids that Shader::PropertyToID gives for
 * names. Construction from a shader and a shader change both take over its render state and fill
 * in missing declared properties. Getters throw when no value of the asked kind is found; setters
 * do not check names against the shader's declarations. The serial identifies the object, not its
 * contents: edits leave it alone, while copying takes a new one.
 */
#include "engine/render/material.h"

#include <fmt/format.h>

#include <atomic>
#include <stdexcept>

#include "engine/render/texture.h"

namespace engine {

namespace {

uint64_t NextSerial() {
    // Atomic, so materials created on different threads still get different numbers.
    static std::atomic<uint64_t> next{1};
    return next++;
}

template <typename T>
const T& Require(const T* value, const Material& m, std::string_view property, const char* kind) {
    if (!value)
        throw std::out_of_range(fmt::format("material '{}' ({}) has no {} property '{}'", m.name,
                                            m.shader().name(), kind, property));
    return *value;
}

}  // namespace

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)), serial_(NextSerial()) {
    // Must come before the next two steps, which dereference the shader.
    if (!shader_) throw std::invalid_argument("material: null shader");
    state = shader_->state();
    AddDefaults();
}

Material::Material(BuiltinShader shader) : Material(Shader::Get(shader)) {}

Material::Material(BuiltinShader shader, const Color& mainColor) : Material(Shader::Get(shader)) {
    SetColor("_MainCol", mainColor);
}

Material::Material(const Material& other)
    : name(other.name),
      state(other.state),
      shader_(other.shader_),
      values_(other.values_),
      serial_(NextSerial()) {}

Material& Material::operator=(const Material& other) {
    // Self-assignment keeps the serial; any other assignment counts as a new material and takes a
    // fresh one.
    if (this != &other) {
        name = other.name;
        state = other.state;
        shader_ = other.shader_;
        values_ = other.values_;
        serial_ = NextSerial();
    }
    return *this;
}

void Material::setShader(std::shared_ptr<const Shader> shader) {
    if (!shader) throw std::invalid_argument("material: null shader");
    shader_ = std::move(shader);
    // Render state changed by hand on this material is lost here, unlike its property values.
    state = shader_->state();
    AddDefaults();
}

void Material::AddDefaults() {
    for (const ShaderProperty& p : shader_->properties()) {
        const PropertyId id = Shader::PropertyToID(p.name);
        // A value already held wins: a _MainCol set to red stays red after a shader change,
        // whatever default the new shader declares.
        if (values_.Has(id)) continue;
        switch (p.type) {
            case PropertyType::Color:
            case PropertyType::Vector:
                values_.SetVector(id, p.value);
                break;
            case PropertyType::Float:
                values_.SetFloat(id, p.value.x);
                break;
            // Matrix and texture declarations ignore p.value: they start as identity and null.
            case PropertyType::Matrix:
                values_.SetMatrix(id, Mat4(1));
                break;
            case PropertyType::Texture:
                values_.SetTexture(id, nullptr);
                break;
        }
    }
}

Color Material::GetColor(std::string_view p) const {
    // Colours and vectors share one store, so this also reads what SetVector wrote.
    return Require(values_.FindVector(Shader::PropertyToID(p)), *this, p, "colour");
}
float Material::GetFloat(std::string_view p) const {
    return Require(values_.FindFloat(Shader::PropertyToID(p)), *this, p, "float");
}
Mat4 Material::GetMatrix(std::string_view p) const {
    return Require(values_.FindMatrix(Shader::PropertyToID(p)), *this, p, "matrix");
}
std::shared_ptr<const Texture> Material::GetTexture(std::string_view p) const {
    return Require(values_.FindTexture(Shader::PropertyToID(p)), *this, p, "texture");
}

void Material::SetColor(std::string_view p, const Color& c) {
    values_.SetVector(Shader::PropertyToID(p), c);
}
void Material::SetFloat(std::string_view p, float v) {
    values_.SetFloat(Shader::PropertyToID(p), v);
}
void Material::SetMatrix(std::string_view p, const Mat4& m) {
    values_.SetMatrix(Shader::PropertyToID(p), m);
}
void Material::SetTexture(std::string_view p, std::shared_ptr<const Texture> t) {
    values_.SetTexture(Shader::PropertyToID(p), std::move(t));
}

bool Material::HasProperty(std::string_view p) const {
    return values_.Has(Shader::PropertyToID(p));
}

}  // namespace engine
