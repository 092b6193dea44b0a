#pragma once
// The in-game top bar: the coin total, punched each time coins are added. During a run the coins
// the player picks up feed it as they come (the level's count is watched every frame), so the
// bar reads the profile's balance plus what this run has gathered so far. What the level pays
// beyond that is counted up by the result card when it shows the reward (CountTo).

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
    // Counts the amount shown to `balance` over `seconds` of game time, with a punch.
    void CountTo(float balance, float seconds);

    void Update() override;

  private:
    void ShowAmount();  // `coins`, rounded up
    void Punch();
    engine::Tween twCoins;
    engine::Tween count_;
    float coins = 0;
    int collectedShown_ = 0;  // the level's pick-ups already added
};

}  // namespace game
