#pragma once
// Gates one behind another would show their labels on top of each other from the game camera (a
// "+2" behind a "-3" reads as neither): each time a course is built, its gates' labels take three
// lanes across the gates in turn, along the course.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/event.h"

namespace game {
class LevelManager;
}

namespace content::look {

// How far the side lanes lie from a gate's middle, in units.
inline constexpr float kLabelAside = 2.6f;

// Lays out the labels of a course's gates and returns them with their places along it, in
// units from the player's spawn point.
struct PlacedLabel {
    engine::Ref<engine::Transform> label;
    float at;
};
std::vector<PlacedLabel> LayOutGateLabels(const game::LevelManager& level);

// Lays out the labels of every course the director sets up. A gate's label goes once the runner
// has passed it: behind the runner it says nothing more, and a low hop's camera, which follows
// under a gate placed high, would carry the label across the picture.
class GateLabels final : public engine::Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    std::vector<PlacedLabel> labels_;
};

}  // namespace content::look
