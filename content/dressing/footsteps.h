#pragma once
// Feet for a body: two triggers at its soles (on the "Feet" layer, which touches only floors),
// each with a StepsController and a footprint effect that leaves a fading dot where it touched
// down: cyan for the left foot, white for the right.

namespace engine {
class GameObject;
}

namespace content::dressing {

inline constexpr float kFootRadius = 0.2f;  // before the body's scale; reaches the floor at a landing

// `body` is the object whose origin is at the body's soles (the Character's).
void AddFeet(engine::GameObject& body);

}  // namespace content::dressing
