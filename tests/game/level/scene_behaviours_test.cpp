// Tests: game/level/scene_behaviours.cpp
#include "game/level/scene_behaviours.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/runner/player_manager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Puts small scene components on bare objects, changes what they react to, runs a frame or so and
// reads the resulting transform. The cases cover holding a world rotation, squaring a rectangle,
// following a position or just a height, and surviving a scene load. Each test gets its own engine
// from the fixture, and with it a fresh set of objects.
class SceneBehavioursTest : public ::testing::Test {
  protected:
    engine::Engine engine;
};

TEST_F(SceneBehavioursTest, KeepRotationHoldsTheWorldRotationUnderATurningParent) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.AddComponent<KeepRotation>();
    parent.transform().setEulerAngles({0, 90, 0});
    engine.RunFrame(0.02f);
    // A quaternion and its negative are the same rotation, but the dot product is taken without
    // abs, so the sign must match as well.
    EXPECT_NEAR(glm::dot(child.transform().rotation(), engine::kIdentity), 1, 1e-6f);
    // Under a parent turned by 90 degrees, the child needs a local turn of -90, read back as 270,
    // to stay unturned in the world.
    EXPECT_NEAR(child.transform().localEulerAngles().y, 270, 1e-3f);
}

TEST_F(SceneBehavioursTest, KeepSquareMakesAJoinedAnchorRectangleAsTallAsItIsWide) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas();
    engine::ui::RectTransform& rect = engine::ui::CreateRect("Badge", canvas.rectTransform());
    // With joined anchors the size delta is the size itself, so 200 by 80 must become 200 by 200:
    // the width leads and the height follows.
    rect.setSizeDelta({200, 80});
    rect.gameObject().AddComponent<KeepSquare>().rectTransform = rect;
    engine.RunFrame(0.02f);
    EXPECT_EQ(rect.sizeDelta(), engine::Vec2(200, 200));
    EXPECT_EQ(rect.rect().height, 200);
}

TEST_F(SceneBehavioursTest, FollowGameObjectCopiesThePositionWhileTheTargetLives) {
    GameObject& target = GameObject::Create("Target");
    GameObject& follower = GameObject::Create("Follower");
    // The follower gets a turn of its own, which must still be 30 degrees after the copy: position
    // is taken over, rotation is not.
    follower.transform().setEulerAngles({0, 30, 0});
    follower.AddComponent<FollowGameObject>().target = target;
    target.transform().setPosition({1, 2, 3});
    engine.RunFrame(0.05f);
    EXPECT_EQ(follower.transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(follower.transform().eulerAngles().y, 30, 1e-3f);
    // With its target destroyed the follower must stay at the last copied place, neither failing
    // nor jumping to the origin.
    engine::Destroy(target);
    engine.RunFrame(0.05f);
    engine.RunFrame(0.05f);
    EXPECT_EQ(follower.transform().position(), Vec3(1, 2, 3));
}

TEST_F(SceneBehavioursTest, FollowPlayerYRidesAtTheRunnersHeightOutsideTheMenu) {
    auto& holder = GameObject::Create("Game").AddComponent<GameManager>();
    auto& director = GameObject::Create("Director").AddComponent<GameDirector>();
    GameObject& root = GameObject::Create("RunnerRoot");
    auto& runner = GameObject::Create("Runner", &root.transform()).AddComponent<PlayerManager>();
    runner.transform().setLocalPosition({0, 5, 0});  // the root's height counts, not the body's
    director.players = {runner};
    // The three coordinates differ from the shadow's, so the final (1, 2, 3) shows that y alone
    // was taken, while x = 1 and z = 3 are the shadow's own.
    root.transform().setPosition({0, 2, 40});
    GameObject& shadow = GameObject::Create("Shadow");
    shadow.transform().setPosition({1, 0, 3});
    shadow.AddComponent<FollowPlayerY>();

    engine.RunFrame(0.02f);  // the menu: left alone
    EXPECT_EQ(shadow.transform().position(), Vec3(1, 0, 3));
    holder.setGameState(GameState::Game);
    engine.RunFrame(0.02f);
    EXPECT_EQ(shadow.transform().position(), Vec3(1, 2, 3));
}

TEST_F(SceneBehavioursTest, DontDestroyOnLoadKeepsTheObjectThroughASceneChange) {
    engine::SceneManager::Register("behaviours-a", [](engine::Scene&) {
        GameObject::Create("Kept").AddComponent<DontDestroyOnLoad>();
        GameObject::Create("Dropped");
    });
    engine::SceneManager::Register("behaviours-b", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("behaviours-a");
    // Held as refs, which turn false when their object is destroyed, so both can be tested after
    // the next scene has loaded.
    const engine::Ref<GameObject> kept = GameObject::Find("Kept");
    const engine::Ref<GameObject> dropped = GameObject::Find("Dropped");
    engine::SceneManager::LoadScene("behaviours-b");
    engine.RunFrame(0.02f);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace game
