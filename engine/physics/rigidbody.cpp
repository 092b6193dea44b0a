/*
 * Keeps an object's mass, drag, constraint and velocity settings and passes them to the physics
 * body of one collider on the same object. Setters store the value first and forward it only while
 * driven_ is set, so settings made without a collider survive until Rebind finds one and Apply
 * sends them all. Enabling, disabling and switching the kinematic flag go through Rebind, which
 * picks driven_ again. Velocity and pose are read from the world while a body is driven, otherwise
 * from the stored fields or the Transform.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_manager.h"

namespace engine {

void Rigidbody::setMass(float mass) {
    // Written as a negation so that NaN, for which every comparison is false, is rejected too;
    // isfinite then stops infinity.
    if (!(mass > 0) || !std::isfinite(mass))
        throw std::invalid_argument("a Rigidbody's mass must be positive");
    mass_ = mass;
    if (driven_) manager_->world().SetMass(driven_->body_, mass);
}

void Rigidbody::setDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) throw std::invalid_argument("a Rigidbody's drag must be >= 0");
    drag_ = drag;
    if (driven_) manager_->world().SetDrag(driven_->body_, drag_, angularDrag_);
}

void Rigidbody::setAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag))
        throw std::invalid_argument("a Rigidbody's angular drag must be >= 0");
    angularDrag_ = drag;
    if (driven_) manager_->world().SetDrag(driven_->body_, drag_, angularDrag_);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (driven_) manager_->world().SetUseGravity(driven_->body_, use);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // The flag has changed but the body still has its old type, which Rebind relies on: going
    // kinematic saves the dynamic velocities, and going back leaves the saved ones for Apply to
    // restore.
    if (live_) Rebind();
}

void Rigidbody::setConstraints(uint32_t constraints) {
    constraints_ = constraints & kFreezeAll;
    if (driven_) manager_->world().SetConstraints(driven_->body_, constraints_);
}

Vec3 Rigidbody::velocity() const {
    return driven_ ? manager_->world().linearVelocity(driven_->body_) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    // Stored even for a kinematic body, where the world ignores the call, so the value takes
    // effect if setIsKinematic(false) follows.
    velocity_ = v;
    if (driven_) manager_->world().SetLinearVelocity(driven_->body_, v);
}

Vec3 Rigidbody::angularVelocity() const {
    return driven_ ? manager_->world().angularVelocity(driven_->body_) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (driven_) manager_->world().SetAngularVelocity(driven_->body_, w);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // Without a driven body the force is dropped, not kept for later as a velocity is.
    if (driven_) manager_->world().AddForce(driven_->body_, force, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (driven_) manager_->world().AddForceAtPosition(driven_->body_, force, position, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (driven_)
        manager_->world().AddExplosionForce(driven_->body_, force, position, radius, upwardsModifier, mode);
}

Vec3 Rigidbody::position() const {
    if (!driven_) return transform().position();
    const Quat q = manager_->world().rotation(driven_->body_);
    return driven_->ObjectPosition(manager_->world().position(driven_->body_), q);
}

Quat Rigidbody::rotation() const {
    return driven_ ? manager_->world().rotation(driven_->body_) : transform().rotation();
}

void Rigidbody::setPosition(const Vec3& p) {
    transform().setPosition(p);
    if (!driven_) return;
    const Quat q = manager_->world().rotation(driven_->body_);
    manager_->world().SetPose(driven_->body_, driven_->BodyPosition(p, q), q);
    driven_->syncedVersion_ = transform().version();
}

void Rigidbody::setRotation(const Quat& q) {
    transform().setRotation(q);
    if (!driven_) return;
    // Read before SetPose, while the body still has its old rotation. BodyPosition then uses the
    // new one, so the object's position stays put and the body's is recomputed around it.
    const Vec3 p = position();
    manager_->world().SetPose(driven_->body_, driven_->BodyPosition(p, q), q);
    driven_->syncedVersion_ = transform().version();
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (driven_)
        movePosition_ = p;
    else
        transform().setPosition(p);
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (driven_)
        moveRotation_ = glm::normalize(q);
    else
        transform().setRotation(q);
}

bool Rigidbody::IsSleeping() const {
    return driven_ && manager_->world().IsSleeping(driven_->body_);
}

void Rigidbody::WakeUp() {
    if (driven_) manager_->world().WakeUp(driven_->body_);
}

void Rigidbody::OnEnable() {
    live_ = true;
    // Must precede Rebind, because Apply works through manager_.
    Engine::current().service<PhysicsManager>().Add(*this);
    Rebind();
}

void Rigidbody::OnDisable() {
    if (driven_) {
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    // Cleared before Rebind, which then detaches the colliders and leaves driven_ null.
    live_ = false;
    Rebind();
    if (manager_) manager_->Remove(*this);
}

void Rigidbody::Rebind() {
    PhysicsWorld& world = Engine::current().service<PhysicsManager>().world();
    // Only a dynamic body's motion is its own; a kinematic one's is just its last move.
    if (driven_ && world.type(driven_->body_) == BodyType::Dynamic) {
        velocity_ = world.linearVelocity(driven_->body_);
        angularVelocity_ = world.angularVelocity(driven_->body_);
    }
    driven_ = nullptr;
    const std::vector<Collider*> colliders = gameObject().GetComponents<Collider>();
    for (Collider* c : colliders) {
        if (!c->inWorld()) continue;
        c->driver_ = live_ ? this : nullptr;
        // The first collider in the world wins: with A outside the world and B and C in it, B is
        // driven, yet both get this driver_.
        if (live_ && !driven_) driven_ = c;
    }
    for (Collider* c : colliders)
        if (c->inWorld()) world.SetType(c->body_, c->WantedType());
    // Has to follow SetType, since the world ignores these settings on a body that is not yet
    // dynamic.
    if (driven_) Apply();
    movePosition_.reset();
    moveRotation_.reset();
}

void Rigidbody::Apply() {
    PhysicsWorld& world = manager_->world();
    const BodyId body = driven_->body_;
    world.SetMass(body, mass_);
    world.SetDrag(body, drag_, angularDrag_);
    world.SetUseGravity(body, useGravity_);
    world.SetConstraints(body, constraints_);
    world.SetLinearVelocity(body, velocity_);
    world.SetAngularVelocity(body, angularVelocity_);
}

}  // namespace engine
