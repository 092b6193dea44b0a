// The level as the player sees it: one frame in the middle of the course drawn offscreen at
// 540 x 960 with 10, 100 and 1,000 followers in the line (bodies, pieces, skyline, sky, effects),
// and the same frame headless with drawing off, which the look must leave as cheap as before.
// A drawn frame ends in glFinish (the offscreen surface's present), so its real time is the wall
// time of the whole frame, the driver's rasterising threads included; its CPU time is the frame
// thread's alone, and the process's CPU time is every thread's: what the frame's pixels cost,
// which a busy machine sways far less than the wall time. Counters: the three as medians, the
// draws, instances and triangles per frame, and the fragments shaded per frame where the driver
// counts them (GL_ARB_pipeline_statistics_query; -1 where it does not).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "bench/workloads/bot_level.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"

namespace {

using workloads::BotLevel;

// CPU time in milliseconds: of this thread (the frame thread) or of the whole process.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Drawn from the level's start, as the game draws it behind the curtain: what the driver builds
// for each program and state is built before the course is measured, as it is before a player
// sees it. The slowest frame is reported too.
void BM_LevelFrameDrawn(benchmark::State& state) {
    BotLevel level;
    try {
        engine::Engine::current().service<engine::Renderer>().SetSurface(
            engine::CreateOffscreenSurface(540, 960));
    } catch (const std::runtime_error& e) {
        return state.SkipWithError(e.what());
    }
    if (!level.MidCourse(static_cast<int>(state.range(0))))
        return state.SkipWithError("the bot did not reach the course");
    const bool countFragments = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    GLuint query = 0;
    if (countFragments) glGenQueries(1, &query);
    std::vector<double> cpuMs, wallMs, processMs;
    GLuint64 fragments = 0;
    for (auto _ : state) {
        const auto wallStarted = std::chrono::steady_clock::now();
        const double started = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double processStarted = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        if (countFragments) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
        level.Frame();
        cpuMs.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - started);
        processMs.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStarted);
        wallMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStarted)
                .count());
        if (countFragments) {
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
            GLuint64 shaded = 0;
            glGetQueryObjectui64v(query, GL_QUERY_RESULT, &shaded);
            fragments += shaded;
        }
    }
    if (countFragments) glDeleteQueries(1, &query);
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const engine::FrameStats& stats = engine::Engine::current().service<engine::Renderer>().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["fragments"] = countFragments ? static_cast<double>(fragments) / cpuMs.size() : -1;
    state.counters["cpu_median_ms"] = median(cpuMs);
    state.counters["wall_median_ms"] = median(wallMs);
    state.counters["process_cpu_median_ms"] = median(processMs);
    state.counters["slowest_cpu_ms"] = *std::max_element(cpuMs.begin(), cpuMs.end());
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
