#pragma once
// Marker components the pieces carry beside their tags ("Stop" on the cannon's stop zone). They
// hold data for the scene and have no behaviour.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

namespace Tags {
inline constexpr const char* kCollectable = "Collectable";
inline constexpr const char* kExit = "Exit";
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kMultiplier = "Multiplier";
}  // namespace Tags

class Stop : public engine::Component {
  public:
    engine::Ref<engine::Transform> focusPoint;
};

class Goal : public engine::Component {
  public:
    engine::Ref<Stop> stop;
};

}  // namespace game
