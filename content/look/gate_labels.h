#pragma once
// Gates one behind another would show their labels on top of each other from the game camera (a
// "+2" behind a "-3" reads as neither): each time a course is built, its gates' labels take three
// lanes across the gates in turn, along the course.

#include "engine/core/component.h"
#include "game/core/event.h"

namespace game {
class LevelManager;
}

namespace content::look {

// How far the side lanes lie from a gate's middle, in units.
inline constexpr float kLabelAside = 2.6f;

void LayOutGateLabels(const game::LevelManager& level);

// Lays out the labels of every course the director sets up.
class GateLabels final : public engine::Component {
  public:
    void Start() override;
};

}  // namespace content::look
