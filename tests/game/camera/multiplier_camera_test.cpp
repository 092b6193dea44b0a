// Tests: game/camera/multiplier_camera.cpp
#include "game/camera/multiplier_camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/events_manager.h"
#include "game/runner/spawned_characters.h"

namespace game {
namespace {

using engine::Vec3;

// A lens at the origin looking along +z (60 degrees high, 540 x 960) and a flying line 10 units
// ahead of it, rising to 10 units up at its tail.
class MultiplierCameraTest : public ::testing::Test {
  protected:
    MultiplierCameraTest() {
        lens.transform().setPosition({0, 0, 0});
        multiplier.cameraForGameState = view;
        multiplier.camera = lens;
    }
    FollowerManager& Follower(Vec3 at) {
        engine::GameObject& o = engine::GameObject::Create("follower", &registry.transform());
        o.transform().setPosition(at);
        auto& f = o.AddComponent<FollowerManager>();
        registry.spawnedCharacters.emplace_back(&f);
        return f;
    }

    engine::Engine engine;
    SpawnedCharacters& registry = engine::GameObject::Create("line").AddComponent<SpawnedCharacters>();
    CameraForGameState& view = engine::GameObject::Create("view").AddComponent<CameraForGameState>();
    CameraLens& lens = engine::GameObject::Create("lens").AddComponent<CameraLens>();
    MultiplierCamera& multiplier = engine::GameObject::Create("multiplier").AddComponent<MultiplierCamera>();
};

TEST_F(MultiplierCameraTest, BacksOffUntilTheTailIsBelowTheTopAndTheNextLevelClearsIt) {
    Follower({0, 0, 10});
    FollowerManager& middle = Follower({0, 2, 10});
    Follower({0, 6, 10});
    Follower({0, 10, 10});
    // The tail at 10 up is under 95 % of the screen's height once it is 19.25 units ahead (its
    // height over distance times cot 30 degrees at most 0.9): ten one-unit steps back.
    EventsManager::CastChangeGameState(GameState::EndMultiplier);
    EXPECT_EQ(view.target.get(), &middle.transform());
    EXPECT_EQ(lens.transform().position(), Vec3(0, 0, -10));
    EXPECT_EQ(view.temporalOffset(), Vec3(0, 0, -10));

    EventsManager::CastChangeGameState(GameState::EndPhase);  // other states leave it alone
    EXPECT_EQ(view.temporalOffset(), Vec3(0, 0, -10));
    EventsManager::CastChangeGameState(GameState::Game);
    EXPECT_EQ(view.temporalOffset(), Vec3(0, 0, 0));
}

TEST_F(MultiplierCameraTest, ATailAlreadyInFrameOrBehindTheLensNeedsNoBackingOff) {
    for (const Vec3 tail : {Vec3(0, 1, 10), Vec3(0, 50, -3)}) {
        registry.spawnedCharacters.clear();
        Follower({0, 0, 5});
        Follower(tail);
        view.AddTemporalOffset({1, 1, 1});
        EventsManager::CastChangeGameState(GameState::EndMultiplier);
        EXPECT_EQ(lens.transform().position(), Vec3(0, 0, 0)) << tail.y;
        EXPECT_EQ(view.temporalOffset(), Vec3(0, 0, 0)) << tail.y;
    }
}

}  // namespace
}  // namespace game
