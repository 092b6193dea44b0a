#include "game/ui/panel_top_game.h"

#include <fmt/format.h>

#include "game/core/player_director.h"

namespace game {

void PanelTopGame::Setup() {
    textCoins = fmt::format("{}", PlayerDirector::instance->coins);
}

}  // namespace game
