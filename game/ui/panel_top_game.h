#pragma once
// The in-game top bar: the profile's coin total.

#include <string>

#include "game/ui/panel_transitions.h"

namespace game {

class PanelTopGame : public PanelTransitions {
  public:
    std::string textCoins;

    void Setup();
};

}  // namespace game
