#include "game/core/game_manager.h"

#include "engine/core/game_object.h"
#include "game/core/events_manager.h"

namespace game {

void GameManager::setGameState(GameState value) {
    gameState_ = value;
    EventsManager::CastChangeGameState(value);
}

void GameManager::Awake() {
    // The game scene carries a holder of its own for running by itself; once the start-up
    // scene's holder exists, this one gives way.
    BecomeInstance(Second::DestroysItself);
}

}  // namespace game
