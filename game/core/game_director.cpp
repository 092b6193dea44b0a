#include "game/core/game_director.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/events_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/core/time_controller.h"
#include "game/level/level_manager.h"
#include "game/runner/character.h"
#include "game/runner/player_input.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/ui/panel_game.h"
#include "game/ui/panel_result.h"
#include "game/ui/panel_top_game.h"
#include "game/util/haptics_helper.h"
#include "game/util/math_util.h"

namespace game {

namespace {

// A level's end is the store's save point: the profile, then the write-ahead log folded into the
// file, so that on a small disk the log does not keep growing until quit.
void SaveLevelEnd(const PlayerDirector& profile) {
    profile.SavePlayer();
    engine::Engine::current().service<engine::OpenStore>().store().Save();
}

}  // namespace

void GameDirector::Awake() {
    BecomeInstance(Second::StaysInert);
}

PlayerManager& GameDirector::playerManagerMe() const {
    if (players.empty() || !players[0]) throw std::out_of_range("GameDirector: no player's runner");
    return *players[0];
}

// False before the first Setup, when idLevel_ is still -1, and also when the slot's level object
// is gone.
bool GameDirector::HasCurrentLevel() const {
    return idLevel_ >= 0 && idLevel_ < static_cast<int>(listLevels.size()) && listLevels[idLevel_];
}

LevelManager& GameDirector::currentLevel() const {
    if (!HasCurrentLevel()) throw std::out_of_range(fmt::format("GameDirector: no level slot {}", idLevel_));
    return *listLevels[idLevel_];
}

// Uses the zero-based slot, not the profile's level number: a player on level 1 is reported as
// Level0.
std::string GameDirector::LevelLabel() const {
    return fmt::format("Level{}", idLevel_);
}

int32_t GameDirector::Reward(float multiplier, int coins) {
    // Written as a negated comparison so that a NaN multiplier also pays nothing.
    if (coins <= 0 || !(multiplier > 0)) return 0;
    // The multiplier as authored: 1.3 is stored as 1.29999995, whose product with 90 would floor
    // to 116 although the player is shown x1.3 and 90 coins.
    const int64_t tenThousandths = std::llround(static_cast<double>(multiplier) * 10000.0);
    // The product needs 64 bits: 25000 * 100000 is 2.5 billion, past INT32_MAX, although the
    // reward is only 250000. Integer division drops the fraction, so 25000 * 37 = 925000 gives 92.
    const int64_t reward = tenThousandths * coins / 10000;
    return static_cast<int32_t>(std::min<int64_t>(reward, INT32_MAX));
}

std::vector<std::string> GameDirector::SetupProblems() const {
    std::vector<std::string> problems;
    if (players.empty()) problems.emplace_back("GameDirector: `players` is empty");
    for (size_t i = 0; i < players.size(); ++i)
        if (!players[i]) problems.push_back(fmt::format("GameDirector: runner {} is missing", i));
    if (listLevels.empty()) problems.emplace_back("GameDirector: `listLevels` is empty");
    for (size_t i = 0; i < listLevels.size(); ++i)
        if (!listLevels[i]) problems.push_back(fmt::format("GameDirector: level slot {} is missing", i));
    if (!PlayerDirector::instance) problems.emplace_back("GameDirector: no player profile");
    if (!MenuDirector::instance) problems.emplace_back("GameDirector: no menu director with the panels");
    // The checks below dereference the profile and every slot, so they run only once the ones
    // above have found nothing. Level problems are therefore not listed until the missing objects
    // are there.
    if (!problems.empty()) return problems;
    const int level = PlayerDirector::instance->level;
    if (level < 1) problems.push_back(fmt::format("GameDirector: the profile's level {} is below 1", level));
    // Any slot may be drawn once the player is past them all, so every slot must be playable.
    for (const auto& slot : listLevels)
        for (auto& p : slot->Problems(static_cast<int>(players.size()), level))
            problems.push_back(std::move(p));
    return problems;
}

void GameDirector::Setup() {
    if (const auto problems = SetupProblems(); !problems.empty()) {
        std::string message = problems.front();
        for (size_t i = 1; i < problems.size(); ++i) message += "; " + problems[i];
        throw LevelSetupError(message);
    }
    SpawnedCharacters::Instance()->DeleteAllCharacters();
    endGameMultiplier_ = 0;
    TimeController::Instance()->Setup();
    const int i = PlayerDirector::instance->level - 1;
    const int slots = static_cast<int>(listLevels.size());
    idLevel_ = i < slots ? i : engine::Random::Range(0, slots);
    engine::Engine::current().service<engine::Analytics>().LevelStarted(LevelLabel());
    amountCollectable = 0;
    // The runners' start routines need their objects active, so the level's root comes up first.
    if (gameScene) gameScene->SetActive(true);
    for (int k = 0; k < slots; ++k) listLevels[k]->gameObject().SetActive(k == idLevel_);
    for (Character* body : engine::FindObjectsOfType<Character>()) engine::Destroy(body->gameObject());
    for (const auto& o : objectsToDestroy)
        if (o) engine::Destroy(*o);
    objectsToDestroy.clear();

    LevelManager& level = currentLevel();
    level.Setup(PlayerDirector::instance->level);
    PlayerManager::SetCrown(level.exitDistance, level.exitHeight);
    const auto& spawns = level.listSpawns;
    players[0]->Setup(spawns[0]->position(), spawns[0]->rotation(), PlayerDirector::instance->nickname, true);
    for (size_t k = 1; k < players.size(); ++k)
        players[k]->Setup(spawns[k]->position(), spawns[k]->rotation(),
                          GameParameters::Instance().GetRandomName(), false);
    showingHandTutorial = true;
    levelEnded_ = false;
    levelWon_ = false;
    MenuDirector& menu = *MenuDirector::instance;
    menu.panelGame->Setup();
    menu.panelTopGame->Setup();
    listPositionPlayer_.clear();
    EventsManager::CastStartGame();
}

void GameDirector::AddCollectable(int amount) {
    // Coins worth the most a piece allows, on a long enough course, must not wrap.
    amountCollectable = MathUtil::AddSaturated(amountCollectable, amount);
}

void GameDirector::FinishPlayer(PlayerManager& player) {
    listPositionPlayer_.emplace_back(&player);
}

void GameDirector::FinishIA(PlayerManager& player) {
    FinishPlayer(player);
}

// Changes the state only. levelEnded_ is untouched, so the level still waits for GameOver or
// LoseGame.
void GameDirector::GoToEndPhase() {
    GameManager::instance->setGameState(GameState::EndPhase);
}

// The runner, which ends slow motion itself while it runs, stops running when the level ends: a
// finger still held would keep game time slow through the result screens.
void GameDirector::EndSlowMotion() {
    if (TimeController* time = TimeController::Instance()) time->EndSlowDownNow();
}

void GameDirector::GameOver() {
    if (levelEnded_) return;
    levelEnded_ = true;
    levelWon_ = true;
    EndSlowMotion();
    PlayerManager& me = playerManagerMe();
    HapticsHelper::Win();
    if (me.playerInput) me.playerInput->StopInput();
    const int coins = amountCollectable;
    const float multiplier = me.endGameMultiplier;
    const int32_t score = Reward(multiplier, coins);
    // The reward and the next level are the player's from this moment: store them before
    // anything else can fail.
    PlayerDirector& profile = *PlayerDirector::instance;
    profile.AddCoins(score);
    profile.AdvanceLevel();
    SaveLevelEnd(profile);
    engine::Engine::current().service<engine::Analytics>().LevelFinished(true, static_cast<float>(score),
                                                                         LevelLabel());
    listPositionPlayer_.emplace_back(&me);
    GameManager::instance->setGameState(GameState::GameOver);
    me.StopPlayer();
    MenuDirector::instance->panelGameOver->Setup(static_cast<int>(listPositionPlayer_.size()), coins, score,
                                                 multiplier, 0);
    for (size_t k = 1; k < players.size(); ++k)
        if (players[k]) players[k]->StopPlayer();
}

void GameDirector::LoseGame(std::string_view whyKey, const Texts::Args& args) {
    if (levelEnded_) return;
    levelEnded_ = true;
    EndSlowMotion();
    PlayerDirector& profile = *PlayerDirector::instance;
    profile.AddCoins(amountCollectable);
    SaveLevelEnd(profile);
    engine::Engine::current().service<engine::Analytics>().LevelFinished(
        false, static_cast<float>(amountCollectable), LevelLabel());
    GameManager::instance->setGameState(GameState::GameOver);
    const float exit = HasCurrentLevel() ? currentLevel().exitDistance : 0;
    const float progress = exit > 0 ? std::clamp(playerManagerMe().walkedDistance / exit, 0.0f, 1.0f) : 1;
    MenuDirector::instance->panelLose->Setup(1, whyKey, args, progress);
}

// The flag is cleared even when there is no menu director to hide the hand on screen.
void GameDirector::HideHandTutorial() {
    showingHandTutorial = false;
    if (MenuDirector::instance) MenuDirector::instance->panelGame->HideHandTutorial();
}

}  // namespace game
