#pragma once
// One-coordinate setters, smoothing steps and child lookup for transforms. Positions and
// rotations are world values unless the name says Local.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace game {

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
void LerpPosition(engine::Transform& t, const engine::Transform& target, float delta);
void LerpPosition(engine::Transform& t, engine::Vec3 target, float delta);

}  // namespace game
