#pragma once
// A level's worth of runner: the phase holder, slow motion and the player's runner with the
// catalogue's body, on tuning numbers that make the hop arithmetic easy to check (one loop is 10
// units and 1 second; hops of 3 to 9 units; a full hold is half a loop).

#include <gtest/gtest.h>

#include "content/characters.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/camera/camera_manager.h"
#include "game/camera/main_camera.h"
#include "game/core/game_layers.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/time_controller.h"
#include "game/input/touch_manager.h"
#include "game/runner/character.h"
#include "game/runner/player_manager.h"

namespace game::testing {

class RunnerFixture : public ::testing::Test {
  protected:
    RunnerFixture() {
        GameParameters& p = GameParameters::Instance();
        p.timeScale = 1;
        p.jumpDuration = 1;
        p.speedForward = 10;
        p.jumpHeight = 3;
        p.jumpHeightHolding = 9;
        p.highJumpDurationMultiplier = 2;
        p.maxJumpHoldTime = 0.5f;
        p.jumpCorrection = 0.2f;
        p.slowdownTimeScale = 0.5f;
        p.slowdownEaseTime = 0.25f;
        p.moveAutomaticallyForward = false;
        DefineGameLayers();
        content::RegisterCharacterTemplates();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level >= engine::LogLevel::Warning) problems.emplace_back(m);
        });
        holder = &engine::GameObject::Create("game").AddComponent<GameManager>();
        time = &engine::GameObject::Create("time").AddComponent<TimeController>();
        engine::GameObject::Create("touches").AddComponent<TouchManager>();
        BuildCameras();
        runner = &engine::GameObject::Create("runner").AddComponent<PlayerManager>();
    }
    ~RunnerFixture() override { engine::Log::SetSink({}); }

    // The runner starts once the main camera shows the camera manager's game viewpoint; here it
    // already does.
    void BuildCameras() {
        engine::GameObject& main = engine::GameObject::Create("main camera");
        main.AddComponent<CameraLens>();
        cameras = &engine::GameObject::Create("cameras").AddComponent<CameraManager>();
        cameras->mainCamera = main.AddComponent<MainCamera>();
        gameView = &View("game view", GameState::Game);
        cameras->mainCamera->currentCamera = gameView;
    }
    CameraForGameState& View(const char* name, GameState state) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.AddComponent<CameraLens>();
        auto& view = o.AddComponent<CameraForGameState>();
        view.gameState = state;
        cameras->cameraForGameStates.emplace_back(&view);
        return view;
    }

    // Sets the runner up as the player's at the origin and plays until it hops.
    void StartLevel(engine::Vec3 at = {0, 0, 0}, engine::Quat facing = engine::kIdentity) {
        runner->Setup(at, facing, "You", true);
        time->Setup();
        holder->setGameState(GameState::Game);
        for (int i = 0; i < 200 && runner->statePlayer != StatePlayer::Movement; ++i) engine.RunFrame(kDt);
        ASSERT_EQ(runner->statePlayer, StatePlayer::Movement);
    }
    // Frames until the runner has walked past `distance`.
    void RunTo(float distance) {
        for (int i = 0; i < 10000 && runner->walkedDistance < distance; ++i) engine.RunFrame(kDt);
    }

    static constexpr float kDt = 1.0f / 60;
    engine::Engine engine;
    std::vector<std::string> problems;
    GameManager* holder = nullptr;
    TimeController* time = nullptr;
    CameraManager* cameras = nullptr;
    CameraForGameState* gameView = nullptr;
    PlayerManager* runner = nullptr;
};

}  // namespace game::testing
