#pragma once
// A particle effect on a GameObject (see particles.h for emission, simulation and states). It
// simulates in its LateUpdate on game time, so headless runs see the same states, and draws one
// camera-facing quad per particle.

#include <memory>

#include "engine/render/particles.h"
#include "engine/render/renderable.h"

namespace engine {

class Material;

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Renderable {
  public:
    explicit ParticleSystem(ParticleSettings settings = {});
    // With a seed of its own: the effect then plays the same way every run.
    ParticleSystem(ParticleSettings settings, uint64_t seed);

    bool playOnAwake = true;  // starts playing when first enabled
    // Shared by all particle systems unless replaced.
    std::shared_ptr<Material> material;

    ParticleSettings& main() { return emitter_.settings; }
    void Play() { emitter_.Play(); }
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting) {
        emitter_.Stop(behavior == StopBehavior::StopEmittingAndClear);
    }
    void Pause() { emitter_.Pause(); }
    void Clear() { emitter_.Clear(); }
    void Emit(int count);
    bool isPlaying() const { return emitter_.isPlaying(); }
    bool isEmitting() const { return emitter_.isEmitting(); }
    bool isPaused() const { return emitter_.isPaused(); }
    bool isStopped() const { return emitter_.isStopped(); }
    size_t particleCount() const { return emitter_.particleCount(); }
    const ParticleEmitter& emitter() const { return emitter_; }

    void Awake() override;
    void LateUpdate() override;
    void AppendDraws(std::vector<DrawItem>& out) override;

  private:
    ParticleEmitter emitter_;
};

}  // namespace engine
