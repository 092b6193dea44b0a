// Tests: game/runner/follower_manager.cpp, game/runner/spawned_characters.cpp
// The followers at the end of a real course: each one runs until it reaches the exit (or a stop
// marker before it) and no further than one frame's step past it, then stands where it stopped,
// shrinks away over a second and stays in the line until the cannon fires it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "game/level/level_manager.h"
#include "game/runner/follower_manager.h"
#include "game/runner/spawned_characters.h"
#include "support/game_scene.h"

namespace game {
namespace {

class FollowersExitPlayTest : public testing::GameSceneTest {};

TEST_F(FollowersExitPlayTest, EachFollowerStopsAtTheExitAndShrinksInPlaceUntilItIsFired) {
    content::Bot bot;
    struct Stopped {
        engine::Vec3 at;
        double since;
    };
    std::map<const FollowerManager*, Stopped> stopped;
    size_t lineAtTheExit = 0;
    bool fired = false;
    for (int frame = 0; frame < 60 * 120 && !fired; ++frame) {
        bot.Step();
        engine->RunFrame(kDt);
        if (state() != GameState::Game && state() != GameState::EndPhase) continue;
        const auto& line = SpawnedCharacters::Instance()->spawnedCharacters;
        const engine::Transform& exit = *director().currentLevel().exitZone;
        const double now = engine::Engine::current().clock().time;
        if (!stopped.empty()) {
            EXPECT_GE(line.size(), lineAtTheExit) << "a stopped follower left the line";
        }
        for (const auto& ref : line) {
            const FollowerManager& f = *ref;
            const float ahead = f.transform().InverseTransformPoint(exit.position()).z;
            if (f.statePlayer == StatePlayer::EndGame) {
                fired = true;
                continue;
            }
            if (f.statePlayer == StatePlayer::Movement) {
                EXPECT_GT(ahead, 0) << "a follower ran on past the exit";
            } else if (f.statePlayer == StatePlayer::Waiting) {
                auto [it, first] = stopped.try_emplace(&f, Stopped{f.transform().position(), now});
                if (first) {
                    // Stopped within the step that reached the exit; a follower moves at most
                    // accelerateFactor x speedForward a second.
                    EXPECT_GT(ahead, -0.5f) << "stopped late, past the exit";
                    lineAtTheExit = std::max(lineAtTheExit, line.size());
                }
                EXPECT_EQ(f.transform().position(), it->second.at) << "a waiting follower moved";
                const double shrinking = now - it->second.since;
                const float scale = f.transform().localScale().x;
                if (shrinking > 1.01) {
                    EXPECT_NEAR(scale, 0, 1e-4f) << shrinking << " s after it stopped";
                } else if (shrinking > 0.05 && shrinking < 0.8) {
                    EXPECT_GT(scale, 0.01f) << shrinking << " s after it stopped";
                }
            }
        }
    }
    EXPECT_TRUE(fired) << "the cannon never fired a follower";
    EXPECT_GE(stopped.size(), 2u);
    EXPECT_EQ(stopped.size(), lineAtTheExit) << "every follower of the line stopped before the cannon";
}

}  // namespace
}  // namespace game
