#pragma once
// Tiny components that keep a scene object aligned with something else, or alive.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// Never turns with its parent: the world rotation is reset after every other per-frame step.
class KeepRotation final : public engine::Component {
  public:
    void LateUpdate() override;
};

// Copies the target's world position once per physics step; rotation is left alone.
class FollowGameObject final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;  // may be empty
    void FixedUpdate() override;
};

// Keeps its object through scene loads and unloads.
class DontDestroyOnLoad final : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace game
