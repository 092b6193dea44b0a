#pragma once
// While the game is in Game and the game camera shows, a line previews the runner's hop heights over the
// distance ahead, as far as the holds made so far decide them. The points are (0, height, distance ahead), so
// the line is drawn in the local space of an object that moves with the runner.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "game/core/update_order.h"

namespace game {

class PlayerManager;

class PlayerTrajectory : public engine::Component {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kAfterRunners;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<PlayerManager> playerManager;
    float drawDistance = 0;              // forward units
    float trajectoryPointsDistance = 1;  // spacing; must be greater than 0

    // The preview's points: s = 0, spacing, 2 x spacing, ... while s < drawDistance.
    std::vector<engine::Vec3> BuildPoints() const;

    // A spacing of 0 or less would never reach drawDistance: the component turns itself off.
    void Awake() override;
    void Update() override;
};

}  // namespace game
