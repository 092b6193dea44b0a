#pragma once
// Drives the event bus's per-frame events from the frame loop: OnUpdate in the update phase,
// OnLateUpdate in the late phase, OnFixedUpdate once per physics step. One pump per game scene;
// without it the bus's frame events never fire (and the device manager never re-checks the
// screen).

#include "engine/core/component.h"

namespace game {

class EventPump final : public engine::Component {
  public:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};

}  // namespace game
