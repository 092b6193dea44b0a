#pragma once
// What the level pieces look like. The piece builder (content/level_templates.cpp) makes each
// object with its collider, tag and game data and hands it here to be dressed; nothing here
// touches colliders, tags, layers or game components. Floors, walls and buildings read the
// palette's global colours, so a palette change recolours a course already built.

#include <memory>

#include "content/level_content.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace content::look {

// The two kinds of gate: dark enough that every palette's floor stripes stand at least 3:1 from
// both in contrast, and the taking ones banded with white as well, so that they read apart
// without telling red from green.
inline constexpr engine::Color kAddGateColor{0.043f, 0.380f, 0.161f, 1};
inline constexpr engine::Color kTakeGateColor{0.639f, 0.071f, 0.122f, 1};
inline constexpr engine::Color kTakeGateBand{1, 1, 1, 1};

// `object` is the piece object built from `data` (a floor, a wall, a coin...), `model` its
// visible body that is hidden when taken, where it has one.
void DressFloor(engine::GameObject& object, const PieceObject& data);
void DressWall(engine::GameObject& object, const PieceObject& data);
void DressCoin(engine::GameObject& object, engine::GameObject& model, const PieceObject& data);
void DressGate(engine::GameObject& object, engine::GameObject& model, const PieceObject& data);
void DressExit(engine::GameObject& object, const PieceObject& data);
void DressCannon(engine::GameObject& cannon);
void DressTarget(engine::GameObject& object, engine::GameObject& model, engine::GameObject& text,
                 const PieceObject& data);

// Water below and buildings on both sides along the piece's length; the same piece always gets
// the same skyline.
void DressSurroundings(engine::GameObject& root, const PieceData& piece);

// The cannon's state machine on the end piece's root: "load" tilts the barrel up and draws it
// back, "shoot" kicks it in recoil. Bones: "Cannon/pivot" and "Cannon/pivot/barrel".
std::shared_ptr<const engine::AnimatorController> CannonController();

}  // namespace content::look
