#pragma once
// Levels played by a bot from nothing: a fresh profile store and analytics file, a seed, the game
// scene on a fixed frame time, as `./play --headless --autoplay=STYLE --levels N` plays them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/bot.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/player_manager.h"
#include "support/temp_dir.h"

namespace game::testing {

struct BotRun {
    std::vector<content::LevelResult> levels;
    std::string profile;  // as stored when the session ended
};

// `onLevel` runs as each level ends, with the scene still as that level left it.
inline BotRun PlayFromScratch(content::BotStyle style, int levels, uint64_t seed,
                              const std::function<void(const content::LevelResult&)>& onLevel = {}) {
    TempDir dir;
    engine::KeyValueStore::Open(dir.path());
    engine::Analytics::Open(dir.path());
    engine::Random::Seed(seed);
    BotRun run;
    {
        engine::Engine engine;
        content::HeadlessSession session(engine);
        content::Bot bot(style);
        run.levels = session.Play(
            levels, 1.0f / 60, [&] { bot.Step(); }, onLevel, 60L * 300 * levels);
    }
    run.profile = engine::KeyValueStore::Current().GetString("PLAYER", "");
    engine::KeyValueStore::CloseCurrent();
    PlayerManager::hooks = {};
    GameParameters::Unload();
    PrefabsManager::Unload();
    return run;
}

}  // namespace game::testing
