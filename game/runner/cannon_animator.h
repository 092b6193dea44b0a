#pragma once
// Drives the cannon of a level's end piece: "load" and "shoot" triggers.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CannonAnimator : public engine::Component {
  public:
    static const int Load, Shoot;

    engine::Ref<engine::Animator> animator;

    void DoLoad();
    void DoShoot();
};

}  // namespace game
