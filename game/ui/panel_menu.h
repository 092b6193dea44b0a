#pragma once
// The start screen: the coin total, the level, the nickname field and the play button. The scene
// binds the field's end of edit to ChangeName and the play button to Play.

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/ui/panel_transitions.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class PanelMenu : public PanelTransitions {
  public:
    engine::Ref<engine::ui::Text> textCoins;
    engine::Ref<engine::ui::Text> textLevel;
    engine::Ref<engine::ui::InputField> inputName;
    engine::Ref<engine::GameObject> levelMenu;

    // Fills the menu from the profile.
    void Setup();
    // Stores the name field as the profile's nickname and saves the profile.
    void ChangeName();
    // Covers the screen with the loading panel and builds the level behind it.
    void Play();
};

}  // namespace game
