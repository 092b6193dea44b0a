#include "content/headless_session.h"

#include <fmt/format.h>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/player_director.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"

namespace content {

std::string LevelResult::Line() const {
    return fmt::format(
        "level={} slot={} coins={} followers={} multiplier={:.1f} reward={} result={} frames={}", level, slot,
        coins, followers, multiplier, reward, won ? "won" : "lost", frames);
}

HeadlessSession::HeadlessSession(engine::Engine& engine) : engine_(engine) {
    RegisterGameContent();
    engine::SceneManager::LoadScene(kGameScene);
}

std::vector<LevelResult> HeadlessSession::Play(int levels, float dt, const std::function<void()>& perFrame,
                                               const std::function<void(const LevelResult&)>& onLevel,
                                               long maxFrames) {
    std::vector<LevelResult> results;
    LevelResult current;
    bool running = false;
    int followersAtExit = 0;
    for (long frame = 0; frame < maxFrames && static_cast<int>(results.size()) < levels; ++frame) {
        if (perFrame) perFrame();
        engine_.RunFrame(dt);
        game::GameDirector* director = game::GameDirector::instance.get();
        if (!director) continue;
        if (!running && !director->levelEnded()) {
            running = true;
            current = {};
            current.level = game::PlayerDirector::instance->level;
            current.slot = director->idLevel();
            followersAtExit = 0;
        }
        if (!running) continue;
        ++current.frames;
        if (game::GameManager::instance->gameState() != game::GameState::EndPhase) {
            if (auto* registry = game::SpawnedCharacters::Instance())
                followersAtExit = static_cast<int>(registry->spawnedCharacters.size());
        }
        if (director->levelEnded()) {
            running = false;
            current.coins = director->amountCollectable;
            current.followers = followersAtExit;
            current.won = game::PlayerDirector::instance->level > current.level;
            current.multiplier = current.won ? director->playerManagerMe().endGameMultiplier : 1.0f;
            current.reward =
                current.won ? game::GameDirector::Reward(current.multiplier, current.coins) : current.coins;
            results.push_back(current);
            if (onLevel) onLevel(current);
        }
    }
    return results;
}

}  // namespace content
