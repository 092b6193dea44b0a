// A whole level of the real scene, headless, through the real profile store and analytics file.
// Until the touch path reaches the runner, the script presses the scene's buttons and the
// runner's hold directly.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/headless_session.h"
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
#include "game/ui/screen_button.h"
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
    // Presses every shown button and holds the runner's finger once it waits in the cannon.
    static void Script() {
        for (game::ScreenButton* b : engine::FindObjectsOfType<game::ScreenButton>()) b->Press();
        auto* director = game::GameDirector::instance.get();
        if (!director || director->players.empty() || !director->players[0]) return;
        game::PlayerManager& runner = *director->players[0];
        if (runner.statePlayer == game::StatePlayer::Waiting &&
            game::GameManager::instance->gameState() == game::GameState::EndPhase && !runner.holding)
            runner.DoPress();
    }

    game::TempDir dir;
};

TEST_F(LevelPlayTest, OneLevelIsWonAndStoredAndReported) {
    std::vector<content::LevelResult> results;
    {
        engine::Engine engine;
        content::HeadlessSession session(engine);
        results = session.Play(1, 1.0f / 60.0f, Script, {}, 60 * 300);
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
