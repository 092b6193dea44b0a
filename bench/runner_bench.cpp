// The runner's costs per frame: one whole frame of a level in play with the finger down and
// steering (runner, input, slow motion, body animation, trajectory preview), and the touch
// dispatcher with ten fingers moving. Both aim far under 1 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "content/characters.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "game/camera/camera_manager.h"
#include "game/camera/main_camera.h"
#include "game/core/game_layers.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/time_controller.h"
#include "game/input/touch_manager.h"
#include "game/runner/player_manager.h"
#include "game/runner/player_trajectory.h"

namespace {

using engine::Touch;
using engine::TouchPhase;

Touch At(int finger, TouchPhase phase, engine::Vec2 position) {
    Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = position;
    return t;
}

constexpr float kDt = 1.0f / 60;

// The runner starts hopping once the main camera shows the game viewpoint; here it already does.
void AddGameCamera() {
    engine::GameObject& main = engine::GameObject::Create("main camera");
    main.AddComponent<game::CameraLens>();
    auto& cameras = engine::GameObject::Create("cameras").AddComponent<game::CameraManager>();
    cameras.mainCamera = main.AddComponent<game::MainCamera>();
    engine::GameObject& view = engine::GameObject::Create("game view");
    view.AddComponent<game::CameraLens>();
    auto& game = view.AddComponent<game::CameraForGameState>();
    game.gameState = game::GameState::Game;
    cameras.cameraForGameStates.emplace_back(&game);
    cameras.mainCamera->currentCamera = &game;
}

void BM_RunnerFrameWithInput(benchmark::State& state) {
    engine::Engine engine;
    // The runner asks every frame for the on-screen joystick this scene leaves out, which is
    // only an info line; warnings still show.
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level >= engine::LogLevel::Warning)
            std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
    });
    game::DefineGameLayers();
    content::RegisterCharacterTemplates();
    auto& holder = engine::GameObject::Create("game").AddComponent<game::GameManager>();
    auto& time = engine::GameObject::Create("time").AddComponent<game::TimeController>();
    engine::GameObject::Create("touches").AddComponent<game::TouchManager>();
    AddGameCamera();
    auto& runner = engine::GameObject::Create("runner").AddComponent<game::PlayerManager>();
    engine.BeginConstruction();
    auto& preview =
        engine::GameObject::Create("preview", &runner.transform()).AddComponent<game::PlayerTrajectory>();
    preview.lineRenderer = preview.gameObject().AddComponent<engine::LineRenderer>();
    preview.playerManager = runner;
    preview.drawDistance = 20;
    preview.trajectoryPointsDistance = 0.5f;
    engine.EndConstruction();

    runner.Setup({0, 0, 0}, engine::kIdentity, "You", true);
    time.Setup();
    holder.setGameState(game::GameState::Game);
    // Bounded: a runner that never starts must fail the run, not hang it.
    for (int i = 0; i < 600 && runner.statePlayer != game::StatePlayer::Movement; ++i) engine.RunFrame(kDt);
    if (runner.statePlayer != game::StatePlayer::Movement)
        throw std::logic_error("runner_bench: the runner never started hopping");
    engine.RunFrame(kDt);
    game::TouchManager::Dispatch({At(0, TouchPhase::Began, {540, 900})});

    int frame = 0;
    for (auto _ : state) {
        // The finger sweeps sideways; every half second it lifts and goes down again, so holds,
        // releases and slow motion all take their turn.
        ++frame;
        const float x = 540 + 300 * static_cast<float>((frame % 30) - 15) / 15;
        if (frame % 30 == 0) {
            game::TouchManager::Dispatch({At(0, TouchPhase::Ended, {x, 900})});
            game::TouchManager::Dispatch({At(0, TouchPhase::Began, {x, 900})});
        } else {
            game::TouchManager::Dispatch({At(0, TouchPhase::Moved, {x, 900})});
        }
        engine.RunFrame(kDt);
    }
    benchmark::DoNotOptimize(runner.walkedDistance);
    engine::Log::SetSink({});
}
BENCHMARK(BM_RunnerFrameWithInput)->Unit(benchmark::kMicrosecond);

void BM_TouchDispatchTenFingers(benchmark::State& state) {
    engine::Engine engine;
    int events = 0;
    game::TouchEvent::Handler count = [&](Touch) { ++events; };
    game::TouchEvent::Handler began = [&](Touch t) {
        game::TouchEvents& record = *game::TouchManager::touchEvents().at(t.fingerId);
        record.OnMovedTouch.Subscribe(count);
        record.OnStationaryTouch.Subscribe(count);
        record.OnEndedTouch.Subscribe(count);
    };
    game::TouchManager::OnBeganTouch().Subscribe(began);
    std::vector<Touch> down, moved;
    for (int f = 0; f < 10; ++f) {
        down.push_back(At(f, TouchPhase::Began, {100.0f * f, 500}));
        moved.push_back(At(f, TouchPhase::Moved, {100.0f * f + 5, 505}));
    }
    game::TouchManager::Dispatch(down);
    for (auto _ : state) game::TouchManager::Dispatch(moved);
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_TouchDispatchTenFingers)->Unit(benchmark::kMicrosecond);

}  // namespace
