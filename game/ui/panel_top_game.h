#pragma once
// The in-game top bar: the coin total, punched each time coins are added. During a run the coins
// the player picks up feed it as they come (the level's count is watched every frame), so the
// bar reads the profile's balance plus what this run has gathered so far; once the level has
// paid out it settles on the profile's new balance.

#include "engine/tween/tween.h"
#include "game/ui/panel_transitions.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelTopGame : public PanelTransitions {
  public:
    engine::Ref<engine::ui::Text> textCoins;
    engine::Ref<engine::ui::Image> imgCoins;  // the coin icon; not animated

    // Shows the profile's coin total and starts counting this run's pick-ups from zero.
    void Setup();
    // Adds to the amount shown, rounded up, with a punch of the text.
    void AddCoins(float coins);

    void Update() override;

  private:
    engine::Tween twCoins;
    float coins = 0;
    int collectedShown_ = 0;  // the level's pick-ups already added
};

}  // namespace game
