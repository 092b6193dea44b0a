#pragma once
// The physics service of an Engine: its world, the colliders and rigid bodies in it, and the
// frame loop's physics work. Created on first use; hooks itself into the frame loop:
//   PhysicsCatchUp        colliders catch up with Transforms that moved since the last step
//   PhysicsStep           catch up again, one world step of the fixed step, dynamic poses written
//                         back to their Transforms, then OnTriggerEnter for the contacts that began
//   PhysicsInterpolation  interpolated poses for bodies that ask for them
// Game code reaches it as Engine::current().service<PhysicsManager>() for queries and settings.

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;
};

class PhysicsManager final : public Service {
  public:
    PhysicsManager();
    ~PhysicsManager() override;
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;

    // Gravity, and the layer collision matrix (ignored pairs neither collide nor trigger), live here.
    PhysicsWorld& world() { return world_; }

    // The nearest collider on the layers of `layerMask` that the ray from `origin` along
    // `direction` meets within `maxDistance`. Triggers count only when asked for (or, with
    // UseGlobal, when queriesHitTriggers is on). A ray starting inside a collider passes it.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITY,
                 uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = INFINITY,
                 uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings every collider up to its Transform now, for a query right after moving things.
    void SyncTransforms();
    // One physics step of dt seconds with its trigger callbacks (the frame loop calls it).
    void Step(float dt);

    bool queriesHitTriggers = false;  // what UseGlobal queries do

  private:
    friend class Collider;
    friend class Rigidbody;

    bool HitTriggers(QueryTriggerInteraction triggers) const;
    void Add(Collider& c);
    void Remove(Collider& c);
    void Reshape(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Sync(Collider& c);
    void WriteBack();
    void DispatchTriggerEnters();
    void Interpolate();
    template <typename T>
    static void Unlist(std::vector<T*>& list, T& item);

    PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<TriggerEnter> enters_;
};

}  // namespace engine
