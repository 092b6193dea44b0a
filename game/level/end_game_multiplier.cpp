/*
 * Gives the label its target's colour on waking and, when the target is taken, hides it and
 * returns its multiplier.
 */
#include "game/level/end_game_multiplier.h"

#include "engine/physics/collider.h"

namespace game {

void EndGameMultiplier::Awake() {
    if (text) textColor = mainCol;
}

float EndGameMultiplier::GrabMultiplier() {
    if (renderer) renderer->SetActive(false);
    if (text) text->SetActive(false);
    // Only the collider on this very object is switched off.
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->setEnabled(false);
    for (const auto& o : objectsToDeactivate)
        if (o) o->SetActive(false);
    return value;
}

}  // namespace game
