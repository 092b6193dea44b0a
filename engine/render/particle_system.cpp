#include "engine/render/particle_system.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/time/time.h"

namespace engine {

namespace {
const Mesh& ParticleQuad() {
    static const std::shared_ptr<Mesh> quad = Mesh::Quad();
    return *quad;
}
const std::shared_ptr<Material>& DefaultParticleMaterial() {
    static const auto material = std::make_shared<Material>(BuiltinShader::Particle);
    return material;
}
}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings)
    : material(DefaultParticleMaterial()), emitter_(std::move(settings)) {}

ParticleSystem::ParticleSystem(ParticleSettings settings, uint64_t seed)
    : material(DefaultParticleMaterial()), emitter_(std::move(settings), seed) {}

void ParticleSystem::Awake() {
    if (playOnAwake) emitter_.Play();
}

void ParticleSystem::Emit(int count) {
    emitter_.Emit(count, transform().localToWorldMatrix());
}

void ParticleSystem::LateUpdate() {
    emitter_.Update(Time::deltaTime(), transform().localToWorldMatrix());
}

void ParticleSystem::AppendDraws(std::vector<DrawItem>& out) {
    if (!material) return;
    emitter_.AppendDraws(out, ParticleQuad(), *material, transform().localToWorldMatrix(),
                         static_cast<uint32_t>(gameObject().layer()));
}

}  // namespace engine
