#pragma once
// The bodies: a low-poly person under the Character's "rotate" node (the part that turns in the
// somersault and in flight): the torso with its head, the arms on the torso, two legs; each one
// renderer whose mesh hangs from its joint, so the animator only turns joints. Every body of a style shares
// its meshes and one material, so a line of 1,000 followers draws in a handful of instanced draws.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace engine {
class GameObject;
}

namespace content::look {

enum class BodyStyle {
    Runner,    // the player's runner: orange top, red cap
    Follower,  // the office men of the line: white shirts, ties, charcoal trousers
};

// Height of the "rotate" node above the feet: the middle of the body, about which it turns.
inline constexpr float kBodyMiddle = 0.8f;
// Followers are a head shorter than the runner, so that it stands out of its line.
inline constexpr float BodyScale(BodyStyle style) {
    return style == BodyStyle::Runner ? 1.0f : 0.85f;
}

// Builds the parts under `rotate` (placed at kBodyMiddle by the caller).
void DressBody(engine::GameObject& rotate, BodyStyle style);

// The body's state machine. Parameters: triggers "restart", "jump", "fall", "fly", "dancing";
// floats "superman" (fly pose 0: arms ahead, 1: arms spread, 2: one arm up) and "victoryDance"
// (dance 0 or 1). The runner stands and breathes until "jump", runs, and tucks at each "fall".
// Followers never get "jump" or "fall": their line somersaults through every hop, so they rest
// in a looping tucked roll instead of standing.
std::shared_ptr<const engine::AnimatorController> BodyController(BodyStyle style);

}  // namespace content::look
