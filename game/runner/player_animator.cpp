/*
 * Translates the events of a body's run into animator parameters, whose ids are hashed once from
 * their names. Dances and flying poses pair a trigger with a float that selects the variant.
 */
#include "game/runner/player_animator.h"

#include "engine/core/random.h"

namespace game {

using engine::Animator;

const int PlayerAnimator::Dancing = Animator::StringToHash("dancing");
const int PlayerAnimator::VictoryDance = Animator::StringToHash("victoryDance");
const int PlayerAnimator::Restart = Animator::StringToHash("restart");
const int PlayerAnimator::Jump = Animator::StringToHash("jump");
const int PlayerAnimator::Fall = Animator::StringToHash("fall");
const int PlayerAnimator::Superman = Animator::StringToHash("superman");
const int PlayerAnimator::Fly = Animator::StringToHash("fly");

void PlayerAnimator::Setup() {
    animator->SetTrigger(Restart);
    // Just a flag on this component; no animator parameter is set from it here.
    isWalking = false;
}

void PlayerAnimator::StartJump() {
    animator->SetTrigger(Jump);
}

void PlayerAnimator::DoJump() {
    animator->SetTrigger(Fall);
}

void PlayerAnimator::DoVictory() {
    isWalking = false;
    animator->SetTrigger(Dancing);
    // The integer range leaves out its upper bound, so this gives 0 or 1.
    animator->SetFloat(VictoryDance, static_cast<float>(engine::Random::Range(0, 2)));
}

void PlayerAnimator::DoFly(int supermanPose) {
    // The pose is written before the trigger, so it is in place when the flight begins.
    animator->SetFloat(Superman, static_cast<float>(supermanPose));
    animator->SetTrigger(Fly);
}

void PlayerAnimator::DoFly() {
    DoFly(engine::Random::Range(0, 3));
}

}  // namespace game
