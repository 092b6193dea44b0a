// The level as the player sees it: one frame in the middle of the course drawn offscreen at
// 540 x 960 with 10, 100 and 1,000 followers in the line (bodies, pieces, skyline, sky, effects),
// and the same frame headless with drawing off, which the look must leave as cheap as before.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/workloads/bot_level.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"

namespace {

using workloads::BotLevel;

void BM_LevelFrameDrawn(benchmark::State& state) {
    BotLevel level;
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
    BotLevel level;
    if (!level.MidCourse(static_cast<int>(state.range(0))))
        return state.SkipWithError("the bot did not reach the course");
    for (auto _ : state) level.Frame();
}
BENCHMARK(BM_LevelFrameHeadless)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
