#pragma once
// Colliders sit on the bodies, which hop above their carriers and change hands in the flight;
// this hands a body's trigger contacts to whoever carries it now (the runner or a follower).

#include "engine/core/component.h"

namespace game {

class ContactRelay : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
