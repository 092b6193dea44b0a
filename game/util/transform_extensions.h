#pragma once
// One-coordinate setters, smoothing steps and child lookup for transforms, UI rectangles, cameras
// and physics bodies. Positions and rotations are world values unless the name says Local or
// Anchored.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {
class Rigidbody;
}
namespace engine::ui {
class RectTransform;
}

namespace game {
// Called unqualified, as extensions of the engine's types.
inline namespace TransformExtensions {

void SetXPosition(engine::Transform& t, float value);
void SetYPosition(engine::Transform& t, float value);
void SetZPosition(engine::Transform& t, float value);
void SetXLocalPosition(engine::Transform& t, float value);
void SetYLocalPosition(engine::Transform& t, float value);
void SetZLocalPosition(engine::Transform& t, float value);
void AddXLocalPosition(engine::Transform& t, float value);
void AddYLocalPosition(engine::Transform& t, float value);
void AddZLocalPosition(engine::Transform& t, float value);
void SetXLocalScale(engine::Transform& t, float value);
void SetYLocalScale(engine::Transform& t, float value);
void SetZLocalScale(engine::Transform& t, float value);
void FlipXScale(engine::Transform& t);
void FlipYScale(engine::Transform& t);
void FlipZScale(engine::Transform& t);

// A UI rectangle's local position (which its layout reads back as a new anchored position).
void SetXLocalPosition(engine::ui::RectTransform& rect, float value);
void SetYLocalPosition(engine::ui::RectTransform& rect, float value);
void SetZLocalPosition(engine::ui::RectTransform& rect, float value);
void SetXAnchoredPosition(engine::ui::RectTransform& rect, float value);
void SetYAnchoredPosition(engine::ui::RectTransform& rect, float value);
// An anchored position has no depth: this sets the rectangle's local z, its depth in front of
// its parent, and leaves the anchored x and y as they are.
void SetZAnchoredPosition(engine::ui::RectTransform& rect, float value);

// World position at the origin, local rotation identity, local scale one.
void ResetTransform(engine::Transform& t);
// Copies target's world position and rotation.
void SetPositionAndRotation(engine::Transform& t, const engine::Transform& target);
float DistanceTo(const engine::Transform& t, engine::Vec3 point);

// A new empty object named `name` under t, keeping its world rotation and scale, at t's origin.
engine::GameObject& AddChild(engine::Transform& t, std::string_view name);
// The child found by name or '/' path, else the transform of a new child made by AddChild.
engine::Transform& GetOrAddChild(engine::Transform& t, std::string_view name);
// Depth first, but each level's direct children are tested before any subtree is entered.
// Null for a null parent or no match.
engine::Transform* FindChildByRecursion(engine::Transform* aParent, std::string_view aName);

template <typename T>
T& GetOrAddComponent(engine::Transform& t) {
    if (T* existing = t.gameObject().GetComponent<T>()) return *existing;
    return t.gameObject().AddComponent<T>();
}

// One smoothing step toward target: position interpolated and rotation slerped by delta
// (limited to 0..1), written together. Called each frame with a frame-time delta it closes a
// fixed share of the gap; delta >= 1 snaps onto the target.
void LerpPositionAndRotation(engine::Transform& t, const engine::Transform& target, float delta);
// Places t between source and target, whatever its own previous pose.
void LerpPositionAndRotation(engine::Transform& t, const engine::Transform& source,
                             const engine::Transform& target, float delta);
// The body moves (swept by physics in the next step, not teleported) a step of delta toward
// target's position and turns the same share toward its rotation.
void LerpPositionAndRotation(engine::Rigidbody& body, const engine::Transform& target, float delta);
void LerpPosition(engine::Transform& t, const engine::Transform& target, float delta);
void LerpPosition(engine::Transform& t, engine::Vec3 target, float delta);

// Places `camera` between source and target, whatever its own previous pose, and gives it the
// field of view between theirs (delta limited to 0..1). For any camera with a fieldOfView and a
// transform: the engine's Camera and the game's lenses alike.
template <typename Camera>
void LerpCamera(Camera& camera, const Camera& source, const Camera& target, float delta) {
    camera.fieldOfView = engine::Lerp(source.fieldOfView, target.fieldOfView, delta);
    LerpPositionAndRotation(camera.transform(), source.transform(), target.transform(), delta);
}

}  // namespace TransformExtensions
}  // namespace game
