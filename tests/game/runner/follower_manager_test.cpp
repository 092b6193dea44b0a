// Tests: game/runner/follower_manager.cpp, game/runner/spawned_characters.cpp
// Followers behind a real runner: they run where it ran and hop as it hopped there, hurry in the
// end phase, and snake in flight towards the body ahead of them.

#include "game/runner/follower_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/game_content.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/spawned_characters.h"
#include "tests/game/runner/runner_fixture.h"

namespace game {
namespace {

using engine::Vec3;

class FollowerTest : public testing::RunnerFixture {
  protected:
    FollowerTest() {
        content::RegisterGameContent();  // the follower template and its effects
        GameParameters& p = GameParameters::Instance();
        p.followersDistance = 4;
        p.accelerateFactor = 2;
        p.speedForwardEndgame = 12;
        p.endGamePlayerHeight = 2;
    }
    ~FollowerTest() override { PrefabsManager::Unload(); }

    SpawnedCharacters& registry = engine::GameObject::Create("followers").AddComponent<SpawnedCharacters>();
};

// The leader's body height at each distance it walked, looked up between two frames of one loop
// (a landing is a kink that a straight line across it would cut).
struct HeightTrace {
    std::vector<std::pair<float, float>> samples;  // walkedDistance, body height
    std::optional<float> At(float w) const {
        auto hi = std::lower_bound(samples.begin(), samples.end(), std::pair{w, -1e9f});
        if (hi == samples.begin() || hi == samples.end()) return std::nullopt;
        auto lo = hi - 1;
        if (std::floor(lo->first / 10) != std::floor(hi->first / 10)) return std::nullopt;
        return lo->second + (hi->second - lo->second) * (w - lo->first) / (hi->first - lo->first);
    }
};

TEST_F(FollowerTest, FollowersStandWhereTheLeaderStoodAndHopAsItHopped) {
    const Vec3 origin{2, 0, -4};
    StartLevel(origin, engine::Euler(0, 90, 0));  // forward is +x
    HeightTrace leader;
    bool raisedHopReplayed = false;
    int compared = 0;
    for (int frame = 0; frame < 60 * 12 && runner->walkedDistance < 70; ++frame) {
        const float w = runner->walkedDistance;
        if (registry.spawnedCharacters.empty() && w >= 11)
            for (int i = 0; i < 3; ++i) registry.AddNewCharacter(*runner);
        if (w >= 12 && w < 16) runner->DoPress();  // a hold in loop 1 raises loop 2's hop
        if (w >= 16 && runner->holding) runner->DoRelease();
        engine.RunFrame(kDt);
        leader.samples.emplace_back(runner->walkedDistance, runner->model->transform().localPosition().y);
        for (const auto& follower : registry.spawnedCharacters) {
            const FollowerManager& f = *follower;
            ASSERT_EQ(f.statePlayer, StatePlayer::Movement);
            const float at = f.walkedDistance;
            ASSERT_LT(glm::distance(f.transform().position(), origin + Vec3(at, 0, 0)), 1e-3f) << at;
            const std::optional<float> height = leader.At(at);
            if (!height) continue;
            ASSERT_NEAR(f.model->transform().localPosition().y, *height, 0.01f) << "at " << at;
            ++compared;
            raisedHopReplayed = raisedHopReplayed || *height > 4;
        }
    }
    ASSERT_EQ(registry.spawnedCharacters.size(), 3u);
    EXPECT_GT(registry.spawnedCharacters.back()->walkedDistance, 40);
    EXPECT_GT(compared, 1000);
    EXPECT_TRUE(raisedHopReplayed);
}

TEST_F(FollowerTest, InTheEndPhaseRunningFollowersCoverAccelerateFactorTimesTheDistance) {
    FollowerManager& f = registry.AddNewCharacter(*runner);
    struct Case {
        GameState state;
        float walked;  // 15: the top of a plain hop; 20: the ground, where hops move faster
        float speed;   // units per second
    };
    const Case cases[] = {{GameState::Game, 15, 10},
                          {GameState::Game, 20, 12.5f},
                          {GameState::EndPhase, 15, 20},
                          {GameState::EndPhase, 20, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.state) << " at " << c.walked);
        holder->setGameState(c.state);
        f.walkedDistance = c.walked;
        const Vec3 before = f.transform().position();
        engine.RunFrame(kDt);
        EXPECT_NEAR(f.walkedDistance - c.walked, c.speed * kDt, 1e-4f);
        EXPECT_NEAR(glm::distance(f.transform().position(), before), c.speed * kDt, 1e-4f);
    }
}

// A flying follower closes maxDragForce / snakingFactor of its sideways gap to the body ahead
// each frame, so the line lags and snakes; from a ratio of 1 it snaps onto that body's line.
TEST_F(FollowerTest, FlyingFollowersSnakeTowardsTheBodyAheadAndRiseToFlightHeight) {
    struct Case {
        float maxDragForce, snakingFactor, gap;
        float firstStep, secondStep;
    };
    const Case cases[] = {{1, 4, 2, 0.5f, 0.375f},
                          {1, 4, -2, -0.5f, -0.375f},
                          {2, 5, 3, 1.2f, 0.72f},
                          {4, 4, 2, 2, 0},
                          {8, 4, -2, -2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.maxDragForce << " / " << c.snakingFactor << ", gap " << c.gap);
        GameParameters::Instance().maxDragForce = c.maxDragForce;
        GameParameters::Instance().snakingFactor = c.snakingFactor;
        FollowerManager& f = registry.AddNewCharacter(*runner);
        f.statePlayer = StatePlayer::EndGame;
        engine::Transform& ahead = engine::GameObject::Create("ahead").transform();
        ahead.setPosition(f.transform().position() + f.transform().right() * c.gap);
        f.referenceTransform = ahead;
        engine::Transform& body = f.model->transform();
        const float startHeight = body.localPosition().y;
        const Vec3 start = f.transform().position();
        engine.RunFrame(kDt);
        const Vec3 first = f.transform().position();
        engine.RunFrame(kDt);
        const Vec3 second = f.transform().position();
        EXPECT_NEAR(glm::dot(first - start, f.transform().right()), c.firstStep, 1e-4f);
        EXPECT_NEAR(glm::dot(second - first, f.transform().right()), c.secondStep, 1e-4f);
        EXPECT_NEAR(glm::dot(second - first, f.transform().forward()), 12 * kDt, 1e-4f);
        // 5 % of the way up to the flight height each frame.
        const float afterOne = startHeight + (2 - startHeight) * 0.05f;
        EXPECT_NEAR(body.localPosition().y, afterOne + (2 - afterOne) * 0.05f, 1e-4f);
        registry.DeleteAllCharacters();
    }
}

}  // namespace
}  // namespace game
