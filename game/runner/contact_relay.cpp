/*
 * Walks up the parent chain at each contact and hands it to the nearest carrier, so a body that
 * changes parents needs no rewiring.
 */
#include "game/runner/contact_relay.h"

#include "engine/core/game_object.h"
#include "game/runner/follower_manager.h"
#include "game/runner/player_manager.h"

namespace game {

void ContactRelay::OnTriggerEnter(engine::Collider& other) {
    for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
        engine::GameObject& carrier = t->gameObject();
        if (auto* runner = carrier.GetComponent<PlayerManager>()) {
            // The search ends at the nearest carrier even when it is disabled: the contact is then
            // dropped, not passed further up.
            if (runner->isActiveAndEnabled()) runner->OnTriggerEnter(other);
            return;
        }
        if (auto* follower = carrier.GetComponent<FollowerManager>()) {
            if (follower->isActiveAndEnabled()) follower->OnTriggerEnter(other);
            return;
        }
    }
}

}  // namespace game
