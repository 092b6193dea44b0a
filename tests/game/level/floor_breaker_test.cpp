// Tests: game/level/floor_breaker.cpp, content/dressing/glass_floor.cpp
#include "game/level/floor_breaker.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/dressing/dressing_layers.h"
#include "content/level_content.h"
#include "content/level_templates.h"
#include "engine/core/asset_error.h"
#include "engine/core/templates.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_manager.h"
#include "engine/render/mesh_renderer.h"
#include "tests/game/runner/runner_fixture.h"

namespace game {
namespace {

// A course piece with a glass tile where the runner lands at the end of loop 1 (z = 20: one loop
// is 10 units here), its floor split around the tile.
const char* kPiece = R"({"length": 40, "objects": [
    {"type": "floor", "position": [0, -0.5, 8.5], "size": [9, 1, 17]},
    {"type": "glass", "position": [0, -0.5, 20], "size": [9, 1, 6]},
    {"type": "floor", "position": [0, -0.5, 31.5], "size": [9, 1, 17]}]})";

struct LandingCase {
    const char* name;
    float heldSeconds;  // in loop 0: 0.5 is a full hold, so the hop of loop 1 peaks at 9
    bool breaks;
};

class FloorBreakerTest : public testing::RunnerFixture, public ::testing::WithParamInterface<LandingCase> {
  protected:
    FloorBreakerTest() {
        content::dressing::ConfigureDressingLayers();
        content::RegisterPieceTemplate(content::ParsePiece(nlohmann::json::parse(kPiece), "GlassPiece",
                                                           "GlassPiece.json", content::PieceKind::Middle));
        engine::Instantiate("GlassPiece");
        tile = engine::GameObject::Find("Glass1_9");
        auto& breaker = engine::GameObject::Create("breaker").AddComponent<FloorBreaker>();
        breaker.runner = runner;
        breaker.floorMask = engine::Engine::current().service<engine::LayerNames>().GetMask({"Floor"});
    }
    static bool FloorBelow(float z) {
        auto& physics = engine::Engine::current().service<engine::PhysicsManager>();
        physics.SyncTransforms();
        return physics.Raycast({0, 1, z}, {0, -1, 0}, 2,
                               engine::Engine::current().service<engine::LayerNames>().GetMask({"Floor"}));
    }
    engine::GameObject* tile = nullptr;
};

TEST_P(FloorBreakerTest, OnlyAFullHeightLandingBreaksThePane) {
    const LandingCase& c = GetParam();
    ASSERT_TRUE(tile);
    StartLevel();
    runner->loopHoldingTime[0] = c.heldSeconds;
    RunTo(19);
    EXPECT_FALSE(engine::GameObject::Find("Glass1_9 upper"));  // nothing before the landing
    RunTo(20.5f);
    engine.RunFrame(kDt);  // the halves' components wake

    engine::GameObject* upper = engine::GameObject::Find("Glass1_9 upper");
    engine::GameObject* lower = engine::GameObject::Find("Glass1_9 lower");
    EXPECT_EQ(upper != nullptr && lower != nullptr, c.breaks);
    EXPECT_EQ(tile->GetComponent<BreakableFloor>()->broken(), c.breaks);
    EXPECT_EQ(tile->GetComponent<engine::MeshRenderer>()->enabled(), !c.breaks);
    EXPECT_TRUE(FloorBelow(20));  // the runner's floor stays, broken or not
    if (!c.breaks) return;

    const int brokenLayer =
        engine::Engine::current().service<engine::LayerNames>().NameToLayer("BrokenFloor");
    for (engine::GameObject* half : {upper, lower}) {
        EXPECT_EQ(half->layer(), brokenLayer);
        EXPECT_TRUE(half->GetComponent<engine::MeshRenderer>()->enabled());
    }
    // The cut is across the path at the landing point: one half ahead, one behind.
    EXPECT_GT(upper->GetComponent<engine::MeshRenderer>()->bounds().min().z, 19.9f);
    EXPECT_LT(lower->GetComponent<engine::MeshRenderer>()->bounds().max().z, 20.1f);
    const engine::Ref<engine::GameObject> a = upper, b = lower;
    const float lifetime = GameParameters::Instance().sliceLifetime;
    for (float t = 0; t < lifetime - 0.2f; t += kDt) engine.RunFrame(kDt);
    ASSERT_TRUE(a && b);
    EXPECT_LT(a->transform().position().y, -1.0f);  // fallen through the course, not resting on it
    EXPECT_LT(b->transform().position().y, -1.0f);
    for (int i = 0; i < 30; ++i) engine.RunFrame(kDt);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

INSTANTIATE_TEST_SUITE_P(Table, FloorBreakerTest,
                         ::testing::Values(LandingCase{"plain_hop", 0, false},
                                           LandingCase{"half_raised_hop", 0.25f, false},
                                           LandingCase{"full_height_hop", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A floor drawn over a pane would hide it; floors that only touch it are the way to lay one.
TEST(GlassPiece, AGlassThatOverlapsAFloorIsRefused) {
    const auto piece = nlohmann::json::parse(R"({"length": 40, "objects": [
        {"type": "floor", "position": [0, -0.5, 20], "size": [9, 1, 40]},
        {"type": "glass", "position": [0, -0.5, 20], "size": [9, 1, 6]}]})");
    try {
        content::ParsePiece(piece, "Bad", "levels/Bad.json", content::PieceKind::Middle);
        FAIL() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "levels/Bad.json: objects[1]: the glass overlaps the floor objects[0]"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_NO_THROW(content::ParsePiece(nlohmann::json::parse(kPiece), "Good", "levels/Good.json",
                                        content::PieceKind::Middle));
}

TEST(FloorBreakerRule, FullHeightIsTheTopStepOfAHeldHop) {
    engine::Engine engine;
    GameParameters& p = GameParameters::Instance();
    p.jumpHeightHolding = 9;
    EXPECT_TRUE(FloorBreaker::IsFullHeight(9));
    EXPECT_TRUE(FloorBreaker::IsFullHeight(7.6f));
    EXPECT_FALSE(FloorBreaker::IsFullHeight(6));  // a release rounded one step lower
    EXPECT_FALSE(FloorBreaker::IsFullHeight(3));
    GameParameters::Unload();
}

}  // namespace
}  // namespace game
