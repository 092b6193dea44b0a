#include "engine/render/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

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
// Effects draw from a series of their own, never the shared generator: whether anything is drawn
// must not change what the game's randomness deals (a headless run and a rendered one play alike).
// One series per Engine, so a run's effects look the same whatever ran before it.
struct EmitterSeeds final : Service {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};
}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings)
    : material(DefaultParticleMaterial()),
      emitter_(std::move(settings), Engine::current().service<EmitterSeeds>().Next()) {}

ParticleSystem::ParticleSystem(ParticleSettings settings, uint64_t seed)
    : material(DefaultParticleMaterial()), emitter_(std::move(settings), seed) {}

void ParticleSystem::Awake() {
    if (playOnAwake) emitter_.Play();
}

void ParticleSystem::Emit(int count) {
    emitter_.Emit(count, transform().localToWorldMatrix());
}

void ParticleSystem::LateUpdate() {
    emitter_.Update(Engine::current().clock().stepDeltaTime(), transform().localToWorldMatrix());
}

void ParticleSystem::AppendDraws(std::vector<DrawItem>& out) {
    if (!material) return;
    emitter_.AppendDraws(out, ParticleQuad(), *material, transform().localToWorldMatrix(),
                         static_cast<uint32_t>(gameObject().layer()));
}

}  // namespace engine
