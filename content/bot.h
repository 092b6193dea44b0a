#pragma once
// A player made of code, for headless runs and demos (--autoplay). It looks at the scene as a
// player looks at the screen (the course ahead, the runner's hop, the shown buttons) and acts only
// through touches injected into the engine's input, so everything it does takes the real path:
// touch input, the touch dispatcher, the steering input, the buttons.
//
// Four styles, one per kind of player the courses are shaped for:
// - good: taps the shown buttons, holds during each loop to give the next hop the height the
//   course asks for (high over gates on the ground that take followers and up to coins and gates
//   placed high, low through gates on the ground, through low rows of coins and under gates hung
//   high that take followers), presses to fire the cannon and drags to steer the flight into the
//   best target of each row;
// - careless: plays like the good bot but often gives a loop a height picked at random, and
//   steers at random;
// - idle: only taps the buttons and the cannon; it never holds during the run and never steers.
// - hold: presses at "Go!" and keeps the finger down to the cannon, so every hop is a full one;
//   it lets go only to tap the buttons and to fire the cannon, and never steers.
// Its only randomness is engine::Random: a fixed seed and frame time give the same game.

#include <climits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/platform/touch_input.h"

namespace game {
class PlayerManager;
}

namespace content {

// Screen centres (pixels, origin at the bottom-left) of the buttons a finger can press now, but
// the win card's skip area.
std::vector<engine::Vec2> ShownButtons();

enum class BotStyle { good, careless, idle, hold };

class Bot {
  public:
    explicit Bot(BotStyle style = BotStyle::good);

    // Once before each frame: looks at the scene and injects this frame's touches.
    void Step();

  private:
    void Run(const game::PlayerManager& runner);
    void EndPhase(const game::PlayerManager& runner);
    // The peak for loop `loop`: the best score the course ahead gives, the lowest on a tie.
    float ChoosePeak(const game::PlayerManager& runner, int loop) const;
    // Any of the heights a release can lock, each as likely.
    float RandomPeak() const;
    // Sideways units to the best target of the next row of the flight.
    float TargetOffset(const game::PlayerManager& runner) const;
    // Where the finger goes for a sideways step of `s` units this frame.
    engine::Vec2 StickFor(float s) const;

    // At most one touch event per frame.
    void Send(engine::TouchPhase phase, engine::Vec2 at);
    void Hold(bool down, engine::Vec2 at);
    void Tap(engine::Vec2 at);

    BotStyle style_;
    bool sent_ = false;  // this frame
    bool down_ = false;
    engine::Vec2 at_{0, 0};
    bool tapLift_ = false;  // lift the tapping finger in the next frame
    int tapWait_ = 0;       // frames before another tap
    int seenFrames_ = 0;    // frames a button has been there to press
    int plannedLoop_ = INT_MIN;
    float targetPeak_ = 0;
    bool holdDone_ = true;
    float wander_ = 0;  // careless steering, in stick units
    int wanderFrames_ = 0;
};

}  // namespace content
