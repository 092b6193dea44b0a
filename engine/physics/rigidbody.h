#pragma once
// A Rigidbody puts its object under the physics simulation. It drives the first collider of its
// object that is in the world (in component order): that collider's shape is the body, dynamic or
// kinematic. Any further colliders on the object follow its Transform as kinematic shapes.
// Without a collider there is nothing to simulate: the settings wait for one.
//
// A dynamic body's pose is written back to its Transform after every physics step; moving the
// Transform yourself teleports the body. A kinematic body follows its Transform (or MovePosition)
// and pushes dynamic bodies without being pushed. With interpolation on, the Transform shows the
// pose between the last two steps that matches the frame's time, for smooth motion when steps
// are rarer than frames (slow motion).

#include <optional>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class PhysicsManager;

enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody final : public Component {
  public:
    float mass() const { return mass_; }
    void setMass(float mass);  // throws std::invalid_argument unless positive
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t constraints);  // RigidbodyConstraints bits

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // See PhysicsWorld::AddExplosionForce.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // The body's pose; setting it moves body and Transform at once.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    // Moves the body to this pose in the next physics step; the Transform follows after it.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsManager;
    friend class Collider;

    // Chooses the driven collider again and gives every collider of the object its body type.
    void Rebind();
    void Apply();  // settings to the driven body
    bool simulated() const { return driven_ && !isKinematic_; }

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    uint32_t constraints_ = kConstraintsNone;
    Vec3 velocity_{0}, angularVelocity_{0};  // kept while no collider is driven
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;

    bool live_ = false;           // between OnEnable and OnDisable
    Collider* driven_ = nullptr;  // the collider whose body this is
    PhysicsManager* manager_ = nullptr;
    int index_ = -1;  // in the manager's list
};

}  // namespace engine
