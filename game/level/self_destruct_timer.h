#pragma once
// Components that remove their own object after a while: on request (slice debris), or when
// their particle effects have played out.

#include "engine/core/component.h"

namespace game {

class SelfDestructTimer final : public engine::Component {
  public:
    // Destroys the object `time` seconds of game time from now. Each call schedules its own
    // destruction; the earliest takes the object and the later ones find nothing left to do.
    void Setup(float time);
    void Destroy();
};

}  // namespace game
