// Frame cost of the renderer at the game's 540 x 960 portrait size on the offscreen GL backend
// (Mesa llvmpipe here): an empty frame, 1,000 lit cubes drawn straight from a draw list, and the
// same cubes as scene objects through the engine's frame loop (gathering included), with and
// without blob shadows, and with a canvas of 50 widgets over them; plus the null backend, which
// is what a headless run pays.
// Run: build/bench/render_bench (set MESA_SHADER_CACHE_DISABLE=true for cold-shader figures).

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/workloads/cube_field.h"
#include "bench/workloads/widget_menu.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

void Frames(benchmark::State& state, engine::SceneRenderer& renderer, const engine::RenderFrame& frame) {
    renderer.Render(frame);  // the first frame compiles the shaders
    renderer.surface().Present();
    for (auto _ : state) {
        renderer.Render(frame);
        renderer.surface().Present();  // waits for the frame to finish
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

engine::CameraView PortraitCamera() {
    engine::CameraView camera;
    camera.position = {0, 38, -30};
    camera.rotation = engine::LookRotation(engine::Vec3(0, 0, 24) - camera.position);
    return camera;
}

void BM_EmptyFrame(benchmark::State& state) {
    auto surface = engine::CreateOffscreenSurface(kWidth, kHeight);
    engine::SceneRenderer renderer(*surface);
    engine::RenderFrame frame;
    frame.cameras = {PortraitCamera()};
    Frames(state, renderer, frame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LitCubes1000DrawList(benchmark::State& state) {
    auto surface = engine::CreateOffscreenSurface(kWidth, kHeight);
    engine::SceneRenderer renderer(*surface);
    const auto cube = engine::Mesh::Cube();
    const engine::Material lit(engine::BuiltinShader::Lit, {0.9f, 0.45f, 0.3f, 1});
    engine::RenderFrame frame;
    frame.cameras = {PortraitCamera()};
    for (int i = 0; i < 1000; ++i) {
        const engine::Vec3 p{(i % 20 - 9.5f) * 1.5f, 0.5f, (i / 20) * 1.5f};
        frame.items.push_back(
            {cube.get(), &lit, glm::rotate(glm::translate(engine::Mat4(1), p), i * 0.12f, engine::kUp)});
    }
    Frames(state, renderer, frame);
    state.counters["draws"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_LitCubes1000DrawList)->Unit(benchmark::kMillisecond)->UseRealTime();

// state.range(0): 1 = offscreen GL, 0 = null backend; state.range(1): blob shadows.
void BM_CubeFieldThroughTheEngine(benchmark::State& state) {
    engine::Engine engine;
    if (state.range(0))
        engine::Engine::current().service<engine::Renderer>().SetSurface(
            engine::CreateOffscreenSurface(kWidth, kHeight));
    workloads::BuildCubeField(1000, state.range(1) != 0);
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = engine::Engine::current().service<engine::Renderer>().stats().drawCalls;
}
BENCHMARK(BM_CubeFieldThroughTheEngine)
    ->ArgNames({"gl", "shadows"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same 1,000 cubes with a canvas of 50 widgets painted over them, offscreen.
void BM_CubeFieldWith50Widgets(benchmark::State& state) {
    engine::Engine engine;
    engine::Engine::current().service<engine::Renderer>().SetSurface(
        engine::CreateOffscreenSurface(kWidth, kHeight));
    workloads::BuildCubeField(1000, false);
    workloads::BuildWidgetMenu();
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CubeFieldWith50Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
