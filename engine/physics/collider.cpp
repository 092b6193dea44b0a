/*
 * Connects collider components to bodies in the physics world. Enabling a collider hands it to the
 * PhysicsManager and disabling takes it out; in between, the shape setters store their value and
 * call Reshape so that the body follows. Each collider type's MakeShape turns its own dimensions
 * and the given scale into a shape definition. BodyPosition and ObjectPosition convert between the
 * object's origin and the body's, which sits at the shape's centre.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_manager.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
Vec3 Abs(const Vec3& v) {
    return glm::abs(v);
}
float MaxOf(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}
}  // namespace

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (inWorld()) manager_->world().SetTrigger(body_, trigger);
}

Bounds Collider::bounds() const {
    // Without a body there is no shape to measure, so the result is a box of no size at the
    // object's position.
    if (inWorld()) return manager_->world().bounds(body_);
    return {transform().position(), Vec3(0)};
}

Rigidbody* Collider::attachedRigidbody() const {
    // A Rigidbody that is not live counts as absent.
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    return rb && rb->live_ ? rb : nullptr;
}

void Collider::OnEnable() {
    live_ = true;
    Engine::current().service<PhysicsManager>().Add(*this);
}

void Collider::OnDisable() {
    live_ = false;
    // An enabled collider may have no body, such as a mesh without vertices, and then there is
    // nothing to remove.
    if (inWorld()) manager_->Remove(*this);
}

void Collider::Reshape() {
    if (inWorld())
        manager_->Reshape(*this);
    else if (live_)  // a mesh collider that just got the vertices it needed
        Engine::current().service<PhysicsManager>().Add(*this);
}

// Only the one collider that its driver points back to can be dynamic; others with the same driver
// are kinematic.
BodyType Collider::WantedType() const {
    if (!driver_) return BodyType::Static;
    if (driver_->driven_ == this && !driver_->isKinematic_) return BodyType::Dynamic;
    return BodyType::Kinematic;
}

// With centre (0, 1, 0), scale 2 and no rotation, an object at (3, 0, 0) has its body at (3, 2,
// 0). ObjectPosition subtracts the same offset, so both must use the same syncedScale_.
Vec3 Collider::BodyPosition(const Vec3& position, const Quat& rotation) const {
    const Vec3 center = shapeCenter();
    return center == Vec3(0) ? position : position + rotation * (center * syncedScale_);
}

Vec3 Collider::ObjectPosition(const Vec3& bodyPosition, const Quat& rotation) const {
    const Vec3 center = shapeCenter();
    return center == Vec3(0) ? bodyPosition : bodyPosition - rotation * (center * syncedScale_);
}

void BoxCollider::setCenter(const Vec3& c) {
    center_ = c;
    Reshape();
}

void BoxCollider::setSize(const Vec3& s) {
    size_ = s;
    Reshape();
}

std::optional<ShapeDef> BoxCollider::MakeShape(const Vec3& scale) const {
    ShapeDef def;
    def.kind = ShapeDef::Kind::Box;
    // Abs keeps mirrored objects valid: size (1, 2, 1) at scale (-2, 1, 1) gives half extents (1,
    // 1, 0.5).
    def.halfExtents = Abs(size_ * scale) * 0.5f;
    return def;
}

void SphereCollider::setCenter(const Vec3& c) {
    center_ = c;
    Reshape();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    Reshape();
}

std::optional<ShapeDef> SphereCollider::MakeShape(const Vec3& scale) const {
    ShapeDef def;
    def.kind = ShapeDef::Kind::Sphere;
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) becomes
    // 1.5.
    def.radius = std::abs(radius_) * MaxOf(Abs(scale));
    return def;
}

void CapsuleCollider::setCenter(const Vec3& c) {
    center_ = c;
    Reshape();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    Reshape();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    Reshape();
}

void CapsuleCollider::setDirection(int axis) {
    // Checked before storing, so a bad axis leaves the collider unchanged.
    if (axis < 0 || axis > 2) throw std::out_of_range("capsule direction must be 0 (x), 1 (y) or 2 (z)");
    direction_ = axis;
    Reshape();
}

// For direction 1, the modulo picks axes 2 and 0. Radius 0.5 and height 2 at scale (2, 3, 1) give
// radius 1 and height 6.
std::optional<ShapeDef> CapsuleCollider::MakeShape(const Vec3& scale) const {
    const Vec3 s = Abs(scale);
    ShapeDef def;
    def.kind = ShapeDef::Kind::Capsule;
    def.axis = direction_;
    // The round part scales with the larger of the two other axes.
    def.radius = std::abs(radius_) * std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    def.height = std::abs(height_) * s[direction_];
    return def;
}

void MeshCollider::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    Reshape();
}

std::optional<ShapeDef> MeshCollider::MakeShape(const Vec3& scale) const {
    // No vertices means no shape; SetVertices calls Reshape, which adds a live collider once it
    // has some.
    if (vertices_.empty()) return std::nullopt;
    ShapeDef def;
    def.kind = ShapeDef::Kind::ConvexHull;
    def.points.reserve(vertices_.size());
    for (const Vec3& v : vertices_) def.points.push_back(v * scale);
    return def;
}

}  // namespace engine
