// A level of the real scene, headless with physics, played by the bot: one frame in the middle of
// the course with 10 to 5,000 followers in the line (targets: 100 under 0.2 ms, 1,000 under 2 ms,
// on one core, and a cost per follower at 5,000 within 1.3x of that at 1,000), and the wall time
// of a whole level from the menu's button to the reward.

#include <benchmark/benchmark.h>

#include "bench/workloads/bot_level.h"
#include "game/core/game_director.h"
#include "game/runner/player_manager.h"
#include "game/runner/spawned_characters.h"

namespace {

using workloads::BotLevel;

constexpr int kFramesMeasured = 600;  // ten seconds of the course, well before the exit

void BM_LevelFrame(benchmark::State& state) {
    BotLevel level;
    if (!level.MidCourse(static_cast<int>(state.range(0))))
        return state.SkipWithError("the bot did not reach the course");
    const game::SpawnedCharacters& line = *game::SpawnedCharacters::Instance();
    const game::PlayerManager& runner = game::GameDirector::instance->playerManagerMe();
    for (auto _ : state) level.Frame();
    state.counters["followers"] = static_cast<double>(line.spawnedCharacters.size());
    state.counters["walked"] = runner.walkedDistance;
}
BENCHMARK(BM_LevelFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(5000)
    ->Iterations(kFramesMeasured)
    ->Unit(benchmark::kMicrosecond);

void BM_WholeLevelByTheBot(benchmark::State& state) {
    BotLevel level;
    long frames = 0;
    for (auto _ : state) {
        const auto results = level.session->Play(
            1, BotLevel::kDt, [&] { level.bot.Step(); }, {}, 60L * 300);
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
