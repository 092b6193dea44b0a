#include "game/level/end_game_multiplier.h"

namespace game {

void EndGameMultiplier::Awake() {
    if (text) textColor = mainCol;
}

float EndGameMultiplier::GrabMultiplier() {
    if (renderer) renderer->SetActive(false);
    if (text) text->SetActive(false);
    // TODO(physics): disable the collider on this object.
    for (const auto& o : objectsToDeactivate)
        if (o) o->SetActive(false);
    return value;
}

}  // namespace game
