// The level as the player sees it: one frame in the middle of the course drawn offscreen at
// 540 x 960 with 10, 100 and 1,000 followers in the line (bodies, pieces, skyline, sky, effects),
// and the same frame headless with drawing off, which the look must leave as cheap as before.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "content/bot.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Level {
    Level() {
        engine::KeyValueStore::Open(dir.path());
        engine::Analytics::Open(dir.path());
        engine::Random::Seed(7);
        engine.emplace();
        session.emplace(*engine);
    }
    ~Level() {
        session.reset();
        engine.reset();
        game::PlayerManager::hooks = {};
        engine::KeyValueStore::CloseCurrent();
        game::GameParameters::Unload();
        game::PrefabsManager::Unload();
    }
    void Frame() {
        bot.Step();
        engine->RunFrame(kDt);
    }
    // Plays on to the middle of the course and fills the line to `followers`.
    bool MidCourse(int followers) {
        auto there = [] {
            const game::GameDirector* d = game::GameDirector::instance.get();
            return d && game::GameManager::instance->gameState() == game::GameState::Game &&
                   d->playerManagerMe().walkedDistance > 20;
        };
        for (int i = 0; i < 60 * 60 && !there(); ++i) Frame();
        if (!there()) return false;
        game::SpawnedCharacters& line = *game::SpawnedCharacters::Instance();
        while (static_cast<int>(line.spawnedCharacters.size()) < followers)
            line.AddNewCharacter(game::GameDirector::instance->playerManagerMe());
        Frame();
        return true;
    }

    game::TempDir dir;
    std::optional<engine::Engine> engine;
    std::optional<content::HeadlessSession> session;
    content::Bot bot;
};

void BM_LevelFrameDrawn(benchmark::State& state) {
    Level level;
    if (!level.MidCourse(static_cast<int>(state.range(0))))
        return state.SkipWithError("the bot did not reach the course");
    try {
        engine::Renderer::Current().SetSurface(engine::CreateOffscreenSurface(540, 960));
    } catch (const std::runtime_error& e) {
        return state.SkipWithError(e.what());
    }
    level.Frame();  // shaders compile on the first frame drawn
    for (auto _ : state) level.Frame();
    const engine::FrameStats& stats = engine::Renderer::Current().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
}
BENCHMARK(BM_LevelFrameDrawn)->Arg(10)->Arg(100)->Arg(1000)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_LevelFrameHeadless(benchmark::State& state) {
    Level level;
    if (!level.MidCourse(static_cast<int>(state.range(0))))
        return state.SkipWithError("the bot did not reach the course");
    for (auto _ : state) level.Frame();
}
BENCHMARK(BM_LevelFrameHeadless)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
