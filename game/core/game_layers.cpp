/*
 * Names six consecutive physics layers, counting up from 6, so the list's order fixes each number.
 */
#include "game/core/game_layers.h"

#include <string>

#include "engine/physics/layer_mask.h"

namespace game {

void DefineGameLayers() {
    int layer = 6;
    for (const char* name : {"Floor", "Walls", "Player", "Collectable", "Goal", "BrokenFloor"})
        engine::LayerMask::Define(layer++, name);
}

}  // namespace game
