// Tests: engine/core/engine.cpp, game/runner/player_manager.cpp, game/level/collectable.cpp, game/level/end_game_multiplier.cpp, content/level_templates.cpp
// Long frames on a course of thin things: coins on the hop's path, a gate, the exit, the cannon's
// stop marker, a target and the end wall, each a tenth of a unit deep, far less than the runner
// covers in a third of a second. Played through touches at 60 Hz and at a few frames a second,
// the level must come out the same: every coin, the follower, the cannon, the target, the end.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "content/headless_session.h"
#include "content/level_content.h"
#include "content/level_templates.h"
#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/touch_input.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"
#include "game/level/collectable.h"
#include "game/level/level_markers.h"
#include "game/runner/player_manager.h"
#include "support/game_scene.h"
#include "support/temp_dir.h"

namespace {

using game::GameParameters;
using game::PlayerManager;
using nlohmann::json;

const json kStart = json::parse(R"({"length": 10, "objects": [
    {"type": "floor", "position": [0, -0.5, 5], "size": [9, 1, 10]}]})");
const json kMiddle = json::parse(R"({"length": 24, "objects": [
    {"type": "floor", "position": [0, -0.5, 12], "size": [9, 1, 24]},
    {"type": "gate", "position": [0, 3, 12], "size": [8.5, 6, 0.1], "value": 1}]})");
const json kEnd = json::parse(R"({"length": 60, "objects": [
    {"type": "floor", "position": [0, -0.5, 30], "size": [9, 1, 60]},
    {"type": "wall", "position": [-4.75, 1.5, 30], "size": [0.5, 3, 60]},
    {"type": "wall", "position": [4.75, 1.5, 30], "size": [0.5, 3, 60]},
    {"type": "exit", "position": [0, 0, 4], "size": [8.5, 12, 0.1]},
    {"type": "stop", "position": [0, 0, 12], "size": [8.5, 12, 0.1]},
    {"type": "cannon", "position": [0, 0, 13]},
    {"type": "target", "position": [0, 2.5, 30], "size": [4, 5, 0.1], "value": 3, "color": [1, 0, 0]},
    {"type": "endWall", "position": [0, 6, 50], "size": [9, 12, 0.1]}]})");

// Along the course from the spawn, in loops 1 to 5 at every phase of the hop.
constexpr float kCoinsAt[] = {5.0f, 7.3f, 9.9f, 12.6f, 15.1f, 17.8f, 20.4f, 23.0f};
constexpr int kCoins = static_cast<int>(std::size(kCoinsAt));

// A coin 0.1 across exactly where a plain hop carries the body `d` units along.
void PlaceCoinOnThePath(const PlayerManager& runner, float d) {
    const GameParameters& p = GameParameters::Instance();
    const float curve = p.jumpCurve.Evaluate(d / p.JumpLength());
    const float height = runner.EvaluateJumpHeight(d) + (1 - curve) * p.jumpCorrection;
    engine::GameObject& o = engine::GameObject::Create("ThinCoin");
    o.transform().setPosition(runner.RunnerPosition() + runner.transform().forward() * d +
                              engine::Vec3(0, height, 0));
    o.setTag(game::Tags::kCollectable);
    o.setLayer(content::Layers::Collectable());
    auto& coin = o.AddComponent<game::Collectable>();
    coin.collectableType = game::Collectable::CollectableType::Coin;
    coin.collectableValue = 1;
    coin.model = engine::GameObject::Create("Model", &o.transform());
    auto& sphere = o.AddComponent<engine::SphereCollider>();
    sphere.setRadius(0.05f);
    sphere.setIsTrigger(true);
}

// Menus by their buttons; plain hops; a press that fires the cannon, held so that the flight
// goes straight down the middle.
class Player {
  public:
    void Step() {
        taps_.Step();
        game::GameDirector* director = game::GameDirector::instance.get();
        if (!director || director->levelEnded()) return;
        const PlayerManager& runner = director->playerManagerMe();
        if (!placed_ && runner.HasBody()) {
            for (float d : kCoinsAt) PlaceCoinOnThePath(runner, d);
            placed_ = true;
        }
        if (!down_ && game::GameManager::instance->gameState() == game::GameState::EndPhase &&
            runner.statePlayer == game::StatePlayer::Waiting) {
            engine::Touch t;
            t.fingerId = 1;
            t.position = {270, 300};
            engine::Engine::current().service<engine::TouchInput>().Inject(t);
            down_ = true;
        }
    }

  private:
    content::ui::ButtonTapper taps_;
    bool placed_ = false;
    bool down_ = false;
};

std::optional<content::LevelResult> PlayThinCourse(float dt) {
    game::TempDir dir;
    std::vector<content::LevelResult> results;
    {
        engine::Engine engine;
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::Engine::current().service<engine::Analytics>().Open(dir.path());
        engine::Random::Seed(7);
        content::HeadlessSession session(engine);
        using content::PieceKind;
        content::RegisterPieceTemplate(
            content::ParsePiece(kStart, "ThinStart", "ThinStart", PieceKind::Start));
        content::RegisterPieceTemplate(
            content::ParsePiece(kMiddle, "ThinMiddle", "ThinMiddle", PieceKind::Middle));
        content::RegisterPieceTemplate(content::ParsePiece(kEnd, "ThinEnd", "ThinEnd", PieceKind::End));
        game::PrefabsManager& catalogue = game::PrefabsManager::Instance();
        catalogue.levelStartPieces = {"ThinStart"};
        catalogue.levelPieces = {"ThinMiddle"};
        catalogue.levelEndPieces = {"ThinEnd"};
        GameParameters::Instance().numberOfPiecesForLevel = 1;
        Player player;
        results = session.Play(
            1, dt, [&] { player.Step(); }, {}, static_cast<long>(120 / dt));
    }
    if (results.empty()) return std::nullopt;
    return results[0];
}

TEST(LongFramesTest, ThinThingsOnTheWayCountAtEveryFrameTime) {
    for (const float dt : {1.0f / 60, 0.25f, 1.0f / 3}) {
        SCOPED_TRACE(dt);
        const std::optional<content::LevelResult> r = PlayThinCourse(dt);
        ASSERT_TRUE(r) << "the level never ended";
        EXPECT_TRUE(r->won) << r->Line();
        EXPECT_EQ(r->coins, kCoins) << r->Line();
        EXPECT_EQ(r->followers, 1) << r->Line();  // the gate
        // The target took the follower's body; the end wall burst the last one.
        EXPECT_FLOAT_EQ(r->multiplier, 3) << r->Line();
        EXPECT_EQ(r->reward, 3 * kCoins) << r->Line();
    }
}

// Without the engine's steps, one long step of the flight goes 4.7 units: the runner must still
// see a wall that close ahead, and end the course there rather than fly on through it.
class FlightTest : public game::testing::GameSceneTest {};

TEST_F(FlightTest, TheEndWallIsSeenAsFarAheadAsTheStepGoes) {
    director().Setup();
    game::GameManager::instance->setGameState(game::GameState::EndPhase);
    PlayerManager& me = runner();
    me.statePlayer = game::StatePlayer::EndGame;
    engine::GameObject& wall = engine::GameObject::Create("EndWall");
    wall.setLayer(content::Layers::Walls());
    wall.transform().SetPositionAndRotation(me.transform().position() + me.transform().forward() * 3.0f,
                                            me.transform().rotation());
    wall.AddComponent<engine::BoxCollider>().setSize({9, 12, 0.1f});
    engine->clock().maximumStepTime = INFINITY;
    engine->RunFrame(0);  // the wall joins the physics world
    engine->RunFrame(1.0f / 3);
    EXPECT_TRUE(me.finishing);
    EXPECT_TRUE(RunUntil([&] { return director().levelEnded(); }));
}

}  // namespace
