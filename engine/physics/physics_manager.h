#pragma once
// The physics service of an Engine: its world, the colliders and rigid bodies in it, and the
// frame loop's physics work. Created on first use; hooks itself into the frame loop:
//   PhysicsCatchUp        colliders catch up with Transforms that moved since the last step
//   PhysicsStep           catch up again, one world step of the fixed step, dynamic poses written
//                         back to their Transforms, then OnTriggerEnter for the contacts that began
//   PhysicsInterpolation  interpolated poses for bodies that ask for them

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsManager final : public Service {
  public:
    PhysicsManager();
    ~PhysicsManager() override;
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;

    PhysicsWorld& world() { return world_; }
    void SyncTransforms();
    // One physics step of dt seconds with its trigger callbacks (the frame loop calls it).
    void Step(float dt);

    bool queriesHitTriggers = false;

  private:
    friend class Collider;
    friend class Rigidbody;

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
