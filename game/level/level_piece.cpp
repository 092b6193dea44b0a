/*
 * Searches a piece's children for collectables on first request and answers later requests from
 * the kept list.
 */
#include "game/level/level_piece.h"

#include "engine/core/game_object.h"

namespace game {

const std::vector<engine::Ref<Collectable>>& LevelPiece::Collectables() {
    if (!found_) {
        // The flag, not the list's size, marks the search as done, so an empty piece is searched
        // only once.
        found_ = true;
        for (Collectable* c : gameObject().GetComponentsInChildren<Collectable>(true))
            collectables_.emplace_back(c);
    }
    return collectables_;
}

}  // namespace game
