#pragma once
// The player's finger, one at a time: down presses the runner's hold, up releases it, and moving
// it in Game or EndPhase writes the runner's steering value `drag`, either as the finger's
// movement since the last event (ChangePosition) or as a virtual joystick around the point where
// it went down (ChangeSpeed).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/input/touch_manager.h"

namespace game {

class PlayerManager;

class PlayerInput : public engine::Component {
  public:
    PlayerInput();

    engine::Ref<PlayerManager> playerManager;
    engine::Vec2 dragProcessed{0, 0};      // ChangeSpeed: last drag written; ChangePosition: last dragInput
    engine::Vec2 dragInput{0, 0};          // screen widths since touch-down, times dragSensitivity
    engine::Vec2 dragStartPosition{0, 0};  // pixels
    bool readingTouch = false;

    // Once per level: remembers the runner and subscribes to the began event.
    void Setup(PlayerManager& runner);
    // End of a level: removes one began subscription.
    void StopInput();

    void OnBeganTouch(const engine::Touch& touch);
    void OnMovedTouch(const engine::Touch& touch);
    void OnStationaryTouch(const engine::Touch& touch);
    void OnFinishTouch(const engine::Touch& touch);
    void ProcessDrag(engine::Vec2 position);

    // Releases the hold when a finger's end never arrived (no finger is down at all).
    void Update() override;

  private:
    // Kept to subscribe the same handlers to each finger, and to leave the began event again.
    TouchEvent::Handler onBegan_, onMoved_, onStationary_, onFinish_;
};

}  // namespace game
