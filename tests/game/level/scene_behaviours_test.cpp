#include "game/level/scene_behaviours.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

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
    EXPECT_NEAR(glm::dot(child.transform().rotation(), engine::kIdentity), 1, 1e-6f);
    EXPECT_NEAR(child.transform().localEulerAngles().y, 270, 1e-3f);
}

TEST_F(SceneBehavioursTest, FollowGameObjectCopiesThePositionWhileTheTargetLives) {
    GameObject& target = GameObject::Create("Target");
    GameObject& follower = GameObject::Create("Follower");
    follower.transform().setEulerAngles({0, 30, 0});
    follower.AddComponent<FollowGameObject>().target = target;
    target.transform().setPosition({1, 2, 3});
    engine.RunFrame(0.05f);
    EXPECT_EQ(follower.transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(follower.transform().eulerAngles().y, 30, 1e-3f);
    engine::Destroy(target);
    engine.RunFrame(0.05f);
    engine.RunFrame(0.05f);
    EXPECT_EQ(follower.transform().position(), Vec3(1, 2, 3));
}

TEST_F(SceneBehavioursTest, DontDestroyOnLoadKeepsTheObjectThroughASceneChange) {
    engine::SceneManager::Register("behaviours-a", [](engine::Scene&) {
        GameObject::Create("Kept").AddComponent<DontDestroyOnLoad>();
        GameObject::Create("Dropped");
    });
    engine::SceneManager::Register("behaviours-b", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("behaviours-a");
    const engine::Ref<GameObject> kept = GameObject::Find("Kept");
    const engine::Ref<GameObject> dropped = GameObject::Find("Dropped");
    engine::SceneManager::LoadScene("behaviours-b");
    engine.RunFrame(0.02f);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace game
