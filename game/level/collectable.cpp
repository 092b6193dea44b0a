#include "game/level/collectable.h"

#include "engine/core/transform.h"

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
    co_await engine::WaitUntil{[self] { return !self || self->isActiveAndEnabled(); }};
    co_await engine::NextFrame{};
    if (!self) co_return;
    // TODO(physics): ray cast against LayerManager::floorMask once colliders land.
}

}  // namespace game
