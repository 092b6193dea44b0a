#pragma once
// Holder of the game-wide phase. Every write of gameState is announced on the event bus,
// synchronously, even when the value does not change. The holder also owns the routines that must
// outlive the panels that start them (the start-up loader, the countdown).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/structs.h"
#include "game/core/update_order.h"
#include "game/util/singleton.h"

namespace game {

class GameManager : public StaticInstance<GameManager> {
  public:
    static constexpr int kUpdateOrder = UpdateOrder::kSharedState;

    // True when the start-up loader brought the game scene up; false when it started by itself.
    bool loadFromInit = false;

    GameState gameState() const { return gameState_; }
    // The holder's phase; Menu while there is no holder (nothing plays without one).
    static GameState CurrentGameState() { return instance ? instance->gameState_ : GameState::Menu; }
    void setGameState(GameState value);

    // Becomes `instance`; a later holder destroys its own object.
    void Awake() override;

  private:
    GameState gameState_ = GameState::Menu;
};

}  // namespace game
