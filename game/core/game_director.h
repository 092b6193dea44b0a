#pragma once
// Runs the levels: sets one up (slot from the profile's level number, course, runners, in-game
// panels), counts the coins the player picks up, and ends it once, either won (GameOver: the
// coins times the multiplier reached, next level) or lost (LoseGame: the coins as they are, same
// level). Reports both ends to the analytics service under "Level" + slot.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/ui/texts.h"
#include "game/util/singleton.h"

namespace game {

class LevelManager;
class PlayerManager;

// Thrown by GameDirector::Setup, before anything changed, when the scene cannot host a level.
struct LevelSetupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GameDirector : public StaticInstance<GameDirector> {
  public:
    engine::Ref<engine::GameObject> gameScene;
    std::vector<engine::Ref<PlayerManager>> players;  // entry 0 is the player's runner
    std::vector<engine::Ref<LevelManager>> listLevels;
    int amountCollectable = 0;
    bool showingHandTutorial = false;
    std::vector<engine::Ref<engine::GameObject>> objectsToDestroy;

    // Becomes `instance`; a later director is ignored, not destroyed.
    void Awake() override;

    // Checks the scene first (runners, slots, spawn points, catalogue) and throws LevelSetupError
    // naming what is missing without touching anything; then builds the level.
    void Setup();
    void AddCollectable(int amount);
    void FinishPlayer(PlayerManager& player);
    // The same for a rival; nothing calls it, as rivals never move.
    void FinishIA(PlayerManager& player);
    void GoToEndPhase();
    // The level's two ends; whichever comes first ends it, later calls do nothing.
    void GameOver();
    // `whyKey` names the lose card's explanation in the string tables, `args` fill its
    // placeholders: the card says it in the player's language, and again after a change of it.
    void LoseGame(std::string_view whyKey = {}, const Texts::Args& args = {});
    void HideHandTutorial();

    PlayerManager& playerManagerMe() const;
    LevelManager& currentLevel() const;
    bool HasCurrentLevel() const;
    int idLevel() const { return idLevel_; }
    bool levelEnded() const { return levelEnded_; }
    // The level that ended was won (GameOver), not lost.
    bool levelWon() const { return levelWon_; }
    // The runners in the order they finished the current level.
    const std::vector<engine::Ref<PlayerManager>>& listPositionPlayer() const { return listPositionPlayer_; }
    // "Level" followed by the slot index, the label of both analytics reports.
    std::string LevelLabel() const;

    // ⌊multiplier × coins⌋ on the multiplier as authored (to 4 decimals), so 1.3 × 90 pays 117 and
    // 2.5 × 37 pays 92; a negative count pays nothing.
    static int32_t Reward(float multiplier, int coins);

  private:
    std::vector<std::string> SetupProblems() const;
    static void EndSlowMotion();

    std::vector<engine::Ref<PlayerManager>> listPositionPlayer_;
    int idLevel_ = -1;
    int endGameMultiplier_ = 0;  // reset by Setup; the reward takes the runner's own multiplier
    bool levelEnded_ = true;     // no level is running until Setup
    bool levelWon_ = false;
};

}  // namespace game
