/*
 * Names the physics layers in the current Engine; a name's place in the list sets its number,
 * counting from 6.
 */
#include "game/core/game_layers.h"

#include <string>

#include "engine/physics/layer_mask.h"

namespace game {

void DefineGameLayers() {
    auto& names = engine::Engine::current().service<engine::LayerNames>();
    int layer = 6;
    for (const char* name : {"Floor", "Walls", "Player", "Collectable", "Goal", "BrokenFloor"})
        names.Define(layer++, name);
}

}  // namespace game
