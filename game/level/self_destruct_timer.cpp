/*
 * Starts no countdown by itself: Setup has to be called, and it hands Destroy to Invoke with the
 * given delay.
 */
#include "game/level/self_destruct_timer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

void SelfDestructTimer::Setup(float time) {
    Invoke([this] { Destroy(); }, time, "Destroy");
}

void SelfDestructTimer::Destroy() {
    engine::Destroy(gameObject());
}

}  // namespace game
