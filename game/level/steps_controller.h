#pragma once
// On a character's foot: leaves one footprint particle each time the foot's trigger touches an
// object tagged "Floor", cyan for the left foot and white for the right.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class StepsController final : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> stepsVFX;  // set by the builder
    bool isLeft = false;
    bool isEmitting = false;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void StepVFX(bool isLeft);
    // Freezes the footprints in place and emits no more until the next enabling.
    void PauseSteps();
    // Ends emission; footprints already left live out their life.
    void RemoveSteps();

  private:
    // The system whose main settings the steps recolour, taken when enabled.
    engine::Ref<engine::ParticleSystem> stepsMainModule;
};

}  // namespace game
