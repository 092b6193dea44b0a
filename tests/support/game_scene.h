#pragma once
// The game scene "1-Game" as it ships, over a profile store and an analytics file in a fresh
// directory, on a fixed frame time and seed: the fixture of tests that play the real game.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/bot.h"
#include "content/headless_session.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "game/core/game_director.h"
#include "game/core/game_manager.h"
#include "game/runner/player_manager.h"
#include "support/temp_dir.h"

namespace game::testing {

class GameSceneTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    GameSceneTest() {
        engine.emplace();
        engine::Engine::current().service<engine::OpenStore>().Open(dir.path());
        engine::Engine::current().service<engine::Analytics>().Open(dir.path());
        engine::Random::Seed(7);
        session.emplace(*engine);
    }

    GameDirector& director() const { return *GameDirector::instance; }
    PlayerManager& runner() const { return director().playerManagerMe(); }
    static GameState state() { return GameManager::instance->gameState(); }

    // Frames, each after the bot's step when there is a bot, until `done` holds; false when it
    // still does not after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, content::Bot* bot = nullptr, int maxFrames = 60 * 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (bot) bot->Step();
            engine->RunFrame(kDt);
        }
        return done();
    }

    // The profile as the store holds it on disk, read through a store opened anew.
    std::string StoredProfile() const {
        engine::Engine::current().service<engine::OpenStore>().Close();
        return engine::Engine::current()
            .service<engine::OpenStore>()
            .Open(dir.path())
            .GetString("PLAYER", "");
    }
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::ifstream file(dir.path() / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempDir dir;
    std::optional<engine::Engine> engine;
    std::optional<content::HeadlessSession> session;
};

}  // namespace game::testing
