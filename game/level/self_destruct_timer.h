#pragma once
// Removes its own object after a span of game time (effects that outlive their moment).

#include "engine/core/component.h"

namespace game {

class SelfDestructTimer : public engine::Component {
  public:
    void Setup(float time);
    void Destroy();
};

}  // namespace game
