#pragma once
// A pick-up on the course: a coin, a follower gate (CollectableType::Multiplier: adds followers
// when its value is positive, removes |value| otherwise) or the level's exit. What a runner does on
// contact is the runner's business; this component only resets, settles onto the floor and hides.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace game {

class Collectable : public engine::Component {
  public:
    enum class CollectableType : int32_t { Multiplier = 0, Coin = 1, Exit = 2 };

    CollectableType collectableType = CollectableType::Coin;
    int collectableValue = 0;
    // The visible body; hidden (deactivated) on collection. Headless builds have no renderer, so
    // the body's activity stands for its rendering.
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> spriteRenderer;  // optional second visual
    std::vector<engine::Ref<engine::GameObject>> objectsToDeactivate;
    bool snapToFloor = false;
    bool collected = false;

    bool IsMultiplier() const { return collectableType == CollectableType::Multiplier; }
    bool IsCoin() const { return collectableType == CollectableType::Coin; }
    bool IsExit() const { return collectableType == CollectableType::Exit; }

    // Level assembly: active again and collectable.
    void Setup();
    // Marks it collected and hides it; the object and its trigger stay on.
    void Collect();

    void OnEnable() override;

  private:
    // Waits until active, one frame more, then moves onto the floor found by a ray from 1 unit
    // above, 3 units down; a miss leaves it in place.
    static engine::Task<> CheckFloor(engine::Ref<Collectable> self);
};

}  // namespace game
