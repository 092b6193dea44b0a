#pragma once
// A target of the flight after the cannon, worth a score multiplier. Taking it hides it and
// switches its collider off, so it pays once.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class EndGameMultiplier : public engine::Component {
  public:
    engine::Ref<engine::GameObject> renderer;  // the target's body
    engine::Ref<engine::GameObject> text;      // the label showing the multiplier; optional
    std::vector<engine::Ref<engine::GameObject>> objectsToDeactivate;
    float value = 1;
    // The body material's "_MainCol"; the label takes the target's own colour when it wakes.
    engine::Color mainCol{1, 1, 1, 1};
    engine::Color textColor{1, 1, 1, 1};

    void Awake() override;
    // Hides the target, disables the collider on its own object and returns its value.
    float GrabMultiplier();
};

}  // namespace game
