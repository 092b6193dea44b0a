// Tests: game/level/slice_manager.cpp
#include "game/level/slice_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_layers.h"
#include "game/core/game_parameters.h"
#include "game/level/self_destruct_timer.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Cuts a floor object with a plane and inspects the two halves that appear as new objects: their
// place, body, collider, layer and timer, then their motion and removal. The source object stays,
// with its renderer off and its collider on. A plane that misses, or an object with no renderer,
// must produce no halves.
class SliceManagerTest : public ::testing::Test {
  protected:
    // The engine member is already built when this body runs, so the layers are defined in it. The
    // lookup of "BrokenFloor" below depends on them.
    SliceManagerTest() { DefineGameLayers(); }
    engine::Collider& Floor(bool withRenderer = true) {
        GameObject& floor = GameObject::Create("Floor");
        if (withRenderer)
            floor.AddComponent<engine::MeshRenderer>(
                engine::Mesh::Cube(), std::make_shared<engine::Material>(engine::BuiltinShader::Lit));
        return floor.AddComponent<engine::BoxCollider>();
    }
    engine::Engine engine;
};

TEST_F(SliceManagerTest, HalvesAreDebrisPushedApartAlongTheCut) {
    engine::Collider& floor = Floor();
    // The plane passes through the origin and faces +z, so the upper half is the one on the +z
    // side.
    SliceManager::SliceObjects(floor, {0, 0, 0}, {0, 0, 1});
    GameObject* upper = GameObject::Find("Floor upper");
    GameObject* lower = GameObject::Find("Floor lower");
    ASSERT_TRUE(upper && lower);

    const float separation = GameParameters::Instance().sliceSeparation;
    // Each half moves by the full separation, which leaves twice that distance between their
    // origins.
    EXPECT_EQ(upper->transform().position(), Vec3(0, 0, separation));  // before the forces act
    EXPECT_EQ(lower->transform().position(), Vec3(0, 0, -separation));
    for (GameObject* half : {upper, lower}) {
        const auto* body = half->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_EQ(body->constraints(), 98u);
        EXPECT_EQ(body->interpolation(), engine::RigidbodyInterpolation::Interpolate);
        const auto* collider = half->GetComponent<engine::MeshCollider>();
        ASSERT_TRUE(collider);
        EXPECT_FALSE(collider->vertices().empty());
        EXPECT_EQ(half->layer(),
                  engine::Engine::current().service<engine::LayerNames>().NameToLayer("BrokenFloor"));
        EXPECT_TRUE(half->GetComponent<SelfDestructTimer>());
    }
    EXPECT_FALSE(floor.gameObject().GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(floor.enabled());

    // Refs take over from the raw pointers here, because the halves are destroyed during the
    // frames below and a raw pointer could not tell.
    const engine::Ref<GameObject> piece = upper, other = lower;
    engine.RunFrames(3, 0.02f);
    // The explosion above the cut throws the halves further apart; x stays frozen.
    EXPECT_GT(piece->transform().position().z, separation);
    EXPECT_LT(other->transform().position().z, -separation);
    EXPECT_NEAR(piece->transform().position().x, 0, 1e-4f);
    // The division is cut to a whole number, so one frame is added to cover the rest: a lifetime
    // of 2.55 s would give 25 + 1 = 26 frames, or 2.6 s.
    const int frames = static_cast<int>(GameParameters::Instance().sliceLifetime / 0.1f) + 1;
    engine.RunFrames(frames, 0.1f);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(other);
}

TEST_F(SliceManagerTest, AMissOrAnObjectWithoutRendererIsLeftAlone) {
    engine::Collider& floor = Floor();
    // The plane lies at z = 3, clear of the cube at the origin, so nothing is cut and the renderer
    // must stay on.
    SliceManager::SliceObjects(floor, {0, 0, 3}, {0, 0, 1});
    EXPECT_TRUE(floor.gameObject().GetComponent<engine::MeshRenderer>()->enabled());
    engine::Collider& bare = Floor(false);
    SliceManager::SliceObjects(bare, {0, 0, 0}, {0, 0, 1});
    // Both floors share the name "Floor", so these two lookups cover the missed cut and the bare
    // object together.
    EXPECT_FALSE(GameObject::Find("Floor upper"));
    EXPECT_FALSE(GameObject::Find("Floor lower"));
}

}  // namespace
}  // namespace game
