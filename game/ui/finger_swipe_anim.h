#pragma once
// The tutorial hand: it lifts its finger, presses and swipes between two marked points, either
// straight back and forth (linear) or in two loops that trace a figure of eight (infinite), or it
// presses and holds on the first point (hold). It runs whenever its object is enabled, from the
// start each time, and ends after one back and forth (one press) unless cyclic.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"
#include "engine/ui/image.h"

namespace game {

enum class MovementType : int32_t { linear = 0, infinite = 1, hold = 2 };

class FingerSwipeAnim final : public engine::Component {
  public:
    MovementType movementType = MovementType::linear;
    engine::Ref<engine::ui::Image> icon;  // its world position is what moves
    engine::ui::Sprite fingerUp;          // shown while waiting
    engine::ui::Sprite fingerTouching;    // shown while moving
    float swipeDuration = 0.8f;           // seconds
    float waitDuration = 0.3f;            // seconds, finger lifted before each swipe or press
    float holdDuration = 1.0f;            // seconds a hold presses
    engine::Ref<engine::Transform> handPositionA;
    engine::Ref<engine::Transform> handPositionB;
    bool cyclic = false;

    void OnEnable() override;
    // The hand's moves die with it, so that a hand shown again starts clean from its first point
    // instead of being dragged along by the moves of its last run.
    void OnDisable() override;

    void PlayAnim();
    // Stops the animation and hides the hand.
    void KillAnim();

    engine::Task<> DoLinearAnim();
    engine::Task<> DoInfiniteAnim();
    engine::Task<> DoHoldAnim();
    // One straight swipe.
    engine::Task<> HandMoveTo(engine::Vec3 position);
    // A loop out to `position` and back, of radius half the horizontal distance.
    engine::Task<> HandDoCircleTo(engine::Vec3 position);

  private:
    void Show(const engine::ui::Sprite& sprite);
    engine::Routine animRoutine;
};

}  // namespace game
