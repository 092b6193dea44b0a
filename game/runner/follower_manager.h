#pragma once
// One follower of the conga line. It stands where the leader stood `walkedDistance` units into
// the course and replays the leader's hop there, so the line hops in the leader's footsteps. At
// the exit it stops and shrinks away into the cannon; shot out, it flies forward drifting towards
// the body ahead of it, which makes the flying line snake.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/structs.h"

namespace game {

class Character;
class PlayerManager;

class FollowerManager : public engine::Component {
  public:
    engine::Ref<Character> model;
    StatePlayer statePlayer = StatePlayer::Waiting;
    engine::Ref<PlayerManager> leader;
    float walkedDistance = 0;                           // in the leader's distance units
    engine::Ref<engine::Transform> referenceTransform;  // what it was placed behind

    void Setup(PlayerManager& playerManager, float walkedDistance, engine::Transform& referenceTransform);
    float EvaluateJumpHeight(float offset) const;
    float JumpCorrection(float normalizedJumpX) const;
    // Stops and shrinks to nothing over a second; it stays in the line.
    void Wait();

    void Update() override;
    // The cannon's stop marker stops a running follower; a waiting or flying one ignores it.
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Run();
    void Fly();
};

}  // namespace game
