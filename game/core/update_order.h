#pragma once
// Where the game's components run among others: a type declares
// `static constexpr int kUpdateOrder = UpdateOrder::k...;` and the engine wakes a build's
// components, starts them and runs each step's Update, FixedUpdate and LateUpdate by that, lowest
// first, then in creation order. A type that declares nothing runs at 0, after all of these: the
// panels, the followers, the course's own behaviours, the runner's release check. The reasons for
// the order are here, once.

namespace game::UpdateOrder {

// What others read as they wake, first: the game's state and the player's profile (the menu
// director's wake opens the menu from them when the game scene starts by itself) and the device
// manager's screen measures (each panel fitter's wake fits to them).
inline constexpr int kSharedState = -400;

// The time rate first: the engine scales a frame by the rate it had when the frame began, so
// TimeController eases from the hold as the last frame left it, which is the slow-down the hops
// were tuned with. The sound bank is made before anyone in the step plays from it.
inline constexpr int kFrameStart = -300;

// The touch manager hands this frame's touches to the runner's and the joystick's handlers;
// anything after it would see them a frame late.
inline constexpr int kInput = -200;

// The runners move on this step's touches. The followers (at 0) walk the path the runner has just
// laid down.
inline constexpr int kRunners = -100;

// What reads where the runners are now: the hop preview, every viewpoint that follows or rides
// with the runner (so the main camera blends to this step's poses), and the floor breaker, which
// sees a landing the step it happens.
inline constexpr int kAfterRunners = -50;

// LateUpdate: the main camera trails its viewpoint first; then what needs the camera where it
// is drawn from: the clearance in front of it, and the lens handed to the camera that draws.
inline constexpr int kMainCamera = -20;
inline constexpr int kAfterMainCamera = -10;

}  // namespace game::UpdateOrder
