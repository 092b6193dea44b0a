#pragma once
// Slow motion while the finger holds a hop: the game-time rate eases from the normal rate to the
// slow one over slowdownEaseTime seconds of game time, and snaps back as soon as the hold ends.
// The runner only flips the flag (SlowDown / EndSlowDown); the rate is written once per frame here.
// A pause (the pause card) stops game time whatever the slow-down does; on resume the slow-down
// goes on where it stood.

#include "game/core/update_order.h"
#include "game/util/singleton.h"

namespace game {

class TimeController : public Singleton<TimeController> {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kFrameStart;
    double lastSlowdownTime = 0;  // game clock when the current slow-down began
    bool checkScale = false;      // a slow-down is in progress

    // Level start: normal rate, no slow-down.
    void Setup();
    // Starts a slow-down, or continues the current one (its start time is kept).
    void SlowDown();
    void EndSlowDown();
    // EndSlowDown with the normal rate back at once, not at the next per-frame step: the level
    // ended, and what follows (the result screens) runs at full speed.
    void EndSlowDownNow();

    // Game time stands still from now until Resume.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }

    void Update() override;

  private:
    // What this controller last wrote, to tell its own rates from a pause set by someone else.
    float lastWrittenRate_ = -1;
    bool paused_ = false;
    void SetRate(float rate);
};

}  // namespace game
