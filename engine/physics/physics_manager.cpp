/*
 * Keeps the physics world and the game's Transforms in agreement. A collider gets a body in Add(),
 * Sync() pushes later Transform, scale and layer changes into it, and WriteBack() and
 * Interpolate() carry simulated poses the other way. Both directions record the Transform's
 * version in syncedVersion_; that is how Sync() tells a move made by game code from one made here.
 * Colliders and Rigidbodies are listed by raw pointer, so they have to be removed before they are
 * freed.
 */
#include "engine/physics/physics_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Removes in constant time by moving the last item into the gap, so list order is not kept. The
// item must be in the list. Its own index is cleared last, because the item may itself be the last
// one and would otherwise get its old index back.
template <typename T>
void PhysicsManager::Unlist(std::vector<T*>& list, T& item) {
    T* last = list.back();
    list[item.index_] = last;
    last->index_ = item.index_;
    list.pop_back();
    item.index_ = -1;
}

PhysicsManager::PhysicsManager() {
    Engine& engine = Engine::current();
    // The hooks capture `this`, so they must not run once the service is gone. The fixed step is
    // read at each call, so a changed value takes effect at the next step.
    engine.SetFrameHook(FrameHook::PhysicsCatchUp, [this] { SyncTransforms(); });
    engine.SetFrameHook(FrameHook::PhysicsStep, [this, &engine] { Step(engine.clock().fixedDeltaTime); });
    engine.SetFrameHook(FrameHook::PhysicsInterpolation, [this] { Interpolate(); });
}

// The Engine frees objects (whose OnDisable leaves the world) before its services.
PhysicsManager::~PhysicsManager() = default;

bool PhysicsManager::HitTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers;
}

bool PhysicsManager::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
    return world_.Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), nullptr);
}

bool PhysicsManager::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                             uint32_t layerMask, QueryTriggerInteraction triggers) {
    RayHit found;
    if (!world_.Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), &found))
        return false;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    hit.collider = dynamic_cast<Collider*>(Object::Resolve(found.owner));
    return true;
}

// Does nothing for a collider already in the world. One without a shape stays out with manager_
// still null, so a later Add() can try again.
void PhysicsManager::Add(Collider& c) {
    if (c.inWorld()) return;
    Transform& t = c.transform();
    c.syncedScale_ = t.lossyScale();
    const std::optional<ShapeDef> shape = c.MakeShape(c.syncedScale_);
    if (!shape) return;
    BodyDef def;
    def.shape = *shape;
    def.rotation = t.rotation();
    def.position = c.BodyPosition(t.position(), def.rotation);
    def.isTrigger = c.isTrigger_;
    def.layer = c.gameObject().layer();
    def.owner = c.id();
    c.body_ = world_.CreateBody(def);
    c.manager_ = this;
    c.syncedVersion_ = t.version();
    c.syncedLayer_ = def.layer;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    // Comes last, when the collider has its body, manager and list index for the Rigidbody to work
    // with.
    if (Rigidbody* rb = c.attachedRigidbody()) rb->Rebind();
}

void PhysicsManager::Remove(Collider& c) {
    if (!c.inWorld()) return;
    Rigidbody* rb = c.driver_;
    // Velocities are read while the body still exists; after DestroyBody() its id is stale and the
    // getters throw.
    if (rb && rb->driven_ == &c) {
        // The body goes; its motion stays with the Rigidbody for whichever collider comes next.
        rb->velocity_ = world_.linearVelocity(c.body_);
        rb->angularVelocity_ = world_.angularVelocity(c.body_);
        rb->driven_ = nullptr;
    }
    world_.DestroyBody(c.body_);
    c.body_ = {};
    c.manager_ = nullptr;
    c.driver_ = nullptr;
    Unlist(colliders_, c);
    // By now inWorld() is false for this collider. A Rigidbody that is itself no longer live is
    // not bound again.
    if (rb && rb->live_) rb->Rebind();
}

// For a collider already in the world whose dimensions changed: it reuses the last synced scale,
// and a collider left without a shape leaves the world.
void PhysicsManager::Reshape(Collider& c) {
    const std::optional<ShapeDef> shape = c.MakeShape(c.syncedScale_);
    if (!shape) {
        Remove(c);
        return;
    }
    world_.SetShape(c.body_, *shape);
    c.syncedVersion_ = 0;  // the centre may have moved: pose it again at the next catch-up
    Sync(c);
}

void PhysicsManager::Add(Rigidbody& rb) {
    if (rb.index_ >= 0) return;
    rb.manager_ = this;
    rb.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
}

void PhysicsManager::Remove(Rigidbody& rb) {
    if (rb.index_ < 0) return;
    Unlist(bodies_, rb);
    rb.manager_ = nullptr;
}

// Brings one body up to its object, returning early when version and layer are unchanged and no
// move is requested. A layer or scale change alone updates the body without needing a new pose.
void PhysicsManager::Sync(Collider& c) {
    Transform& t = c.transform();
    // Only the collider that drives the Rigidbody follows its move requests; others take their
    // pose from the Transform.
    Rigidbody* rb = c.driver_ && c.driver_->driven_ == &c ? c.driver_ : nullptr;
    const bool moving = rb && (rb->movePosition_ || rb->moveRotation_);
    const int layer = c.gameObject().layer();
    if (t.version() == c.syncedVersion_ && layer == c.syncedLayer_ && !moving) return;
    if (layer != c.syncedLayer_) {
        world_.SetLayer(c.body_, layer);
        c.syncedLayer_ = layer;
    }
    const Vec3 scale = t.lossyScale();
    if (scale != c.syncedScale_) {
        c.syncedScale_ = scale;
        if (const std::optional<ShapeDef> shape = c.MakeShape(scale)) world_.SetShape(c.body_, *shape);
    }
    // A dynamic body moves by itself: only a Transform moved by someone else teleports it.
    if (t.version() != c.syncedVersion_ || moving) {
        // Either half of a move request may be absent, and the Transform supplies that half.
        const Quat rotation = rb && rb->moveRotation_ ? *rb->moveRotation_ : t.rotation();
        const Vec3 position = rb && rb->movePosition_ ? *rb->movePosition_ : t.position();
        world_.SetPose(c.body_, c.BodyPosition(position, rotation), rotation);
    }
    c.syncedVersion_ = t.version();
}

void PhysicsManager::SyncTransforms() {
    for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i]);
}

// Transforms are written back before the trigger callbacks run, so OnTriggerEnter sees the poses
// the step produced.
void PhysicsManager::Step(float dt) {
    SyncTransforms();
    world_.Step(dt);
    WriteBack();
    DispatchTriggerEnters();
}

void PhysicsManager::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        Collider* c = rb->driven_;
        if (!c) continue;
        Transform& t = c->transform();
        if (rb->isKinematic_) {
            // A kinematic body without a move request has its Transform as the source of its pose,
            // so there is nothing to write.
            if (!rb->movePosition_ && !rb->moveRotation_) continue;
            t.SetPositionAndRotation(rb->movePosition_.value_or(t.position()),
                                     rb->moveRotation_.value_or(t.rotation()));
        } else {
            // A sleeping body has not moved, but a pending request still has to pass through here
            // to be cleared, or Sync() would apply it again at each catch-up.
            if (world_.IsSleeping(c->body_) && !rb->movePosition_ && !rb->moveRotation_) continue;
            const Quat rotation = world_.rotation(c->body_);
            t.SetPositionAndRotation(c->ObjectPosition(world_.position(c->body_), rotation), rotation);
        }
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        // Marks this write as already known to the world, so the next Sync() does not teleport the
        // body to its own pose.
        c->syncedVersion_ = t.version();
    }
}

void PhysicsManager::DispatchTriggerEnters() {
    // Callbacks may destroy, disable or move anything: every collider is looked up again, by id,
    // before each call, and one that has left the world hears and causes nothing more.
    enters_ = world_.triggerEnters();
    // The body is compared as well as the collider: one that left the world and came back during a
    // callback has a new body, and this contact belonged to the old one.
    auto live = [](ObjectId owner, BodyId body) -> Collider* {
        auto* c = dynamic_cast<Collider*>(Object::Resolve(owner));
        return c && c->inWorld() && c->body_ == body ? c : nullptr;
    };
    auto notify = [&](const TriggerEnter& e, bool aSide) {
        Collider* self = aSide ? live(e.ownerA, e.a) : live(e.ownerB, e.b);
        if (!self) return;
        // Ids are copied first because a callback may add or remove components while the loop
        // runs.
        std::vector<ObjectId> ids;
        for (const auto& component : self->gameObject().components()) ids.push_back(component->id());
        for (ObjectId id : ids) {
            Collider* other = aSide ? live(e.ownerB, e.b) : live(e.ownerA, e.a);
            // If either collider is gone the whole side ends, whereas a missing or disabled
            // component is only skipped.
            if (!other || !(aSide ? live(e.ownerA, e.a) : live(e.ownerB, e.b))) return;
            auto* component = static_cast<Component*>(Object::Resolve(id));
            if (!component || !component->isActiveAndEnabled()) continue;
            Engine::current().Call(*component, "OnTriggerEnter", [&] { component->OnTriggerEnter(*other); });
        }
    };
    for (const TriggerEnter& e : enters_) {
        notify(e, true);
        notify(e, false);
    }
}

// Shows bodies between their last two poses. With steps of 0.02 s, a frame at time 1.03 after a
// step at 1.02 gives alpha 0.5, halfway from the previous pose to the current one. Only the
// Transform gets the blend; the body keeps its simulated pose, and the recorded version stops
// Sync() from pushing the blend into the world.
void PhysicsManager::Interpolate() {
    const Clock& clock = Engine::current().clock();
    // How far the frame's game time is past the last step, as a fraction of a step.
    const float alpha = std::clamp(float((clock.time - clock.fixedTime) / clock.fixedDeltaTime), 0.0f, 1.0f);
    for (Rigidbody* rb : bodies_) {
        Collider* c = rb->driven_;
        if (!c || rb->interpolation_ != RigidbodyInterpolation::Interpolate || rb->isKinematic_ ||
            world_.IsSleeping(c->body_))
            continue;
        const Quat rotation = Slerp(world_.previousRotation(c->body_), world_.rotation(c->body_), alpha);
        const Vec3 position = Lerp(world_.previousPosition(c->body_), world_.position(c->body_), alpha);
        Transform& t = c->transform();
        t.SetPositionAndRotation(c->ObjectPosition(position, rotation), rotation);
        c->syncedVersion_ = t.version();
    }
}

}  // namespace engine
