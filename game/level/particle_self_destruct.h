#pragma once
// Effect objects that remove themselves once their particle systems have had their time.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Goes after the main duration of the particle system on its own object, counted from creation.
class ParticleSelfDestruct final : public engine::Component {
  public:
    // Throws (logged by the engine) when the object has no particle system.
    void Awake() override;

  private:
    engine::Ref<engine::ParticleSystem> particleSystem;
};

// Goes after the longest main duration among the active particle systems on its object and
// below it, counted from its start step; at once when there are none.
class ParticleMultiSelfDestruct final : public engine::Component {
  public:
    void Start() override;

  private:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
};

}  // namespace game
