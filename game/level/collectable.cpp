/*
 * Resets a pick-up, hides it when taken and, if snapToFloor is set, starts a task on enable that
 * settles it onto the floor.
 */
#include "game/level/collectable.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_manager.h"
#include "game/core/layer_manager.h"

namespace game {

void Collectable::Setup() {
    gameObject().SetActive(true);
    collected = false;
}

void Collectable::Collect() {
    collected = true;
    if (model) model->SetActive(false);
    if (spriteRenderer) spriteRenderer->SetActive(false);
    for (const auto& o : objectsToDeactivate)
        if (o) o->SetActive(false);
}

void Collectable::OnEnable() {
    if (snapToFloor) engine::Tasks::Run(CheckFloor(engine::Ref<Collectable>(this)), "CheckFloor");
}

engine::Task<> Collectable::CheckFloor(engine::Ref<Collectable> self) {
    // An empty reference also ends the wait, so a pick-up destroyed meanwhile does not leave the
    // task waiting.
    const engine::WaitUntil active{[self] { return !self || self->isActiveAndEnabled(); }};
    co_await active;
    co_await engine::NextFrame{};
    if (!self) co_return;
    const LayerManager* layers = LayerManager::Instance();
    if (!layers) co_return;
    engine::Transform& t = self->transform();
    engine::RaycastHit hit;
    // With its length of 3, the ray reaches 2 below the pivot: from height 5 it covers 6 down to
    // 3.
    if (engine::Engine::current().service<engine::PhysicsManager>().Raycast(
            t.position() + engine::kUp, -engine::kUp, hit, 3, layers->floorMask,
            engine::QueryTriggerInteraction::Ignore))
        t.setPosition(hit.point);
}

}  // namespace game
