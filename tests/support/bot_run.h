#pragma once
// Levels played by a bot from nothing: a fresh profile store and analytics file, a seed, the game
// scene on a fixed frame time, as `./play --headless --autoplay=STYLE --levels N` plays them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/bot.h"
#include "content/game_content.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "support/temp_dir.h"

namespace game::testing {

struct BotRun {
    std::vector<content::LevelResult> levels;
    std::string profile;  // as stored when the session ended
};

// `onLevel` runs as each level ends, with the scene still as that level left it.
inline BotRun PlayFromScratch(content::BotStyle style, int levels, uint64_t seed,
                              const std::function<void(const content::LevelResult&)>& onLevel = {},
                              content::PartOrder order = content::PartOrder::AsWritten) {
    TempDir dir;
    BotRun run;
    engine::Engine engine;
    engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
    engine::Engine::current().service<engine::Analytics>().Open(dir.path());
    engine::Random::Seed(seed);
    content::HeadlessSession session(engine, content::kGameScene, order);
    content::Bot bot(style);
    run.levels = session.Play(
        levels, 1.0f / 60, [&] { bot.Step(); }, onLevel, 60L * 300 * levels);
    run.profile = engine::Engine::current().service<engine::OpenStore>().store().GetString("PLAYER", "");
    return run;
}

}  // namespace game::testing
