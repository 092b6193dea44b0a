#pragma once
// The start screen: level, coins, nickname and the play button.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/ui/panel_transitions.h"

namespace game {

class ScreenButton;

class PanelMenu : public PanelTransitions {
  public:
    std::string textCoins;
    std::string textLevel;
    std::string inputName;
    engine::Ref<engine::GameObject> levelMenu;
    engine::Ref<ScreenButton> buttonPlay;

    void Awake() override;
    void Setup();
    // Stores the name field as the profile's nickname.
    void ChangeName();
    // Covers the screen with the loading panel and builds the level behind it.
    void Play();
};

}  // namespace game
