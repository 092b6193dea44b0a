/*
 * Runs the simulation on Bullet behind plain ids, vectors and shape definitions. Bodies live in
 * reusable slots, and a BodyId is checked against its slot's generation before use. A change of
 * shape, type, trigger state or layer takes the body out of the Bullet world, edits it and inserts
 * it again, which keeps flags, mass, filters and the moving-layer counts in agreement. Step()
 * records old poses, simulates, refreshes the broadphase pairs and compares trigger overlaps with
 * those of the step before to find the new ones. Raycast() searches the same broadphase.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/dynamics_world.h"
#include "engine/physics/bullet/role_broadphase.h"
#include "engine/physics/bullet/shape_factory.h"
#include "engine/physics/bullet/shape_overlap.h"
#include "engine/physics/bullet/shape_raycast.h"

namespace engine {

using bullet::ToBt;
using bullet::ToQuat;
using bullet::ToVec3;

namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Check(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(fmt::format("physics body: {}", what));
}

// A kinematic trigger shares its role with dynamic bodies, while a solid kinematic body has its
// own. The role sets the filter group and mask, and CountMoving() treats the two static roles as
// not moving.
bullet::Role RoleOf(BodyType type, bool trigger) {
    switch (type) {
        case BodyType::Static:
            return trigger ? bullet::kStaticTrigger : bullet::kStaticSolid;
        case BodyType::Kinematic:
            return trigger ? bullet::kMover : bullet::kKinematic;
        case BodyType::Dynamic:
            return bullet::kMover;
    }
    return bullet::kStaticSolid;
}

}  // namespace

// The slots own the bodies. The Bullet world and the dynamic list point to them without owning
// them, so a body has to go through Remove() before its slot lets it go.
struct PhysicsWorld::Impl {
    // The shape is declared before the rigid body, which points to it, so the rigid body is
    // destroyed first.
    struct Body {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> rb;
        BodyId id;
        // Unlike a slot index, a serial is not handed to the next body when this one is destroyed.
        uint32_t serial = 0;  // creation order; orders contact reports
        BodyType type = BodyType::Static;
        bool trigger = false;
        int layer = 0;
        float mass = 1;
        uint32_t constraints = kConstraintsNone;
        bool useGravity = true;
        ObjectId owner;
        bullet::Role role = bullet::kStaticSolid;
        // Position in the dynamic list, or -1 while the body is not in it.
        int dynamicIndex = -1;
        // Pose before the last step, or the pose at insertion if no step has run since; the start
        // point for interpolation.
        btTransform previous;
    };
    // Generations start at 1, so a default BodyId, with generation 0, matches no fresh slot.
    struct Slot {
        std::unique_ptr<Body> body;
        uint32_t generation = 1;
    };
    struct Touch {
        // The older body's serial in the high 32 bits and the younger one's in the low 32.
        uint64_t key;
        uint32_t a, b;  // slot indices, a created first
    };

    // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, 4 MB written
    // through at start-up; a course keeps a few hundred pairs at once, and past its pools Bullet
    // allocates as it goes.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    // Each Bullet part takes pointers to parts declared above it, so this order matters for
    // construction and, reversed, for destruction.
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    bullet::RoleBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    bullet::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    // These pointers stay valid when slots grows, since each body is allocated on its own.
    std::vector<Body*> dynamic;
    size_t live = 0;
    uint32_t nextSerial = 1;
    // Counts per layer, so that a layer's bit in movingLayers clears only when its last moving
    // body leaves.
    std::array<int, 32> movingPerLayer{};
    uint32_t movingLayers = 0;  // layers that hold a kinematic or dynamic body

    std::vector<Touch> touching, touchingBefore;
    std::vector<TriggerEnter> enters;

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes only the boxes of active objects, so Insert() and SetPose() update
        // a body's box themselves.
        world.setForceUpdateAllAabbs(false);
        dispatcher.setNearCallback(NearCallback);
    }
    // Runs before the members are destroyed, so the world drops its pointers while the bodies
    // still exist.
    ~Impl() {
        for (Slot& s : slots)
            if (s.body) world.removeRigidBody(s.body->rb.get());
    }

    // Gives null for an index out of range and for an id whose body was destroyed, even if the
    // slot now holds another one.
    Body* Find(BodyId id) const {
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.body.get() : nullptr;
    }
    Body& Get(BodyId id) const {
        Body* b = Find(id);
        if (!b) throw std::invalid_argument("physics body id is not (or no longer) valid");
        return *b;
    }
    // Throws on a stale id like Get(), but gives null for a static or kinematic body, so the
    // callers turn into no-ops there.
    Body* Dynamic(BodyId id) const {
        Body& b = Get(id);
        return b.type == BodyType::Dynamic ? &b : nullptr;
    }
    // Relies on CreateBody() storing the slot index as the object's user index.
    Body& Of(const btCollisionObject* o) { return *slots[o->getUserIndex()].body; }

    // Reads the body's current role and layer, so the call on removal must see the same values as
    // the one on insertion.
    void CountMoving(const Body& b, int delta) {
        if (b.role == bullet::kStaticSolid || b.role == bullet::kStaticTrigger) return;
        movingPerLayer[b.layer] += delta;
        if (movingPerLayer[b.layer] > 0)
            movingLayers |= 1u << b.layer;
        else
            movingLayers &= ~(1u << b.layer);
    }

    // Sets flags, mass and filter from the body's settings and puts it into the world.
    void Insert(Body& b) {
        btRigidBody& rb = *b.rb;
        // Flags from an earlier insertion are cleared first, so a body that changes type or stops
        // being a trigger does not carry the old ones along.
        int flags = rb.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        btVector3 inertia(0, 0, 0);
        if (b.type == BodyType::Dynamic) {
            b.shape->calculateLocalInertia(b.mass, inertia);
            rb.setMassProps(b.mass, inertia);
        } else {
            rb.setMassProps(0, inertia);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        rb.updateInertiaTensor();
        if (b.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (b.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Has to follow setMassProps(), which marks a body of zero mass as static; a kinematic
        // body would otherwise keep that flag.
        rb.setCollisionFlags(flags);
        // Kinematic bodies must never sleep, or they stop reporting contacts.
        rb.forceActivationState(b.type == BodyType::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        ApplyConstraints(b);
        b.role = RoleOf(b.type, b.trigger);
        world.addRigidBody(&rb, bullet::FilterGroup(b.role, b.layer), bullet::FilterMask(b.role));
        // With world gravity disabled in its flags, the body keeps its own gravity value when
        // added, so an earlier one is zeroed here.
        if (!b.useGravity) rb.setGravity(btVector3(0, 0, 0));
        world.updateSingleAabb(&rb);
        CountMoving(b, +1);
        if (b.type == BodyType::Dynamic) {
            b.dynamicIndex = static_cast<int>(dynamic.size());
            dynamic.push_back(&b);
            ++world.dynamicCount;
        }
        // Without this a newly inserted body would be interpolated from an unrelated pose until
        // the next step.
        b.previous = rb.getWorldTransform();
    }

    // Takes the body out of the world but leaves it in its slot, so it can be changed and inserted
    // again. The last dynamic body fills the gap in the list, which makes removal constant time.
    void Remove(Body& b) {
        world.removeRigidBody(b.rb.get());
        CountMoving(b, -1);
        if (b.dynamicIndex >= 0) {
            Body* last = dynamic.back();
            dynamic[b.dynamicIndex] = last;
            last->dynamicIndex = b.dynamicIndex;
            dynamic.pop_back();
            b.dynamicIndex = -1;
            --world.dynamicCount;
        }
    }

    // A factor of 0 freezes an axis. Constraints of 98 give linear factors (0, 1, 1) and angular
    // factors (1, 0, 0). Velocity the body already has along a frozen axis is dropped too, or it
    // would keep drifting.
    void ApplyConstraints(Body& b) {
        const uint32_t c = b.constraints;
        btRigidBody& rb = *b.rb;
        rb.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                                     c & kFreezePositionZ ? 0 : 1));
        rb.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                      c & kFreezeRotationZ ? 0 : 1));
        ApplyFlags(b);
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    }

    static bool IsTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
        // One trigger in the pair is enough, since its flag survives the OR.
        return (a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }

    // Trigger pairs need no contact points, only whether the shapes overlap after the step, which
    // CollectTriggerEnters asks directly; the narrowphase (and its manifolds, which exist as soon as
    // the bounds overlap and keep stale points) is left to pairs that push each other.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        if (IsTriggerPair(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                          static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
            return;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    // setFlags() replaces the whole set, so gravity and the gyroscopic term are worked out
    // together each time.
    static void ApplyFlags(Body& b) {
        int flags = b.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY;
        // The implicit gyroscopic term is added past the angular factor, so it would leak spin
        // into frozen axes.
        if (!(b.constraints & kFreezeRotation)) flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        b.rb->setFlags(flags);
    }

    // Finds contacts that began in this step by walking two lists sorted by key. If the step
    // before had keys 5 and 9 and this one has 5, 7 and 9, only 7 is reported.
    void CollectTriggerEnters() {
        touching.clear();
        btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            if (!IsTriggerPair(o0, o1) || !bullet::ShapesOverlap(*o0, *o1)) continue;
            const Body* a = &Of(o0);
            const Body* b = &Of(o1);
            // The broadphase may give a pair in either order; putting the older body first gives
            // the same pair the same key in each step.
            if (a->serial > b->serial) std::swap(a, b);
            // Serials 3 and 7 give 3 * 2^32 + 7. A new body in a reused slot has a new serial, so
            // its contact counts as new.
            touching.push_back({(uint64_t(a->serial) << 32) | b->serial, a->id.index, b->id.index});
        }
        std::sort(touching.begin(), touching.end(),
                  [](const Touch& x, const Touch& y) { return x.key < y.key; });
        enters.clear();
        auto before = touchingBefore.begin();
        for (const Touch& t : touching) {
            while (before != touchingBefore.end() && before->key < t.key) ++before;
            if (before != touchingBefore.end() && before->key == t.key) continue;
            const Body& a = *slots[t.a].body;
            const Body& b = *slots[t.b].body;
            enters.push_back({a.id, b.id, a.owner, b.owner});
        }
        // This step's contacts become the baseline for the next, and the old list's storage is
        // reused.
        std::swap(touching, touchingBefore);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// The checks come before anything is allocated, so a rejected definition leaves the world
// unchanged.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Check(Finite(def.position), "position must be finite");
    Check(def.layer >= 0 && def.layer < 32, "layer must be in 0..31");
    Check(def.type != BodyType::Dynamic || (std::isfinite(def.mass) && def.mass > 0),
          "mass must be positive");
    auto body = std::make_unique<Impl::Body>();
    body->shape = bullet::MakeShape(def.shape);
    // Created with zero mass and no motion state: Insert() sets the real mass, and poses are read
    // straight from the world transform.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->shape.get());
    info.m_startWorldTransform = ToBt(def.position, glm::normalize(def.rotation));
    body->rb = std::make_unique<btRigidBody>(info);
    body->serial = impl_->nextSerial++;
    body->type = def.type;
    body->trigger = def.isTrigger;
    body->layer = def.layer;
    body->mass = def.mass;
    body->owner = def.owner;

    uint32_t index;
    if (!impl_->freeSlots.empty()) {
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(impl_->slots.size());
        impl_->slots.emplace_back();
    }
    Impl::Slot& slot = impl_->slots[index];
    body->id = {index, slot.generation};
    body->rb->setUserIndex(static_cast<int>(index));
    slot.body = std::move(body);
    impl_->Insert(*slot.body);
    ++impl_->live;
    return slot.body->id;
}

// An unknown or already destroyed id is ignored, so destroying twice does no harm.
void PhysicsWorld::DestroyBody(BodyId id) {
    Impl::Body* b = impl_->Find(id);
    if (!b) return;
    impl_->Remove(*b);
    Impl::Slot& slot = impl_->slots[id.index];
    slot.body.reset();
    // Makes outstanding ids stale before the slot can be reused.
    ++slot.generation;
    impl_->freeSlots.push_back(id.index);
    --impl_->live;
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return impl_->Find(id) != nullptr;
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->live;
}

// Moves the body at once and leaves its stored velocity alone. A dynamic body is also woken, or a
// sleeping one would hang at its new place. For a kinematic body the interpolation transform stays
// at the old pose, and Bullet works out its velocity from the difference during the step.
void PhysicsWorld::SetPose(BodyId id, const Vec3& position, const Quat& rotation) {
    Impl::Body& b = impl_->Get(id);
    const btTransform pose = ToBt(position, rotation);
    b.rb->setWorldTransform(pose);
    if (b.type == BodyType::Dynamic) {
        b.rb->setInterpolationWorldTransform(pose);
        b.rb->activate(true);
    }
    impl_->world.updateSingleAabb(b.rb.get());
}

Vec3 PhysicsWorld::position(BodyId id) const {
    return ToVec3(impl_->Get(id).rb->getWorldTransform().getOrigin());
}
Quat PhysicsWorld::rotation(BodyId id) const {
    return ToQuat(impl_->Get(id).rb->getWorldTransform().getRotation());
}
Vec3 PhysicsWorld::previousPosition(BodyId id) const {
    return ToVec3(impl_->Get(id).previous.getOrigin());
}
Quat PhysicsWorld::previousRotation(BodyId id) const {
    return ToQuat(impl_->Get(id).previous.getRotation());
}

// Computed from the shape at its current pose, not taken from the box stored in the broadphase.
Bounds PhysicsWorld::bounds(BodyId id) const {
    const Impl::Body& b = impl_->Get(id);
    btVector3 lo, hi;
    b.shape->getAabb(b.rb->getWorldTransform(), lo, hi);
    return Bounds::FromMinMax(ToVec3(lo), ToVec3(hi));
}

// The new shape is built before the body is touched, so a failure there changes nothing. The old
// shape is freed only after the rigid body points to the new one, and Insert() recalculates the
// inertia. Id and serial stay the same, so a continuing trigger contact is not reported again.
void PhysicsWorld::SetShape(BodyId id, const ShapeDef& shape) {
    Impl::Body& b = impl_->Get(id);
    auto replacement = bullet::MakeShape(shape);
    impl_->Remove(b);
    b.rb->setCollisionShape(replacement.get());
    b.shape = std::move(replacement);
    impl_->Insert(b);
}

// Re-insertion is needed because mass, flags and filter all follow from the type. A body that
// becomes static or kinematic loses its velocity in Insert().
void PhysicsWorld::SetType(BodyId id, BodyType type) {
    Impl::Body& b = impl_->Get(id);
    if (b.type == type) return;
    impl_->Remove(b);
    b.type = type;
    impl_->Insert(b);
}

BodyType PhysicsWorld::type(BodyId id) const {
    return impl_->Get(id).type;
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
    Impl::Body& b = impl_->Get(id);
    if (b.trigger == isTrigger) return;
    impl_->Remove(b);
    b.trigger = isTrigger;
    impl_->Insert(b);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    Check(layer >= 0 && layer < 32, "layer must be in 0..31");
    Impl::Body& b = impl_->Get(id);
    if (b.layer == layer) return;
    // Must run while b.layer is still the old layer, or the moving-body count would be taken off
    // the wrong one.
    impl_->Remove(b);
    b.layer = layer;
    impl_->Insert(b);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Check(std::isfinite(mass) && mass > 0, "mass must be positive");
    Impl::Body& b = impl_->Get(id);
    // Kept for other types as well, and used when the body later becomes dynamic.
    b.mass = mass;
    if (b.type != BodyType::Dynamic) return;
    btVector3 inertia;
    b.shape->calculateLocalInertia(mass, inertia);
    b.rb->setMassProps(mass, inertia);
    b.rb->updateInertiaTensor();
}

float PhysicsWorld::mass(BodyId id) const {
    return impl_->Get(id).mass;
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& v) {
    if (Impl::Body* b = impl_->Dynamic(id)) {
        // setLinearVelocity ignores the frozen axes, so mask them here.
        b->rb->setLinearVelocity(ToBt(v) * b->rb->getLinearFactor());
        b->rb->activate(true);
    }
}

Vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const Impl::Body& b = impl_->Get(id);
    return b.type == BodyType::Static ? Vec3(0) : ToVec3(b.rb->getLinearVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& w) {
    if (Impl::Body* b = impl_->Dynamic(id)) {
        b->rb->setAngularVelocity(ToBt(w) * b->rb->getAngularFactor());
        b->rb->activate(true);
    }
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const Impl::Body& b = impl_->Get(id);
    return b.type == BodyType::Static ? Vec3(0) : ToVec3(b.rb->getAngularVelocity());
}

// Bullet has only forces, gathered until the next step, and impulses, applied at once; the two
// modes that disregard mass multiply by it so that it cancels out. For a body of mass 2, a
// VelocityChange of 3 becomes an impulse of 6 and changes the speed by 3.
void PhysicsWorld::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
    Impl::Body* b = impl_->Dynamic(id);
    // A NaN or infinite force is dropped here, before it could spread through the simulation.
    if (!b || !Finite(force)) return;
    btRigidBody& rb = *b->rb;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(f * b->mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.applyCentralImpulse(f * b->mass);
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& point, ForceMode mode) {
    Impl::Body* b = impl_->Dynamic(id);
    if (!b || !Finite(force) || !Finite(point)) return;
    btRigidBody& rb = *b->rb;
    const btVector3 f = ToBt(force);
    // `point` is in world space, while Bullet wants the offset from the centre of mass; a push off
    // that centre also turns the body.
    const btVector3 arm = ToBt(point) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rb.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            rb.applyForce(f * b->mass, arm);
            break;
        case ForceMode::Impulse:
            rb.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            rb.applyImpulse(f * b->mass, arm);
            break;
    }
    rb.activate(true);
}

// The strength falls off linearly with the distance from the blast to the nearest point of the
// body's world box. With force 100, radius 10 and a box 4 away, it is 100 * (1 - 0.4) = 60. A
// radius of 0 or less means no falloff and no limit.
void PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vec3& center, float radius,
                                     float upwardsModifier, ForceMode mode) {
    Impl::Body* b = impl_->Dynamic(id);
    if (!b || !std::isfinite(force) || !Finite(center) || !std::isfinite(radius)) return;
    const Bounds box = bounds(id);
    // A centre inside the box is its own nearest point, so the distance is 0 and the strength is
    // full.
    const Vec3 nearest = glm::clamp(center, box.min(), box.max());
    const float distance = glm::length(nearest - center);
    float strength = force;
    if (radius > 0) {
        if (distance >= radius) return;
        strength *= 1 - distance / radius;
    }
    const Vec3 body = position(id);
    // Lowering the centre for the direction alone tilts the push upwards. With the blast at the
    // origin, the body at (3, 0, 0) and a modifier of 4, the direction is (3, 4, 0) / 5 = (0.6,
    // 0.8, 0).
    Vec3 direction = body - (center - Vec3(0, upwardsModifier, 0));
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : kUp;  // a blast at the very centre lifts
    AddForceAtPosition(id, direction * strength, nearest, mode);
}

// For a body that is not dynamic the setting is only stored; Insert() applies it when the type
// changes.
void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    Impl::Body& b = impl_->Get(id);
    b.useGravity = use;
    if (b.type != BodyType::Dynamic) return;
    Impl::ApplyFlags(b);
    b.rb->setGravity(use ? impl_->world.getGravity() : btVector3(0, 0, 0));
}

// Drag counts per second: a drag of 1 becomes a damping of about 0.632, so without other forces a
// body keeps about 36.8% of its velocity after one second, whatever the step length.
void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
    Check(std::isfinite(drag) && drag >= 0 && std::isfinite(angularDrag) && angularDrag >= 0,
          "drag must be finite and >= 0");
    // Bullet scales velocity by (1 - damping)^dt each step; this damping gives exp(-drag * dt).
    impl_->Get(id).rb->setDamping(1 - std::exp(-drag), 1 - std::exp(-angularDrag));
}

void PhysicsWorld::SetConstraints(BodyId id, uint32_t constraints) {
    Impl::Body& b = impl_->Get(id);
    // Bits outside the six freeze flags are discarded.
    b.constraints = constraints & kFreezeAll;
    impl_->ApplyConstraints(b);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const Impl::Body& b = impl_->Get(id);
    return b.type == BodyType::Dynamic && b.rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(BodyId id) {
    if (Impl::Body* b = impl_->Dynamic(id)) b->rb->activate(true);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    Check(Finite(g), "gravity must be finite");
    impl_->world.setGravity(ToBt(g));
}

Vec3 PhysicsWorld::gravity() const {
    return ToVec3(impl_->world.getGravity());
}

LayerCollisionMatrix& PhysicsWorld::layerCollision() {
    return impl_->broadphase.layers();
}

// Gives the nearest hit, in world units whatever the length of `direction`. A zero or non-finite
// direction, a non-finite origin or a distance that is not positive finds nothing; the negated
// comparisons reject NaN as well.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RayHit* hit) const {
    const float dirLength = glm::length(direction);
    if (!Finite(origin) || !(dirLength > 0) || !std::isfinite(dirLength) || !(maxDistance > 0)) return false;
    // An infinite distance, the default in the public queries, becomes a finite ray here.
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    const btVector3 dir = ToBt(direction / dirLength);

    // Selects which groups of bodies the broadphase searches. Moving bodies are left out entirely
    // when none of them is on a requested layer.
    int roles = bullet::kStaticSolid;
    if (hitTriggers) roles |= bullet::kStaticTrigger;
    if (layerMask & impl_->movingLayers) roles |= bullet::kKinematic | bullet::kMover;

    const Impl::Body* best = nullptr;
    btScalar bestDistance = length;
    btVector3 bestNormal(0, 0, 0);
    impl_->broadphase.Ray(roles, from, dir, length, [&](btBroadphaseProxy* proxy) {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Impl::Body& body = impl_->Of(object);
        // Still needed per body: movingLayers only says that some moving body may match, and the
        // kMover role mixes solid bodies with triggers.
        if (!((layerMask >> body.layer) & 1u) || (body.trigger && !hitTriggers)) return;
        btScalar distance;
        btVector3 normal;
        if (!bullet::RaycastShape(*object, from, dir, length, distance, normal)) return;
        // Equal distances go to the older body, so the answer does not depend on tree order.
        if (!best || distance < bestDistance || (distance == bestDistance && body.serial < best->serial)) {
            best = &body;
            bestDistance = distance;
            bestNormal = normal;
        }
    });
    if (!best) return false;
    if (hit) {
        hit->distance = bestDistance;
        hit->point = origin + ToVec3(dir) * bestDistance;
        hit->normal = ToVec3(bestNormal);
        hit->body = best->id;
        hit->owner = best->owner;
    }
    return true;
}

void PhysicsWorld::Step(float dt) {
    // The negated comparison also catches NaN.
    if (!(dt > 0) || !std::isfinite(dt)) throw std::invalid_argument(fmt::format("physics step of {} s", dt));
    // Taken before the simulation moves anything, so previous and current poses span exactly this
    // step.
    for (Impl::Body* b : impl_->dynamic) b->previous = b->rb->getWorldTransform();
    // No substeps: the frame loop owns the fixed step.
    impl_->world.stepSimulation(dt, 0);
    // Without dynamic bodies nothing moves during the step, so the pairs it found still hold.
    if (impl_->world.dynamicCount > 0) {
        // The step found its pairs before it moved the dynamic bodies; find them where they are now.
        impl_->world.updateAabbs();
        impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
    }
    impl_->CollectTriggerEnters();
}

// The list is rebuilt by each step, so a caller that may outlast the step has to copy it.
const std::vector<TriggerEnter>& PhysicsWorld::triggerEnters() const {
    return impl_->enters;
}

}  // namespace engine
