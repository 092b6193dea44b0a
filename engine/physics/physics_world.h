#pragma once
// The simulation behind the Collider and Rigidbody components: a Bullet world of bodies with one
// convex shape each, ray casts, and trigger contacts that begin. It knows nothing about game
// objects; a body only carries the id of the object it reports to.
//
// Pairs that are ever tested (see physics/bullet/role_broadphase.h): a static collider pairs only
// with dynamic bodies and kinematic triggers; a static trigger with any kinematic or dynamic body;
// two kinematic non-triggers never pair. So a trigger next to a static collider (a coin on the
// floor) reports nothing, and a crowd of kinematic bodies costs nothing among itself.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_types.h"

namespace engine {

// Dimensions in world units, scale already applied; the shape is centred on the body's origin.
struct ShapeDef {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};    // Box
    float radius = 0.5f;       // Sphere, Capsule
    float height = 2.0f;       // Capsule: end to end, caps included
    int axis = 1;              // Capsule: 0 = x, 1 = y, 2 = z
    std::vector<Vec3> points;  // ConvexHull, in the body's frame; its surface is exactly their hull
};

struct BodyDef {
    ShapeDef shape;
    Vec3 position{0};
    Quat rotation = kIdentity;
    BodyType type = BodyType::Static;
    bool isTrigger = false;
    int layer = 0;
    float mass = 1;  // dynamic bodies only; must be positive
    ObjectId owner;  // reported with hits and contacts
};

struct RayHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    BodyId body;
    ObjectId owner;
};

// A trigger contact that began in the last step; a is the body created first.
struct TriggerEnter {
    BodyId a, b;
    ObjectId ownerA, ownerB;
};

class PhysicsWorld {
  public:
    // Rays longer than this are cut to it (an infinite ray would poison the tree walk).
    static constexpr float kMaxRayLength = 1e6f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId CreateBody(const BodyDef& def);  // throws std::invalid_argument on a bad definition
    void DestroyBody(BodyId id);            // harmless for an id that is gone
    bool IsValid(BodyId id) const;
    size_t bodyCount() const;

    // Moves a body at once. A kinematic body moved this way between steps pushes dynamic bodies as
    // if it had travelled there during the step.
    void SetPose(BodyId id, const Vec3& position, const Quat& rotation);
    Vec3 position(BodyId id) const;
    Quat rotation(BodyId id) const;
    // The pose a dynamic body had before the last step, for interpolating between steps.
    Vec3 previousPosition(BodyId id) const;
    Quat previousRotation(BodyId id) const;
    Bounds bounds(BodyId id) const;  // of the shape at its pose

    void SetShape(BodyId id, const ShapeDef& shape);
    void SetType(BodyId id, BodyType type);
    BodyType type(BodyId id) const;
    void SetTrigger(BodyId id, bool isTrigger);
    void SetLayer(BodyId id, int layer);

    // Dynamic bodies; on other bodies the setters do nothing and the getters read zero (a
    // kinematic body reports the velocity of its last move).
    void SetMass(BodyId id, float mass);
    float mass(BodyId id) const;
    void SetLinearVelocity(BodyId id, const Vec3& v);
    Vec3 linearVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const Vec3& radiansPerSecond);
    Vec3 angularVelocity(BodyId id) const;
    void AddForce(BodyId id, const Vec3& force, ForceMode mode);
    void AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& point, ForceMode mode);
    // A blast at `center`: full strength there, fading linearly to nothing at `radius` (0 = no
    // fading, any distance), pushing along the line from the centre lowered by `upwardsModifier`
    // to the body's centre, applied at the point of the body's bounds nearest the blast.
    void AddExplosionForce(BodyId id, float force, const Vec3& center, float radius, float upwardsModifier,
                           ForceMode mode);
    void SetUseGravity(BodyId id, bool use);
    // Velocity decays as exp(-drag * t); the same for spin with angularDrag.
    void SetDrag(BodyId id, float drag, float angularDrag);
    void SetConstraints(BodyId id, uint32_t constraints);  // RigidbodyConstraints bits, world axes
    bool IsSleeping(BodyId id) const;
    void WakeUp(BodyId id);

    void SetGravity(const Vec3& g);
    Vec3 gravity() const;

    // Which layers pair in this world; every pair does until told otherwise.
    LayerCollisionMatrix& layerCollision();

    // The nearest hit along the ray among bodies on the layers of `layerMask`. A ray that starts
    // inside a shape does not hit that shape.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RayHit* hit) const;

    // One fixed step of dt seconds, then the trigger contacts that began in it (shapes that
    // overlap now and did not after the previous step), ordered by the creation order of a, then
    // b. Throws std::invalid_argument if dt is not positive.
    void Step(float dt);
    const std::vector<TriggerEnter>& triggerEnters() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
