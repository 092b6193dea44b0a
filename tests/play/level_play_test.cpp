// A whole level of the real scene, headless, through the real profile store and analytics file.
// The script taps the interface's buttons through touches; until the touch path reaches the
// runner, it presses the runner's hold directly.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/headless_session.h"
#include "content/ui/button_taps.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/core/game_parameters.h"
#include "game/core/player_director.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/player_manager.h"
#include "support/temp_dir.h"

namespace {

class LevelPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::KeyValueStore::Open(dir.path());
        engine::Analytics::Open(dir.path());
    }
    void TearDown() override {
        engine::KeyValueStore::CloseCurrent();
        game::GameParameters::Unload();
        game::PrefabsManager::Unload();
    }
    // Taps whatever button is shown and holds the runner's finger once it waits in the cannon.
    void Script() {
        taps.Step();
        auto* director = game::GameDirector::instance.get();
        if (!director || director->players.empty() || !director->players[0]) return;
        game::PlayerManager& runner = *director->players[0];
        if (runner.statePlayer == game::StatePlayer::Waiting &&
            game::GameManager::instance->gameState() == game::GameState::EndPhase && !runner.holding)
            runner.DoPress();
    }

    game::TempDir dir;
    content::ui::ButtonTapper taps;
};

TEST_F(LevelPlayTest, OneLevelIsWonAndStoredAndReported) {
    std::vector<content::LevelResult> results;
    {
        engine::Engine engine;
        content::HeadlessSession session(engine);
        results = session.Play(
            1, 1.0f / 60.0f, [this] { Script(); }, {}, 60 * 300);
    }
    ASSERT_EQ(results.size(), 1u);
    const content::LevelResult& r = results[0];
    EXPECT_TRUE(r.won) << r.Line();
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.slot, 0);
    EXPECT_GT(r.coins, 0);
    const std::string stored = engine::KeyValueStore::Current().GetString("PLAYER", "");
    EXPECT_EQ(stored, "{\"nickname\":\"You\",\"coins\":" + std::to_string(r.reward) + ",\"level\":2}");
    std::ifstream file(dir.path() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_started");
    EXPECT_EQ(lines[0]["label"], "Level0");
    EXPECT_EQ(lines[1]["event"], "level_finished");
    EXPECT_EQ(lines[1]["fields"]["won"], true);
    EXPECT_EQ(lines[1]["fields"]["score"], r.reward);
}

}  // namespace
