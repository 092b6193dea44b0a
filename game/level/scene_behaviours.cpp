#include "game/level/scene_behaviours.h"

#include "engine/core/transform.h"

namespace game {

void KeepRotation::LateUpdate() {
    transform().setRotation(engine::kIdentity);
}

void FollowGameObject::FixedUpdate() {
    if (engine::GameObject* followed = target.get())
        transform().setPosition(followed->transform().position());
}

void DontDestroyOnLoad::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace game
