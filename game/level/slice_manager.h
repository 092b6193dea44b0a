#pragma once
// Breaks a floor object in two along a plane and throws the halves apart as loose debris that
// disappears after a while (tuning: sliceSeparation, explosionForce, upwardsCompensationForce,
// sliceLifetime).

#include "engine/core/math.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class SliceManager {
  public:
    // The plane passes through `position` with normal `cutNormal`, in world space. An object
    // without a renderer, or a plane that misses its mesh, is left untouched; otherwise the source
    // stays (with its collider) but stops being drawn.
    static void SliceObjects(engine::Collider& objectToSlice, engine::Vec3 position, engine::Vec3 cutNormal);
    // A falling piece: interpolated, free to fall, slide along z and pitch about x only; a convex
    // collider of its mesh; on the layer "BrokenFloor".
    static engine::Rigidbody& AddRigidbodyAndCollider(engine::GameObject& go);
    static void SeparateMeshes(engine::Rigidbody& positive, engine::Rigidbody& negative,
                               engine::Vec3 localPlaneNormal, engine::Vec3 explosionPoint);
};

}  // namespace game
