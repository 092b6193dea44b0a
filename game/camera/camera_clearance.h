#pragma once
// Keeps the space in front of the rendering camera clear of the course's pick-ups: a coin or gate
// that comes within `fadeDepth` of `clearance` units shrinks away, and is gone inside `clearance`,
// so the camera never passes through a coin or a gate's label placed high. It only scales the
// pick-ups' visible models, never their triggers, so play is untouched. It goes on the main
// camera's object, after MainCamera, to see the camera where this frame leaves it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class Collectable;

class CameraClearance : public engine::Component {
  public:
    float clearance = 3;     // units from the camera to the nearest point of a pick-up's trigger
    float fadeDepth = 1.5f;  // units over which it shrinks, outside the clearance

    // The share of its size a pick-up keeps `distance` units from the camera: 0 inside the
    // clearance, 1 beyond the fade.
    float ScaleAt(float distance) const;

    void LateUpdate() override;

  private:
    struct Shrunk {
        engine::Ref<Collectable> pickUp;
        engine::Ref<engine::GameObject> model;
        engine::Vec3 scale;  // as it was before it shrank
    };
    std::vector<Shrunk> shrunk_;  // a few at a time
};

}  // namespace game
