#pragma once
// Tiny components that keep a scene object aligned with something else, or alive.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// Never turns with its parent: the world rotation is reset after every other per-frame step.
class KeepRotation final : public engine::Component {
  public:
    void LateUpdate() override;
};

// Makes a rectangle with joined anchors square, as tall as it is wide, every frame.
class KeepSquare final : public engine::Component {
  public:
    engine::Ref<engine::ui::RectTransform> rectTransform;
    void Update() override;
};

// Copies the target's world position once per physics step; rotation is left alone.
class FollowGameObject final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;  // may be empty
    void FixedUpdate() override;
};

// Rides at the height of the player's runner (its root object) in every phase but the menu,
// keeping its own x and z.
class FollowPlayerY final : public engine::Component {
  public:
    void Update() override;
};

// Keeps its object through scene loads and unloads.
class DontDestroyOnLoad final : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace game
