/*
 * Schedules the removal of effect objects: each component looks up its particle systems, reads
 * their main duration and hands a delayed engine::Destroy of its object to Invoke.
 */
#include "game/level/particle_self_destruct.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace game {

void ParticleSelfDestruct::Awake() {
    particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    if (!particleSystem)
        throw std::runtime_error("ParticleSelfDestruct needs a ParticleSystem on its object");
    Invoke([this] { engine::Destroy(gameObject()); }, particleSystem->main().duration);
}

void ParticleMultiSelfDestruct::Start() {
    particleSystems.clear();
    for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        particleSystems.emplace_back(system);
    // Stays 0 when no system is found, so the delay is then zero; durations of 0.5, 2 and 1 give
    // 2.
    float longest = 0;
    for (const auto& system : particleSystems) longest = std::max(longest, system->main().duration);
    Invoke([this] { engine::Destroy(gameObject()); }, longest);
}

}  // namespace game
