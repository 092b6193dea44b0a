// Tests: game/runner/player_trajectory.cpp
#include "game/runner/player_trajectory.h"

#include <gtest/gtest.h>

#include "tests/game/runner/runner_fixture.h"

namespace game {
namespace {

// Builds a preview line as a child of the runner and checks its shape, its visibility in each
// phase tried and its answer to a bad spacing. Make configures the component, a frame or
// BuildPoints produces the points, and the heights are compared with the runner's own hop
// arithmetic.
class PlayerTrajectoryTest : public testing::RunnerFixture {
  protected:
    PlayerTrajectory& Make(float drawDistance, float spacing) {
        engine.BeginConstruction();  // fields are set before it wakes, as a scene builder does
        engine::GameObject& go = engine::GameObject::Create("trajectory", &runner->transform());
        auto& t = go.AddComponent<PlayerTrajectory>();
        t.lineRenderer = go.AddComponent<engine::LineRenderer>();
        t.playerManager = *runner;
        t.drawDistance = drawDistance;
        t.trajectoryPointsDistance = spacing;
        engine.EndConstruction();
        return t;
    }
};

TEST_F(PlayerTrajectoryTest, PreviewsTheHopsAheadOnlyInGame) {
    PlayerTrajectory& t = Make(10, 1);
    runner->Setup({0, 0, 0}, engine::kIdentity, "You", true);
    holder->setGameState(GameState::Menu);
    engine.RunFrame(kDt);
    EXPECT_FALSE(t.lineRenderer->enabled());

    holder->setGameState(GameState::Game);
    // Setting the distance directly puts the runner 2 units short of the loop boundary at 10, so
    // the points cover distances 8 to 17 and take in both a landing and the next peak.
    runner->walkedDistance = 8;
    runner->loopHoldingTime[0] = 0.5f;  // loop 1 flies a full hop
    engine.RunFrame(kDt);
    ASSERT_TRUE(t.lineRenderer->enabled());
    const auto& points = t.lineRenderer->positions();
    // A draw distance of 10 at a spacing of 1 gives offsets 0 to 9; the far end at 10 is left out.
    ASSERT_EQ(points.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(points[i].z, static_cast<float>(i));
        EXPECT_EQ(points[i].x, 0);
        EXPECT_NEAR(points[i].y, runner->EvaluateJumpHeight(static_cast<float>(i)), 1e-5);
    }
    EXPECT_NEAR(points[2].y, 0, 1e-4);  // landing at the end of loop 0
    EXPECT_NEAR(points[7].y, 9, 1e-4);  // loop 1's full peak, 15 units along

    holder->setGameState(GameState::EndPhase);
    engine.RunFrame(kDt);
    EXPECT_FALSE(t.lineRenderer->enabled());
}

TEST_F(PlayerTrajectoryTest, ASpacingThatNeverAdvancesTurnsThePreviewOff) {
    PlayerTrajectory& t = Make(10, 0);
    EXPECT_FALSE(t.enabled());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("trajectoryPointsDistance"), std::string::npos);
    holder->setGameState(GameState::Game);
    engine.RunFrame(kDt);  // would never return if it ran
    // A draw distance of 0 gives no points, not even one at the runner itself.
    EXPECT_TRUE(Make(0, 1).BuildPoints().empty());
}

}  // namespace
}  // namespace game
