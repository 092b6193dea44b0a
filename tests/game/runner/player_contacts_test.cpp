// Tests: game/runner/player_manager.cpp, game/runner/contact_relay.cpp, game/level/collectable.cpp, game/runner/follower_manager.cpp
// The runner's contacts with follower gates in the real scene: gates that add followers line them
// up behind the runner, gates that take them remove the tail, and a gate that takes followers
// when none is left loses the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/platform/haptics.h"
#include "engine/ui/text.h"
#include "game/core/game_parameters.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/level/collectable.h"
#include "game/level/level_manager.h"
#include "game/level/level_markers.h"
#include "game/runner/follower_manager.h"
#include "game/runner/spawned_characters.h"
#include "game/ui/panel_result.h"
#include "support/game_scene.h"

namespace game {
namespace {

using engine::HapticPattern;

class PlayerContactsTest : public testing::GameSceneTest {
  protected:
    // Level 1 set up behind the menu, the runner turned a quarter about up and 10 units along.
    void SetUp() override {
        director().Setup();
        runner().Setup({3, 0, 5}, engine::Euler(0, 90, 0), "You", true);
        runner().walkedDistance = 10;
        runner().transform().setPosition(runner().RunnerPosition());
        engine::Engine::current().service<engine::Haptics>().ClearPlayed();
    }
    static std::vector<engine::Ref<FollowerManager>>& line() {
        return SpawnedCharacters::Instance()->spawnedCharacters;
    }
    // A gate standing on the runner's ground, or hung `height` units above it.
    static engine::Collider& Gate(int value, float height = 0) {
        engine::GameObject& o = engine::GameObject::Create("Gate");
        o.transform().setPosition({0, height, 0});
        o.setTag(Tags::kCollectable);
        auto& gate = o.AddComponent<Collectable>();
        gate.collectableType = Collectable::CollectableType::Multiplier;
        gate.collectableValue = value;
        gate.model = engine::GameObject::Create("Model", &o.transform());
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        return box;
    }
    void Touch(int value) { runner().OnTriggerEnter(Gate(value)); }
    static int Count(HapticPattern pattern) {
        const auto& played = engine::Engine::current().service<engine::Haptics>().played();
        return static_cast<int>(std::count(played.begin(), played.end(), pattern));
    }
};

TEST_F(PlayerContactsTest, AGateOfThreeLinesUpThreeFollowersBehindTheRunner) {
    engine::Collider& gate = Gate(3);
    runner().OnTriggerEnter(gate);
    ASSERT_EQ(line().size(), 3u);
    const float spacing = GameParameters::Instance().followersDistance;
    const engine::Transform& lead = runner().transform();
    for (size_t i = 0; i < line().size(); ++i) {
        const FollowerManager& f = *line()[i];
        const float behind = spacing * static_cast<float>(i + 1);
        EXPECT_LT(glm::distance(f.transform().position(), lead.position() - lead.forward() * behind), 1e-4f)
            << i;
        EXPECT_GT(glm::dot(f.transform().rotation(), lead.rotation()), 1 - 1e-5f) << i;
        // Its place along the course is where the runner was when it stood there.
        EXPECT_NEAR(f.walkedDistance, 10 - behind, 1e-4f) << i;
        EXPECT_EQ(f.referenceTransform.get(), i == 0 ? &lead : &line()[i - 1]->transform()) << i;
        EXPECT_EQ(f.statePlayer, StatePlayer::Movement) << i;
        EXPECT_NE(f.transform().Find("VFX_FlashAppear"), nullptr) << i;
    }
    EXPECT_EQ(engine::Engine::current().service<engine::Haptics>().played(),
              std::vector<HapticPattern>{HapticPattern::RigidImpact});
    // Taken once: touching it again adds nobody.
    runner().OnTriggerEnter(gate);
    EXPECT_EQ(line().size(), 3u);
}

TEST_F(PlayerContactsTest, AGateOfMinusTwoWithOneFollowerTakesItAndNothingMore) {
    Touch(1);
    engine::Engine::current().service<engine::Haptics>().ClearPlayed();
    const engine::Vec3 at = line()[0]->transform().position();
    Touch(-2);
    EXPECT_TRUE(line().empty());
    // The gate's own haptic and one puff with its haptic for the one follower taken.
    EXPECT_EQ(Count(HapticPattern::Failure), 2);
    const engine::GameObject* puff = engine::GameObject::Find("VFX_Disappear");
    ASSERT_NE(puff, nullptr);
    EXPECT_LT(glm::distance(
                  puff->transform().position(),
                  at + engine::Engine::current().service<engine::Templates>().Pose("VFX_Disappear").position),
              1e-4f);
    EXPECT_FALSE(director().levelEnded());
}

struct GateCase {
    const char* name;
    int followers;
    int value;
    size_t left;
    bool lost;
    float height = 0;  // of the gate above the runner's ground
};

class GateRules : public PlayerContactsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateRules, FollowersLeftAndTheLevel) {
    const GateCase& c = GetParam();
    if (c.followers > 0) Touch(c.followers);
    director().AddCollectable(37);
    const int coinsBefore = PlayerDirector::instance->coins;
    runner().OnTriggerEnter(Gate(c.value, c.height));
    EXPECT_EQ(line().size(), c.left);
    EXPECT_EQ(director().levelEnded(), c.lost);
    if (!c.lost) return;
    // Lost: the coins as they are, the same level, reported as not won.
    EXPECT_EQ(state(), GameState::GameOver);
    EXPECT_EQ(PlayerDirector::instance->coins, coinsBefore + 37);
    EXPECT_EQ(PlayerDirector::instance->level, 1);
    const auto lines = AnalyticsLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "level_finished");
    EXPECT_EQ(lines.back()["fields"]["won"], false);
    EXPECT_EQ(lines.back()["fields"]["score"], 37);
    // The card says which gate did it and what would have saved the level: a higher hop over a
    // gate on the ground, a lower one under a gate hung high.
    EXPECT_EQ(MenuDirector::instance->panelLose->textReason->text(),
              "A \u2013" + std::to_string(-c.value) + " gate took a follower\nyou did not have:\n" +
                  (c.height > 0 ? "hop low under high red gates!" : "hold to hop over red gates!"));
    ASSERT_LT(runner().walkedDistance, director().currentLevel().exitDistance * PanelLose::kNearlyThere);
    EXPECT_EQ(MenuDirector::instance->panelLose->textTitle->text(), "OUT OF FOLLOWERS!") << "lost early on";
}

// Whatever ends the level while the finger holds a hop, game time is back to its normal rate at
// once: the result screens run at full speed.
TEST_F(PlayerContactsTest, TheLevelEndingWhileHoldingEndsTheSlowMotion) {
    const GameParameters& p = GameParameters::Instance();
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"lost at a gate with nobody to take", [this] { Touch(-1); }},
        {"won at the last burst", [this] { runner().GetMultiplier(2); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        director().Setup();
        GameManager::instance->setGameState(GameState::Game);
        runner().statePlayer = StatePlayer::Movement;
        runner().DoPress();
        // The hold counts from the next loop on.
        ASSERT_TRUE(RunUntil([&] { return engine::Engine::current().clock().timeScale < p.timeScale; },
                             nullptr, 120));
        end();
        ASSERT_TRUE(director().levelEnded());
        EXPECT_EQ(engine::Engine::current().clock().timeScale, p.timeScale);
        engine->RunFrames(5, kDt);
        EXPECT_EQ(engine::Engine::current().clock().timeScale, p.timeScale);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GateRules,
                         ::testing::Values(GateCase{"takes_one_of_three", 3, -1, 2, false},
                                           GateCase{"takes_more_than_the_line_holds", 2, -3, 0, false},
                                           GateCase{"zero_takes_nobody", 0, 0, 0, false},
                                           GateCase{"takes_from_an_empty_line_loses", 0, -1, 0, true},
                                           GateCase{"hung_high_takes_from_an_empty_line_loses", 0, -2, 0,
                                                    true, 8},
                                           GateCase{"adds_to_an_empty_line", 0, 2, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
