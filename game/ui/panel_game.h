#pragma once
// The in-game overlay: level numbers, the 3-2-1-"Go!" countdown that starts the run, and the
// tutorial hand shown at the first press and at the cannon.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/task/task.h"
#include "game/ui/panel_transitions.h"

namespace game {

class PanelGame : public PanelTransitions {
  public:
    std::string levelText;
    std::string levelNextText;
    std::string text321;
    engine::Ref<engine::Transform> text321Transform;  // scaled in and punched by the countdown
    engine::Ref<engine::GameObject> finger;           // the tutorial hand
    engine::Ref<engine::GameObject> arrowTwoWays;
    float progress = 0;

    // Fills the overlay and starts the countdown on the game manager, so hiding this panel
    // does not stop it.
    void Setup();
    void ShowHandTutorial();
    void HideHandTutorial();

  private:
    static engine::Task<> Countdown(engine::Ref<PanelGame> self);
};

}  // namespace game
