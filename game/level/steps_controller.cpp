/*
 * Turns a foot's trigger contacts into single particles emitted from one particle system. OnEnable
 * opens the isEmitting gate that StepVFX checks, and PauseSteps closes it again.
 */
#include "game/level/steps_controller.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace game {

void StepsController::OnEnable() {
    if (!stepsVFX) throw std::runtime_error("StepsController needs its stepsVFX particle system");
    isEmitting = true;
    stepsMainModule = stepsVFX;
}

void StepsController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Floor")) StepVFX(isLeft);
}

void StepsController::StepVFX(bool left) {
    if (!isEmitting || !stepsVFX || !stepsMainModule) return;
    engine::Log::Debug("step");
    // Colour and position are set before Emit, because the new particle takes them when it is
    // born.
    stepsMainModule->main().startColor = left ? engine::colors::cyan : engine::colors::white;
    stepsVFX->transform().setLocalPosition({left ? 0.2f : -0.2f, 0.05f, 0});
    stepsVFX->Emit(1);
}

void StepsController::PauseSteps() {
    isEmitting = false;
    if (stepsVFX) stepsVFX->Pause();
}

void StepsController::RemoveSteps() {
    if (!stepsVFX) return;
    // A system frozen by PauseSteps has to run again before Stop, or its particles would stay
    // instead of ageing out.
    stepsVFX->Play();
    stepsVFX->Stop();
}

}  // namespace game
