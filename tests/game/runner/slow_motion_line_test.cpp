// Tests: game/runner/follower_manager.cpp, game/runner/player_manager.cpp, game/core/time_controller.cpp
// Slow motion as the line lives it: the runner and its followers move by game time, so a hold
// that slows time slows them per real second while each follower stays where the runner stood
// the same game time before; and a hold carried across a loop boundary eases down from the
// normal rate again.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "game/core/prefabs_manager.h"
#include "game/runner/follower_manager.h"
#include "game/runner/spawned_characters.h"
#include "tests/game/runner/runner_fixture.h"

namespace game {
namespace {

class SlowMotionLineTest : public testing::RunnerFixture {
  protected:
    SlowMotionLineTest() {
        content::RegisterGameContent();  // the follower template and its effects
        GameParameters::Instance().followersDistance = 4;
    }
    ~SlowMotionLineTest() override { PrefabsManager::Unload(); }

    // When, on the game clock, the runner was at distance w (between two frames' samples).
    std::optional<double> RunnerReached(float w) const {
        auto hi = std::lower_bound(trace.begin(), trace.end(), w,
                                   [](const Sample& s, float at) { return s.walked < at; });
        if (hi == trace.begin() || hi == trace.end()) return std::nullopt;
        auto lo = hi - 1;
        return lo->time + (hi->time - lo->time) * (w - lo->walked) / (hi->walked - lo->walked);
    }

    struct Sample {
        double time;
        float walked;
    };
    std::vector<Sample> trace;  // the runner's distance by game clock, one sample a frame
    SpawnedCharacters& registry = engine::GameObject::Create("followers").AddComponent<SpawnedCharacters>();
};

TEST_F(SlowMotionLineTest, AHoldSlowsTheLinePerRealSecondAndEachFollowerKeepsItsGameTimeBehind) {
    StartLevel();
    RunTo(11);
    for (int i = 0; i < 2; ++i) registry.AddNewCharacter(*runner);
    // Game time the runner needed for the followers' distance: each one's lag, for good.
    std::vector<double> lags;
    std::vector<float> walked;
    int slowFrames = 0, normalFrames = 0;
    for (int frame = 0; frame < 60 * 4 && runner->walkedDistance < 40; ++frame) {
        const float w = runner->walkedDistance;
        if (w >= 12 && w < 18) runner->DoPress();  // loop 1: slows time, raises loop 2
        if (w >= 18 && runner->holding) runner->DoRelease();
        walked = {runner->walkedDistance};
        for (const auto& f : registry.spawnedCharacters) walked.push_back(f->walkedDistance);
        engine.RunFrame(kDt);
        trace.push_back({engine::Engine::current().clock().time, runner->walkedDistance});

        // A plain hop moves 10 to 12.5 units per second of game time: half that per real second
        // at half speed, for the runner and every follower alike.
        const float scale = engine::Engine::current().clock().stepDeltaTime() / kDt;
        const bool slow = scale<0.51f, normal = scale> 0.99f;
        slowFrames += slow;
        normalFrames += normal;
        const float plainHopsBelow = 20;  // the followers' hops below 20 are plain too
        for (size_t i = 0; i < walked.size(); ++i) {
            const float now =
                i == 0 ? runner->walkedDistance : registry.spawnedCharacters[i - 1]->walkedDistance;
            if (walked[i] >= plainHopsBelow || !(slow || normal)) continue;
            const float perRealSecond = (now - walked[i]) / kDt;
            SCOPED_TRACE(::testing::Message() << "body " << i << " at " << walked[i]);
            EXPECT_GE(perRealSecond, (slow ? 5.0f : 10.0f) - 1e-3f);
            EXPECT_LE(perRealSecond, (slow ? 6.25f : 12.5f) + 1e-3f);
        }

        for (size_t i = 0; i < registry.spawnedCharacters.size(); ++i) {
            const std::optional<double> reached =
                RunnerReached(registry.spawnedCharacters[i]->walkedDistance);
            if (!reached) continue;
            const double lag = engine::Engine::current().clock().time - *reached;
            if (lags.size() <= i) lags.push_back(lag);
            EXPECT_NEAR(lag, lags[i], 2e-3) << "follower " << i << " at frame " << frame;
        }
    }
    EXPECT_GT(slowFrames, 20);
    EXPECT_GT(normalFrames, 20);
    ASSERT_EQ(lags.size(), 2u);
    // 4 and 8 units of plain hops, at 10 to 12.5 units a second of game time.
    for (size_t i = 0; i < lags.size(); ++i) {
        EXPECT_GT(lags[i], 4 * (i + 1) / 12.5) << i;
        EXPECT_LT(lags[i], 4 * (i + 1) / 10.0) << i;
    }
    EXPECT_TRUE(problems.empty());
}

// The ease is timed from the start of each loop's hold: carried over the boundary at 20, the
// rate goes back to timeScale at once and eases down to the slow rate again.
TEST_F(SlowMotionLineTest, AHoldAcrossALoopBoundaryEasesDownFromTheNormalRateAgain) {
    StartLevel();
    RunTo(17);
    runner->DoPress();
    std::optional<float> beforeBoundary;
    std::vector<std::pair<double, float>> after;  // game clock, rate, from the boundary on
    double crossed = 0;
    for (int frame = 0; frame < 60 * 3 && runner->walkedDistance < 26; ++frame) {
        const float w = runner->walkedDistance;
        engine.RunFrame(kDt);
        if (w < 20 && runner->walkedDistance >= 20) {
            beforeBoundary = engine::Engine::current().clock().timeScale;
            crossed = engine::Engine::current().clock().time;
        } else if (beforeBoundary) {
            after.emplace_back(engine::Engine::current().clock().time - crossed,
                               engine::Engine::current().clock().timeScale);
        }
    }
    ASSERT_TRUE(beforeBoundary);
    ASSERT_TRUE(runner->holding);
    EXPECT_LT(*beforeBoundary, 0.8f) << "the first loop's ease had not begun";
    ASSERT_GE(after.size(), 30u);
    // Within a frame or two of the boundary the rate is back up (the controller and the runner
    // step in either order), then it falls in a straight line, half a unit over 0.25 s.
    EXPECT_GT(std::max(after[0].second, after[1].second), 0.95f);
    for (const auto& [t, rate] : after) {
        if (t < 0.05) continue;
        EXPECT_NEAR(rate, std::max(0.5, 1 - 2 * t), 0.04) << t << " s after the boundary";
    }
    EXPECT_FLOAT_EQ(after.back().second, 0.5f);
}

}  // namespace
}  // namespace game
