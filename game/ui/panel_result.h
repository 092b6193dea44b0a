#pragma once
// The two result panels. Both restart the same way: the loading curtain comes up, the next level
// (after a win) or the same one (after a loss) is built behind it, and the curtain lifts.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/task/task.h"
#include "game/ui/panel_transitions.h"

namespace game {

class ScreenButton;

class PanelResult : public PanelTransitions {
  public:
    engine::Ref<ScreenButton> buttonNext;

    PanelResult();
    void Awake() override;
    void ShowButtons();
    void TryAgain();
};

// The win screen: coins, the multiplier and the reward revealed half a second apart, then the
// button.
class PanelGameOver : public PanelResult {
  public:
    std::string textCoins;
    std::string textMultiplier;
    std::string textCoinsMultiplied;
    engine::Ref<engine::GameObject> coinsPanel;
    engine::Ref<engine::GameObject> multiplierRow;
    engine::Ref<engine::GameObject> coinsMultipliedPanel;

    void Setup(int position, int coins, int coinsMultiplied, float multiplier, float delay);

  private:
    static engine::Task<> Reveal(engine::Ref<PanelGameOver> self);
};

// The lose screen, shown after a delay, its button half a second later.
class PanelLose : public PanelResult {
  public:
    void Setup(float delay);
};

}  // namespace game
