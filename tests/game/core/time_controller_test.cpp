// Tests: game/core/time_controller.cpp
#include "game/core/time_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/game_parameters.h"

namespace game {
namespace {

class TimeControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameParameters& p = GameParameters::Instance();
        p.timeScale = 1;
        p.slowdownTimeScale = 0.2f;
        p.slowdownEaseTime = 0.5f;
        tc = &engine::GameObject::Create("time").AddComponent<TimeController>();
        tc->Setup();
        engine.RunFrames(3, 0.1f);
    }
    void TearDown() override { GameParameters::Unload(); }
    // Runs the per-frame step `seconds` of game time after the hold began (a frame of length 0
    // leaves the clock where it is).
    float RateAt(double seconds) {
        tc->lastSlowdownTime = engine.clock().time - seconds;
        engine.RunFrame(0);
        return engine.clock().timeScale;
    }

    engine::Engine engine;
    TimeController* tc = nullptr;
};

TEST_F(TimeControllerTest, RateEasesLinearlyToTheSlowRateOverTheEaseTime) {
    tc->SlowDown();
    const std::pair<double, float> table[] = {{0, 1}, {0.25, 0.6f}, {0.5, 0.2f}, {2.0, 0.2f}};
    for (auto [seconds, rate] : table) EXPECT_NEAR(RateAt(seconds), rate, 1e-5) << seconds << " s";
    EXPECT_TRUE(TimeController::Instance() == tc);
}

TEST_F(TimeControllerTest, ReleaseMidEaseRestoresTheNormalRateOnTheNextStep) {
    tc->SlowDown();
    EXPECT_NEAR(RateAt(0.25), 0.6f, 1e-5);
    tc->EndSlowDown();
    engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1);
}

TEST_F(TimeControllerTest, RepeatedSlowDownKeepsTheFirstStartTime) {
    tc->SlowDown();
    const double start = tc->lastSlowdownTime;
    engine.RunFrames(2, 0.1f);
    tc->SlowDown();
    EXPECT_EQ(tc->lastSlowdownTime, start);
    EXPECT_LT(engine.clock().timeScale, 1);
}

TEST_F(TimeControllerTest, SomeoneElsesPauseIsHeldButOwnSlowRatesAreAlwaysUndone) {
    engine.clock().SetTimeScale(0);  // a pause from elsewhere
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(engine.clock().timeScale, 0);

    // A slow rate driven below the pause threshold by this controller (the tuning record changed
    // at run time) must not freeze the game after the release.
    GameParameters::Instance().slowdownTimeScale = 0.0005f;
    tc->SlowDown();
    EXPECT_NEAR(RateAt(1.0), 0.0005f, 1e-7);
    tc->EndSlowDown();
    engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1);
}

}  // namespace
}  // namespace game
