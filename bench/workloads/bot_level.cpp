/*
 * Sets up a repeatable game level and plays it with the bot. The constructor starts the engine,
 * opens its storage, seeds the random numbers and only then starts the session, so the session's
 * draws begin from the same seed. Frame is the single way time moves on, and MidCourse repeats it
 * until the runner is well under way.
 */
#include "bench/workloads/bot_level.h"

#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"

namespace workloads {

BotLevel::BotLevel() {
    engine.emplace();
    engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
    engine::Engine::current().service<engine::Analytics>().Open(dir.path());
    engine::Random::Seed(7);
    session.emplace(*engine);
}

// The session's objects go with the engine, before the store it closes.
BotLevel::~BotLevel() {
    session.reset();
    engine.reset();
}

void BotLevel::Frame() {
    bot.Step();
    engine->RunFrame(kDt);
}

bool BotLevel::MidCourse(int followers) {
    auto there = [] {
        const game::GameDirector* d = game::GameDirector::instance.get();
        return d && game::GameManager::instance->gameState() == game::GameState::Game &&
               d->playerManagerMe().walkedDistance > 20;
    };
    // At most 3,600 frames of 1/60 s, one minute of play.
    for (int i = 0; i < 60 * 60 && !there(); ++i) Frame();
    if (!there()) return false;
    game::SpawnedCharacters& line = *game::SpawnedCharacters::Instance();
    // A line that is already long enough keeps its length.
    while (static_cast<int>(line.spawnedCharacters.size()) < followers)
        line.AddNewCharacter(game::GameDirector::instance->playerManagerMe());
    Frame();
    return true;
}

}  // namespace workloads
