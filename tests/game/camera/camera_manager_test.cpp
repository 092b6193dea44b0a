// Tests: game/camera/camera_manager.cpp, game/camera/main_camera.cpp
#include "game/camera/camera_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/camera/main_camera.h"
#include "game/core/events_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/player_director.h"
#include "game/level/level_manager.h"
#include "support/game_scene.h"

namespace game {
namespace {

using engine::Vec3;

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameParameters& p = GameParameters::Instance();
        p.cameraGeneralTransitionDuration = 0.5f;
        p.cameraTransitionToGameDuration = 0.5f;
        p.cameraSpeed = 5;
        p.cameraDelayBeforeZoomOut = 0.2f;
        p.cameraZoomOutDuration = 1.0f;
        p.cameraDelayAfterZoomOut = 0.2f;
        engine::GameObject& main = engine::GameObject::Create("main");
        main.AddComponent<CameraLens>();
        mainCamera = &main.AddComponent<MainCamera>();
        manager = &engine::GameObject::Create("cameras").AddComponent<CameraManager>();
        manager->mainCamera = mainCamera;
        manager->initialCamera = &Opening({1, 2, 3}, 40);
        manager->zoomOutCamera = &Opening({1, 12, -17}, 70);
    }
    void TearDown() override { GameParameters::Unload(); }

    CameraForGameState& View(GameState state, Vec3 position, bool active = true, uint32_t mask = ~0u) {
        engine::GameObject& o = engine::GameObject::Create("view");
        o.transform().setPosition(position);
        o.AddComponent<CameraLens>().cullingMask = mask;
        auto& view = o.AddComponent<CameraForGameState>();
        view.gameState = state;
        o.SetActive(active);
        manager->cameraForGameStates.emplace_back(&view);
        return view;
    }
    static CameraForTransition& Opening(Vec3 position, float fieldOfView) {
        engine::GameObject& o = engine::GameObject::Create("opening");
        o.transform().setPosition(position);
        o.AddComponent<CameraLens>().fieldOfView = fieldOfView;
        return o.AddComponent<CameraForTransition>();
    }
    Vec3 MainPosition() const { return mainCamera->transform().position(); }
    // Frames until `seconds` of game time after `start`.
    void RunUntil(double start, double seconds) {
        while (engine::Engine::current().clock().time - start < seconds - 0.01) engine.RunFrame(0.02f);
    }

    engine::Engine engine;
    MainCamera* mainCamera = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraTest, EachPhaseGetsItsViewpointAndTheRunnerWaitsForTheSameGameViewpoint) {
    auto& menu = View(GameState::Menu, {0, 10, 0});
    auto& inactiveGame = View(GameState::Game, {5, 0, 0}, false);
    auto& activeGame = View(GameState::Game, {9, 0, 0});
    auto& end = View(GameState::EndPhase, {0, 0, 50});
    engine.RunFrame(0.02f);  // the manager starts on the menu viewpoint, landing at once
    EXPECT_EQ(mainCamera->currentCamera.get(), &menu);
    EXPECT_EQ(MainPosition(), Vec3(0, 10, 0));

    EventsManager::CastChangeGameState(GameState::Game);
    EXPECT_FALSE(mainCamera->IsGameCamera());  // the opening first
    engine.RunFrames(100, 0.02f);
    // The first Game viewpoint is inactive: the active one is chosen, and it is the one the
    // runner's start waits for.
    EXPECT_EQ(mainCamera->currentCamera.get(), &activeGame);
    EXPECT_TRUE(mainCamera->IsGameCamera());

    EventsManager::CastChangeGameState(GameState::EndPhase);
    engine.RunFrames(40, 0.02f);
    EXPECT_EQ(mainCamera->currentCamera.get(), &end);
    EXPECT_FALSE(mainCamera->IsGameCamera());

    // With every Game viewpoint inactive the first is chosen, by both.
    activeGame.gameObject().SetActive(false);
    EXPECT_EQ(manager->CameraFor(GameState::Game), &inactiveGame);
    EventsManager::CastChangeGameState(GameState::Game);
    engine.RunFrames(100, 0.02f);
    EXPECT_EQ(mainCamera->currentCamera.get(), &inactiveGame);
    EXPECT_TRUE(mainCamera->IsGameCamera());

    // A state nobody serves leaves the camera where it is.
    EventsManager::CastChangeGameState(GameState::GameOver);
    engine.RunFrames(40, 0.02f);
    EXPECT_EQ(mainCamera->currentCamera.get(), &inactiveGame);
}

// Entering Game cuts to the close opening shot, holds it, zooms out to the far one, holds that,
// and only then blends to the game viewpoint; every level start plays it again.
TEST_F(CameraTest, EnteringGamePlaysTheOpeningBeforeTheGameViewpoint) {
    View(GameState::Menu, {0, 10, 0});
    auto& game = View(GameState::Game, {9, 0, 0});
    engine.RunFrame(0.02f);
    const CameraController* close = manager->initialCamera.get();
    const CameraController* far = manager->zoomOutCamera.get();
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(::testing::Message() << "level start " << level);
        EventsManager::CastChangeGameState(GameState::Game);
        const double start = engine::Engine::current().clock().time;
        EXPECT_EQ(mainCamera->currentCamera.get(), close);  // a cut, in the same frame
        EXPECT_EQ(MainPosition(), Vec3(1, 2, 3));
        EXPECT_FLOAT_EQ(mainCamera->mainCamera->fieldOfView, 40);

        RunUntil(start, 0.18);  // the pause before the zoom out
        EXPECT_EQ(mainCamera->currentCamera.get(), close);
        EXPECT_EQ(mainCamera->nextCamera.get(), nullptr);
        EXPECT_LT(glm::distance(MainPosition(), Vec3(1, 2, 3)), 1e-4f);

        RunUntil(start, 0.7);  // half way through the zoom out: on the way between the two shots
        EXPECT_EQ(mainCamera->nextCamera.get(), far);
        const Vec3 a(1, 2, 3), b(1, 12, -17), at = MainPosition();
        const float along = glm::dot(at - a, b - a) / glm::dot(b - a, b - a);
        EXPECT_LT(glm::distance(at, a + (b - a) * along), 1e-3f);
        EXPECT_GT(along, 0.3f);
        EXPECT_LT(along, 0.7f);

        RunUntil(start, 1.3);  // the pause after it
        EXPECT_EQ(mainCamera->currentCamera.get(), far);
        EXPECT_EQ(mainCamera->nextCamera.get(), nullptr);

        RunUntil(start, 1.5);  // the blend to the game viewpoint
        EXPECT_EQ(mainCamera->nextCamera.get(), &game);
        EXPECT_FALSE(mainCamera->IsGameCamera());

        RunUntil(start, 1.96);
        EXPECT_EQ(mainCamera->currentCamera.get(), &game);
        EXPECT_TRUE(mainCamera->IsGameCamera());

        EventsManager::CastChangeGameState(GameState::GameOver);
        engine.RunFrames(5, 0.02f);
    }
}

TEST_F(CameraTest, SwitchIsACutForTinyDurationsAndForADifferentMaskAndABlendOtherwise) {
    auto& start = View(GameState::Menu, {0, 0, 0});
    engine.RunFrame(0.02f);
    ASSERT_EQ(mainCamera->currentCamera.get(), &start);
    struct Case {
        float duration;
        uint32_t mask;
        bool cut;
    };
    const Case cases[] = {{0, ~0u, true}, {0.001f, ~0u, true}, {1, 0x5u, true}, {1, ~0u, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration << " mask " << c.mask);
        mainCamera->mainCamera->cullingMask = ~0u;
        x += 10;
        auto& target = View(GameState::Game, {x, 0, 0}, true, c.mask);
        target.myCamera->fieldOfView = 30;
        const Vec3 before = MainPosition();
        mainCamera->SwitchCamera(&target, c.duration);
        if (c.cut) {
            EXPECT_EQ(MainPosition(), target.transform().position());
            EXPECT_FLOAT_EQ(mainCamera->mainCamera->fieldOfView, 30);
            EXPECT_EQ(mainCamera->mainCamera->cullingMask, c.mask);
            EXPECT_EQ(mainCamera->currentCamera.get(), &target);
        } else {
            engine.RunFrames(25, 0.02f);  // half way through an ease that is symmetric
            EXPECT_NEAR(MainPosition().x, (before.x + x) / 2, 0.6f);
            EXPECT_NE(mainCamera->currentCamera.get(), &target);
            engine.RunFrames(30, 0.02f);
            EXPECT_EQ(mainCamera->currentCamera.get(), &target);
        }
        mainCamera->mainCamera->fieldOfView = 60;
        target.myCamera->fieldOfView = 60;
    }
}

class LevelOpeningTest : public testing::GameSceneTest {};

// A real level that is not the scene's first slot: the opening frames this level's camera focus
// from the cut on, and the runner starts hopping only once the main camera shows the game
// viewpoint, after the start animation.
TEST_F(LevelOpeningTest, FramesThisLevelFromTheCutAndHoldsTheRunBackUntilTheGameViewpoint) {
    PlayerDirector::instance->level = 2;
    director().Setup();
    ASSERT_TRUE(RunUntil([] { return state() == GameState::Game; }));
    const CameraManager& cameras = *CameraManager::Instance();
    const MainCamera& main = *MainCamera::Instance();
    const engine::Transform& focus = *director().currentLevel().initialCameraFocus;
    EXPECT_EQ(cameras.initialCamera->target.get(), &focus);
    EXPECT_EQ(cameras.zoomOutCamera->target.get(), &focus);
    EXPECT_EQ(main.currentCamera.get(), cameras.initialCamera.get());

    // The cut lands on the close shot of this level and holds it still until the zoom out.
    const GameParameters& p = GameParameters::Instance();
    const double start = engine::Engine::current().clock().time;
    const Vec3 cut = main.transform().position();
    float drift = 0;
    ASSERT_TRUE(RunUntil([&] {
        drift = std::max(drift, glm::distance(main.transform().position(), cut));
        return engine::Engine::current().clock().time - start >= p.cameraDelayBeforeZoomOut - kDt * 1.5;
    }));
    EXPECT_LT(drift, 1e-3f);
    EXPECT_LT(glm::distance(cut, cameras.initialCamera->transform().position()), 1e-3f);

    ASSERT_TRUE(RunUntil([&] {
        EXPECT_EQ(runner().statePlayer, StatePlayer::Waiting);
        return main.IsGameCamera();
    }));
    const double landed = engine::Engine::current().clock().time;
    EXPECT_NEAR(landed - start,
                p.cameraDelayBeforeZoomOut + p.cameraZoomOutDuration + p.cameraDelayAfterZoomOut +
                    p.cameraTransitionToGameDuration,
                2.5 * kDt);
    ASSERT_TRUE(RunUntil([&] { return runner().statePlayer == StatePlayer::Movement; }));
    EXPECT_NEAR(engine::Engine::current().clock().time - landed, 1.0, 1.5 * kDt);
}

}  // namespace
}  // namespace game
