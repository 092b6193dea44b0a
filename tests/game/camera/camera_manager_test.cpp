#include "game/camera/camera_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/camera/main_camera.h"
#include "game/core/events_manager.h"
#include "game/core/game_parameters.h"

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
        engine::GameObject& main = engine::GameObject::Create("main");
        main.AddComponent<CameraLens>();
        mainCamera = &main.AddComponent<MainCamera>();
        manager = &engine::GameObject::Create("cameras").AddComponent<CameraManager>();
        manager->mainCamera = mainCamera;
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
    Vec3 MainPosition() const { return mainCamera->transform().position(); }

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
    EXPECT_FALSE(mainCamera->IsGameCamera());  // still blending
    engine.RunFrames(40, 0.02f);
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
    engine.RunFrames(40, 0.02f);
    EXPECT_EQ(mainCamera->currentCamera.get(), &inactiveGame);
    EXPECT_TRUE(mainCamera->IsGameCamera());

    // A state nobody serves leaves the camera where it is.
    EventsManager::CastChangeGameState(GameState::GameOver);
    engine.RunFrames(40, 0.02f);
    EXPECT_EQ(mainCamera->currentCamera.get(), &inactiveGame);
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
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " mask " << c.mask);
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

}  // namespace
}  // namespace game
