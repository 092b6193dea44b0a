// A level of the real scene, headless with physics, played by the bot: one frame in the middle of
// the course with 10, 100 and 1,000 followers in the line (targets: 100 under 0.2 ms, 1,000 under
// 2 ms, on one core), and the wall time of a whole level from the menu's button to the reward.

#include <benchmark/benchmark.h>

#include <optional>

#include "content/bot.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kFramesMeasured = 600;  // ten seconds of the course, well before the exit

// The real scene with the bot, its profile and reports in a directory of its own.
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

    game::TempDir dir;
    std::optional<engine::Engine> engine;
    std::optional<content::HeadlessSession> session;
    content::Bot bot;
};

void BM_LevelFrame(benchmark::State& state) {
    Level level;
    auto midCourse = [] {
        const game::GameDirector* d = game::GameDirector::instance.get();
        return d && game::GameManager::instance->gameState() == game::GameState::Game &&
               d->playerManagerMe().walkedDistance > 20;
    };
    for (int i = 0; i < 60 * 60 && !midCourse(); ++i) level.Frame();
    if (!midCourse()) {
        state.SkipWithError("the bot did not reach the course");
        return;
    }
    game::SpawnedCharacters& line = *game::SpawnedCharacters::Instance();
    game::PlayerManager& runner = game::GameDirector::instance->playerManagerMe();
    while (static_cast<int>(line.spawnedCharacters.size()) < state.range(0)) line.AddNewCharacter(runner);
    level.Frame();  // the new followers wake and start
    for (auto _ : state) level.Frame();
    state.counters["followers"] = static_cast<double>(line.spawnedCharacters.size());
    state.counters["walked"] = runner.walkedDistance;
}
BENCHMARK(BM_LevelFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kFramesMeasured)
    ->Unit(benchmark::kMicrosecond);

void BM_WholeLevelByTheBot(benchmark::State& state) {
    Level level;
    long frames = 0;
    for (auto _ : state) {
        const auto results = level.session->Play(
            1, kDt, [&] { level.bot.Step(); }, {}, 60L * 300);
        if (results.empty() || !results[0].won) {
            state.SkipWithError("the bot did not win the level");
            return;
        }
        frames += results[0].frames;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLevelByTheBot)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
