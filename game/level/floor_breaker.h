#pragma once
// Glass floor tiles that the runner breaks by landing on them from a full-height hop. A tile is a
// floor object like any other (its collider is the floor the game's rays find, and it stays after
// the break) that also draws a pane; the break cuts the pane across the runner's path at the
// landing point and drops the halves (SliceManager). Plain and half-raised landings leave it.

#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/update_order.h"

namespace game {

class PlayerManager;

// Marks a floor object whose pane can break, once.
class BreakableFloor final : public engine::Component {
  public:
    bool broken() const { return broken_; }
    // Cuts the pane through `point` across `direction` (world space) and lets the halves fall.
    // A second break of the same tile does nothing: its pane is already gone.
    void Break(engine::Vec3 point, engine::Vec3 direction);

  private:
    bool broken_ = false;
};

// Watches one runner's landings; between them it does no work beyond reading the runner's loop.
class FloorBreaker final : public engine::Component {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kAfterRunners;
    engine::Ref<PlayerManager> runner;
    uint32_t floorMask = 0;  // the layers of the floor under the runner

    // A hop counts as full height when its peak reached the top step of a held hop:
    // jumpHeightHolding, give or take half of the 3-unit step a release rounds to.
    static bool IsFullHeight(float peak);

    void Update() override;

  private:
    void Land(PlayerManager& landed);

    int lastLoop_ = std::numeric_limits<int>::min();
};

}  // namespace game
