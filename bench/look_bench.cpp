// The level as the player sees it: one frame in the middle of the course drawn offscreen at
// 540 x 960 with 10, 100 and 1,000 followers in the line (bodies, pieces, skyline, sky, effects),
// and the same frame headless with drawing off, which the look must leave as cheap as before.
// The figure is the frame thread's CPU time (the driver's rasterising threads come on top).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <stdexcept>

#include "bench/workloads/bot_level.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"

namespace {

using workloads::BotLevel;

// CPU time of this thread (the frame thread), in milliseconds.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Drawn from the level's start, as the game draws it behind the curtain: what the driver builds
// for each program and state is built before the course is measured, as it is before a player
// sees it. The slowest frame is reported too.
void BM_LevelFrameDrawn(benchmark::State& state) {
    BotLevel level;
    try {
        engine::Renderer::Current().SetSurface(engine::CreateOffscreenSurface(540, 960));
    } catch (const std::runtime_error& e) {
        return state.SkipWithError(e.what());
    }
    if (!level.MidCourse(static_cast<int>(state.range(0))))
        return state.SkipWithError("the bot did not reach the course");
    double slowest = 0;
    for (auto _ : state) {
        const double started = ThreadMs();
        level.Frame();
        slowest = std::max(slowest, ThreadMs() - started);
    }
    const engine::FrameStats& stats = engine::Renderer::Current().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["slowest_cpu_ms"] = slowest;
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
