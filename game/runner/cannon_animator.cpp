/*
 * Forwards load and shoot requests to the animator as triggers, using name hashes computed once at
 * static initialisation.
 */
#include "game/runner/cannon_animator.h"

namespace game {

const int CannonAnimator::Load = engine::Animator::StringToHash("load");
const int CannonAnimator::Shoot = engine::Animator::StringToHash("shoot");

void CannonAnimator::DoLoad() {
    animator->SetTrigger(Load);
}

void CannonAnimator::DoShoot() {
    animator->SetTrigger(Shoot);
}

}  // namespace game
