// Tests: game/level/collectable.cpp
// A pick-up settling onto the floor: a ray from 1 unit above it, 3 units down, against the floor
// layers only, one frame after each activation.

#include "game/level/collectable.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/layer_manager.h"

namespace game {
namespace {

constexpr int kFloorLayer = 3;
constexpr int kOtherLayer = 4;

class CollectableTest : public ::testing::Test {
  protected:
    CollectableTest() {
        engine::GameObject::Create("layers").AddComponent<LayerManager>().floorMask = 1u << kFloorLayer;
        Box({0, -0.5f, 0}, kFloorLayer);   // a floor whose top is at 0, for x < 10
        Box({20, -0.5f, 0}, kOtherLayer);  // the same at x = 20, on a layer that is not floor
    }
    static void Box(engine::Vec3 at, int layer) {
        engine::GameObject& o = engine::GameObject::Create("box");
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.AddComponent<engine::BoxCollider>().setSize({20, 1, 20});
    }
    // Made inactive, so that snapToFloor is set before it first wakes.
    static Collectable& Coin(engine::Vec3 at) {
        engine::GameObject& o = engine::GameObject::Create("coin");
        o.SetActive(false);
        o.transform().setPosition(at);
        Collectable& c = o.AddComponent<Collectable>();
        c.snapToFloor = true;
        return c;
    }
    void Frame() { engine.RunFrame(1.0f / 60); }

    engine::Engine engine;
};

TEST_F(CollectableTest, SnapsOntoAFloorWithinReachOfItsRayOnly) {
    struct Case {
        float x, y, settled;
    };
    const Case cases[] = {
        {0, 0.5f, 0},      // a coin just above the floor drops onto it
        {2, 1.9f, 0},      // the ray, from 2.9, still reaches it
        {4, 2.5f, 2.5f},   // from 3.5 it stops half a unit short
        {6, -0.5f, 0},     // sunk into it by less than a unit: lifted onto it
        {20, 0.5f, 0.5f},  // over a collider that is not floor
    };
    std::vector<Collectable*> coins;
    for (const Case& c : cases) coins.push_back(&Coin({c.x, c.y, 0}));
    for (Collectable* coin : coins) coin->gameObject().SetActive(true);
    Frame();
    Frame();
    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_NEAR(coins[i]->transform().position().y, cases[i].settled, 1e-4f) << "from " << cases[i].y;
}

TEST_F(CollectableTest, WaitsForActivationThenOneFrameAndSnapsAgainOnEachActivation) {
    Collectable& coin = Coin({0, 0.5f, 0});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(coin.transform().position().y, 0.5f);  // inactive: no snap

    coin.gameObject().SetActive(true);
    EXPECT_EQ(coin.transform().position().y, 0.5f);
    Frame();
    EXPECT_NEAR(coin.transform().position().y, 0, 1e-4f);

    // Lifted and woken again: it settles again, a frame later.
    coin.gameObject().SetActive(false);
    coin.transform().setPosition({0, 1.5f, 0});
    coin.gameObject().SetActive(true);
    EXPECT_EQ(coin.transform().position().y, 1.5f);
    Frame();
    EXPECT_NEAR(coin.transform().position().y, 0, 1e-4f);

    // Without snapToFloor it stays where it is put.
    coin.snapToFloor = false;
    coin.gameObject().SetActive(false);
    coin.transform().setPosition({0, 0.5f, 0});
    coin.gameObject().SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(coin.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace game
