// The runner's step after the exit. The cannon and the flight over the multiplier targets belong
// with the runner's contacts; until the cannon stops it, the runner hops on at base speed.

#include "game/runner/player_manager.h"

namespace game {

void PlayerManager::EndPhaseStep() {
    if (statePlayer == StatePlayer::Movement) RemainingMovement();
}

}  // namespace game
