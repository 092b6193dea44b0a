#pragma once
// Drives a body's animation state machine through its parameter names. The state machine is an
// asset (content/characters.cpp); it must declare every parameter below.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class PlayerAnimator : public engine::Component {
  public:
    // Parameter ids, from the names "dancing" (trigger), "victoryDance" (float), "restart",
    // "jump", "fall" (triggers), "superman" (float) and "fly" (trigger).
    static const int Dancing, VictoryDance, Restart, Jump, Fall, Superman, Fly;

    engine::Ref<engine::Animator> animator;
    bool isWalking = false;

    // A new level or a new follower: back to the start pose.
    void Setup();
    void SetWalk(bool walk) { isWalking = walk; }
    // The start of the run ("jump"; the names do not match one to one).
    void StartJump();
    // Each new hop ("fall").
    void DoJump();
    // One of two dances, at random.
    void DoVictory();
    void DoFly(int supermanPose);
    // Flies in one of the poses 0, 1 or 2, at random.
    void DoFly();
};

}  // namespace game
