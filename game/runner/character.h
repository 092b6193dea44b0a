#pragma once
// A body: its animation driver and the part of it that turns in the somersault and in flight.
// The runner and every follower carry one; the body moves with its carrier as its child.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/runner/player_animator.h"

namespace game {

class Character : public engine::Component {
  public:
    engine::Ref<PlayerAnimator> playerAnimator;
    engine::Ref<engine::Transform> rotateTransform;

    void Setup() { playerAnimator->Setup(); }
};

}  // namespace game
