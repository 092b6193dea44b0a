// Tests: game/runner/player_manager_end_phase.cpp
// The end of the flight in a real level: each multiplier target bursts a body and hands the next
// one forward, the target after the last follower wins the level once, and the end wall bursts
// the bodies left one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/game_parameters.h"
#include "game/core/player_director.h"
#include "game/runner/character.h"
#include "game/runner/spawned_characters.h"
#include "support/game_scene.h"

namespace game {
namespace {

class EndOfCourseTest : public testing::GameSceneTest {
  protected:
    // Level 1 set up, 10 coins picked up, the runner and `followers` followers in flight; the
    // debug log captured.
    void Fly(int followers) {
        director().Setup();
        director().AddCollectable(10);
        runner().statePlayer = StatePlayer::EndGame;
        for (int i = 0; i < followers; ++i)
            SpawnedCharacters::Instance()->AddNewCharacter(runner()).statePlayer = StatePlayer::EndGame;
        coinsBefore = PlayerDirector::instance->coins;
        engine::Log::SetVerbose(true);
        // The lines of the end of the course only, not those of the sound or the director.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            const bool ours = m == "Characters goes boom" || m == "Characters removed from list" ||
                              m == "Game over" || m.starts_with("No more hoops!");
            if (level == engine::LogLevel::Debug && ours) log.emplace_back(m);
        });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Log::SetVerbose(false);
    }
    static std::vector<engine::Ref<FollowerManager>>& line() {
        return SpawnedCharacters::Instance()->spawnedCharacters;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    std::vector<std::string> log;
    int coinsBefore = 0;
};

// Two followers and targets of 2, 5 and 3 in a row.
TEST_F(EndOfCourseTest, EachTargetBurstsABodyUntilTheOneAfterTheLastFollowerWinsTheLevel) {
    Fly(2);
    Character* const runnerBody = runner().model.get();
    Character* const second = line()[0]->model.get();
    Character* const third = line()[1]->model.get();
    const engine::Vec3 secondAt = second->transform().position();

    runner().GetMultiplier(2);
    EXPECT_EQ(runner().endGameMultiplier, 2);
    ASSERT_EQ(line().size(), 1u);
    EXPECT_EQ(runner().model.get(), second);  // the first follower's body takes the runner's place
    EXPECT_EQ(second->transform().parent(), &runner().transform());
    EXPECT_LT(glm::distance(second->transform().position(), secondAt), 1e-4f);  // where it flew
    EXPECT_EQ(line()[0]->model.get(), third);                                   // and the one behind moves up
    EXPECT_EQ(log, (std::vector<std::string>{"Characters goes boom", "Characters removed from list"}));
    const engine::Ref<Character> burst(runnerBody);
    engine->RunFrame(kDt);
    EXPECT_FALSE(burst);
    EXPECT_NE(engine::GameObject::Find("VFX_ConfettiExplosion"), nullptr);

    runner().GetMultiplier(5);
    EXPECT_EQ(runner().endGameMultiplier, 5);
    EXPECT_TRUE(line().empty());
    EXPECT_EQ(runner().model.get(), third);
    EXPECT_FALSE(director().levelEnded());

    log.clear();
    runner().GetMultiplier(3);  // no follower left: the last body goes and the level is won
    EXPECT_EQ(runner().endGameMultiplier, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"Characters goes boom", "Game over"}));
    EXPECT_TRUE(director().levelEnded());
    EXPECT_FALSE(runner().model);
    EXPECT_EQ(PlayerDirector::instance->coins, coinsBefore + 50);
    EXPECT_EQ(PlayerDirector::instance->level, 2);

    // A target reached after the level ended changes nothing.
    runner().GetMultiplier(9);
    EXPECT_EQ(runner().endGameMultiplier, 5);
    EXPECT_EQ(PlayerDirector::instance->coins, coinsBefore + 50);
    EXPECT_EQ(PlayerDirector::instance->level, 2);
    const auto lines = AnalyticsLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l["event"] == "level_finished"; }),
              1);
}

// The end wall with three followers: the count is said, then a body bursts every
// delayBetweenExplosionsEndgame until the fourth takes the runner's and wins at the multiplier
// reached.
TEST_F(EndOfCourseTest, TheEndWallBurstsTheBodiesLeftOneByOneAndWinsOnce) {
    Fly(3);
    runner().endGameMultiplier = 2;
    const double start = engine::Engine::current().clock().time;
    runner().NoMoreHoops();
    runner().NoMoreHoops();  // the wall seen again while the bodies burst
    EXPECT_EQ(Count("No more hoops! 3 characters left"), 1);
    EXPECT_EQ(line().size(), 2u);  // the first burst at once

    auto bodies = [&] { return line().size() + (runner().model ? 1 : 0); };
    size_t last = bodies();
    std::vector<double> bursts;  // seconds after the wall was seen
    ASSERT_TRUE(RunUntil(
        [&] {
            if (bodies() < last) bursts.push_back(engine::Engine::current().clock().time - start);
            last = bodies();
            return director().levelEnded();
        },
        nullptr, 600));
    const float pause = GameParameters::Instance().delayBetweenExplosionsEndgame;
    ASSERT_EQ(bursts.size(), 3u);
    for (size_t i = 0; i < bursts.size(); ++i) EXPECT_NEAR(bursts[i], pause * (i + 1), 1.5 * kDt) << i;
    EXPECT_EQ(Count("Characters goes boom"), 4);
    EXPECT_EQ(Count("Game over"), 1);
    EXPECT_EQ(PlayerDirector::instance->coins, coinsBefore + 20);
}

// At the end wall the runner and its line stay where they are while the bodies burst: flying on
// would carry them through the wall and past the end of the course.
TEST_F(EndOfCourseTest, AtTheEndWallTheLineStopsWhileItsBodiesBurst) {
    Fly(3);
    GameManager::instance->setGameState(GameState::EndPhase);
    const float before = runner().transform().position().z;
    engine->RunFrame(kDt);
    const engine::Vec3 runnerAt = runner().transform().position();
    ASSERT_GT(runnerAt.z, before);  // flying
    runner().NoMoreHoops();
    std::vector<engine::Vec3> followersAt;
    for (const auto& f : line()) followersAt.push_back(f->transform().position());
    for (int i = 0; i < 20 && !director().levelEnded(); ++i) {
        engine->RunFrame(kDt);
        EXPECT_NEAR(runner().transform().position().z, runnerAt.z, 1e-4f);
        for (size_t k = 0; k < line().size(); ++k)
            EXPECT_NEAR(line()[k]->transform().position().z, followersAt[k].z, 1e-4f);
    }
}

}  // namespace
}  // namespace game
