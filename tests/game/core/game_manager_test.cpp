// Tests: game/core/game_manager.cpp
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

// Pins the single-holder rule of GameManager: the first one stays in `instance`, a later one
// destroys its own object, and the end of the Engine empties `instance`.
TEST(GameManagerTest, SecondHolderDestroysItsOwnObjectAndTheFirstStays) {
    engine::Engine engine;
    auto& first = engine::GameObject::Create("first").AddComponent<GameManager>();
    first.loadFromInit = true;
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("second");
    second->AddComponent<GameManager>();
    // Destroyed objects are freed during a frame, so one must run before the Ref reads as empty.
    engine.RunFrame(0.02f);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::instance.get(), &first);
    EXPECT_TRUE(GameManager::instance->loadFromInit);
    EXPECT_EQ(first.gameState(), GameState::Menu);
}

TEST(GameManagerTest, InstanceIsClearedWithItsObjectSoANewRunStartsFresh) {
    {
        engine::Engine engine;
        engine::GameObject::Create("holder").AddComponent<GameManager>();
        EXPECT_TRUE(GameManager::instance);
    }
    // If `instance` still pointed at the old holder, the one created below would count as a second
    // and give way.
    EXPECT_FALSE(GameManager::instance);
    engine::Engine engine;
    auto& next = engine::GameObject::Create("holder").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance.get(), &next);
}

}  // namespace
}  // namespace game
