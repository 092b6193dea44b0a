// Tests: game/runner/player_manager.cpp
#include "game/runner/player_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_director.h"
#include "game/runner/player_input.h"
#include "tests/game/runner/runner_fixture.h"

namespace game {
namespace {

using testing::RunnerFixture;

struct HopCase {
    const char* name;
    float walked;
    std::map<int, float> holds;  // loop -> seconds held
    std::optional<float> exitDistance;
    float expected;
};

class HopHeight : public RunnerFixture, public ::testing::WithParamInterface<HopCase> {};

TEST_P(HopHeight, AtLoopDistance) {
    const HopCase& c = GetParam();
    runner->walkedDistance = c.walked;
    runner->loopHoldingTime.insert(c.holds.begin(), c.holds.end());
    if (c.exitDistance) PlayerManager::SetCrown(*c.exitDistance, 6);
    EXPECT_NEAR(runner->EvaluateJumpHeight(0), c.expected, 1e-4);
    // The same point seen from half a loop behind.
    runner->walkedDistance = c.walked - 5;
    EXPECT_NEAR(runner->EvaluateJumpHeight(5), c.expected, 1e-4);
}

constexpr std::nullopt_t kNoCrown = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Table, HopHeight,
    ::testing::Values(HopCase{"ground_at_loop_start", 10, {}, kNoCrown, 0},
                      HopCase{"plain_peak", 15, {}, kNoCrown, 3},
                      HopCase{"quarter_loop", 12.5f, {}, kNoCrown, 2.25f},
                      HopCase{"held_loop_raises_the_next", 55, {{4, 0.5f}}, kNoCrown, 9},
                      HopCase{"held_loop_own_hop_unchanged", 45, {{4, 0.5f}}, kNoCrown, 3},
                      HopCase{"half_hold_half_way_up", 55, {{4, 0.25f}}, kNoCrown, 6},
                      HopCase{"double_hold_counts_as_full", 55, {{4, 1.0f}}, kNoCrown, 9},
                      HopCase{"crown_loop_takes_the_exit_height", 35, {{2, 0.5f}}, 38.5f, 6},
                      HopCase{"first_loop_is_the_crown", 5, {}, 9.9f, 6},
                      HopCase{"far_along_the_course", 100005, {}, kNoCrown, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char* name;
    float jumpDuration;
    float holdSeconds;
    float peak;
};

class ReleaseRounding : public RunnerFixture, public ::testing::WithParamInterface<ReleaseCase> {};

// The release puts the next peak on a multiple of 3 units, whatever jumpDuration is.
TEST_P(ReleaseRounding, NextPeakOnAThreeUnitStep) {
    const ReleaseCase& c = GetParam();
    GameParameters::Instance().jumpDuration = c.jumpDuration;
    holder->setGameState(GameState::Game);
    const float loop = GameParameters::Instance().JumpLength();
    runner->walkedDistance = 4.2f * loop;
    runner->loopHoldingTime[4] = c.holdSeconds;
    runner->DoRelease();
    EXPECT_NEAR(runner->GetJumpHeight(4), c.peak, 1e-4);
    runner->walkedDistance = 5.5f * loop;
    EXPECT_NEAR(runner->EvaluateJumpHeight(0), c.peak, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, ReleaseRounding,
                         ::testing::Values(ReleaseCase{"short_hold_falls_back", 1, 0.1f, 3},
                                           ReleaseCase{"rounds_up", 1, 0.2f, 6},
                                           ReleaseCase{"rounds_to_the_top", 1, 0.4f, 9},
                                           ReleaseCase{"half_step_to_even_up", 1, 0.125f, 6},
                                           ReleaseCase{"half_step_to_even_down", 1, 0.375f, 6},
                                           ReleaseCase{"short_loops", 0.6f, 0.12f, 6},
                                           ReleaseCase{"long_loops", 1.5f, 0.3f, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerFixture, ZoomFollowsTheHoldsAndTheCurrentHop) {
    runner->loopHoldingTime[3] = 0.25f;  // half a hold: loop 4 peaks at 6
    const std::pair<float, float> table[] = {
        {12, 0},         // plain hops
        {32, 0.5f},      // first half of the held loop: its own hold
        {42, 0.5f},      // first half of the next loop: the previous hold
        {45, 0.5f},      // second half, at the raised peak: (6 - 3) / 6
        {47.5f, 0.25f},  // coming down it: (4.5 - 3) / 6
    };
    for (auto [walked, zoom] : table) {
        runner->walkedDistance = walked;
        EXPECT_NEAR(runner->ZoomFactor(), zoom, 1e-4) << walked;
    }
}

TEST_F(RunnerFixture, ForwardSpeedFallsWithTheCurrentHeight) {
    StartLevel();
    runner->loopHoldingTime[1] = 0.5f;                                           // loop 2 flies a full hop
    const std::pair<float, float> table[] = {{20, 1.25f}, {15, 1}, {25, 0.5f}};  // (walked, speed factor)
    for (auto [walked, factor] : table) {
        runner->walkedDistance = walked;
        runner->previousFrameLoop = PlayerManager::GetLoop(walked);
        const float h = runner->EvaluateJumpHeight(0);
        engine.RunFrame(kDt);
        EXPECT_NEAR((runner->walkedDistance - walked) / (kDt * 10), factor, 1e-3) << "height " << h;
    }
}

// Position and body follow from the state alone, frame after frame, through holds and releases:
// the body rides the hop curve, 4f(1 - f) of the way up to the loop's peak at a fraction f into
// the loop, plus the lift that is 0.2 on the ground and 0 at the top; each loop's peak is the one
// its trace line prints, plain hops 3 and the held loop's successor a higher step of 3.
TEST_F(RunnerFixture, RunnerPlaceIsAPureFunctionOfItsStateEveryFrame) {
    std::vector<std::string> trace;
    PlayerManager::TraceHops([&](const std::string& line) { trace.push_back(line); });
    const engine::Vec3 origin{2, 0, -4};
    const engine::Quat facing = engine::Euler(0, 90, 0);  // forward is +X
    StartLevel(origin, facing);
    Character* body = runner->model.get();
    ASSERT_NE(body, nullptr);
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 80) runner->DoPress();
        if (frame == 100) runner->DoRelease();
        engine.RunFrame(kDt);
        const float d = runner->walkedDistance;
        const engine::Vec3 expected = origin + engine::Vec3{d, 0, 0};
        ASSERT_NEAR(glm::distance(runner->transform().position(), expected), 0, 1e-4) << "frame " << frame;
        ASSERT_FALSE(trace.empty());
        const int loop = static_cast<int>(std::floor(d / 10));
        ASSERT_EQ(trace.back().rfind("loop=" + std::to_string(loop) + " ", 0), 0u) << trace.back();
        const float peak = std::stof(trace.back().substr(trace.back().find("height=") + 7));
        const double f = d / 10.0 - loop, curve = 4 * f * (1 - f);
        ASSERT_NEAR(body->transform().localPosition().y, curve * peak + (1 - curve) * 0.2, 1e-4)
            << "frame " << frame;
        const double turns = d / 20.0;
        const engine::Quat somersault =
            engine::Euler(static_cast<float>((turns - std::floor(turns)) * 360), 0, 0);
        ASSERT_GT(std::abs(glm::dot(body->rotateTransform->localRotation(), somersault)), 0.9999f);
    }
    const int loops = PlayerManager::GetLoop(runner->walkedDistance) + 1;
    ASSERT_EQ(static_cast<int>(trace.size()), loops);
    int raised = 0;
    for (int k = 0; k < loops; ++k) {
        EXPECT_EQ(trace[k].rfind("loop=" + std::to_string(k) + " ", 0), 0u);
        const bool plain = trace[k].find(" height=3.00 ") != std::string::npos;
        const bool higher = trace[k].find(" height=6.00 ") != std::string::npos ||
                            trace[k].find(" height=9.00 ") != std::string::npos;
        EXPECT_TRUE(plain || higher) << trace[k];
        raised += higher ? 1 : 0;
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(problems.empty());
}

TEST_F(RunnerFixture, HoldingSlowsTimeAndRaisesOnlyTheNextLoop) {
    StartLevel();
    RunTo(12);  // inside loop 1
    runner->DoPress();
    RunTo(15);
    EXPECT_LT(engine::Engine::current().clock().timeScale, 1);
    EXPECT_GT(runner->GetHoldingTime(1), 0);
    runner->DoRelease();
    engine.RunFrames(2, kDt);  // the runner's step ends the slow-down, the controller's restores the rate
    EXPECT_FLOAT_EQ(engine::Engine::current().clock().timeScale, 1);

    // Pressing again in the same loop neither counts nor slows time.
    const float rewritten = runner->GetHoldingTime(1);
    runner->DoPress();
    RunTo(18);
    EXPECT_FLOAT_EQ(engine::Engine::current().clock().timeScale, 1);
    EXPECT_EQ(runner->GetHoldingTime(1), rewritten);
    EXPECT_NEAR(runner->GetJumpHeight(0), 3, 1e-5);  // loop 1 itself flies a plain hop
    EXPECT_EQ(std::fmod(runner->GetJumpHeight(1), 3.0f), 0);
}

TEST_F(RunnerFixture, OnlyAHoldThatRaisesAHopHidesTheTutorialHand) {
    // Each raise hides the director's hand; the hand is shown again after each, to count them.
    GameDirector& director = engine::GameObject::Create("director").AddComponent<GameDirector>();
    int raised = 0;
    auto count = [&] {
        if (!director.showingHandTutorial) ++raised;
        director.showingHandTutorial = true;
    };
    director.showingHandTutorial = true;
    PlayerManager::SetCrown(75, 6);  // loop 7 hops into the exit
    StartLevel();
    auto holdBetween = [&](float from, float to) {
        RunTo(from);
        runner->DoPress();
        RunTo(to);
        runner->DoRelease();
        count();
    };
    holdBetween(12, 12.5f);  // 0.05 s: the hop still rounds to a plain one
    EXPECT_EQ(raised, 0);
    holdBetween(22, 25);  // 0.3 s: raised to 6 units, said on the release
    EXPECT_EQ(raised, 1);
    RunTo(32);
    runner->DoPress();
    RunTo(40.5f);  // held over the end of loop 3, which says it
    count();
    EXPECT_EQ(raised, 2);
    runner->DoRelease();  // too early in loop 4 to raise it
    RunTo(52);
    count();
    EXPECT_EQ(raised, 2);
    holdBetween(62, 65);  // loop 6: the next hop is the exit's whatever is held
    RunTo(71);
    EXPECT_EQ(raised, 2);
}

TEST_F(RunnerFixture, PressAndReleaseOutsidePlayChangeNothing) {
    runner->Setup({0, 0, 0}, engine::kIdentity, "You", true);
    for (GameState state : {GameState::Menu, GameState::GameOver}) {
        holder->setGameState(state);
        runner->DoPress();
        runner->DoRelease();
        EXPECT_FALSE(runner->holding);
        EXPECT_TRUE(runner->loopHoldingTime.empty());
    }
}

TEST_F(RunnerFixture, AHoldCarriedThroughTheResultScreenDoesNotReachTheNextLevel) {
    StartLevel();
    RunTo(12);
    runner->DoPress();
    RunTo(13);
    holder->setGameState(GameState::GameOver);  // the finger stays down through the result panel
    runner->DoRelease();                        // ignored in GameOver
    ASSERT_TRUE(runner->holding);

    StartLevel();
    EXPECT_FALSE(runner->holding);
    EXPECT_FALSE(runner->canHold);
    RunTo(35);
    EXPECT_FLOAT_EQ(engine::Engine::current().clock().timeScale, 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(runner->GetHoldingTime(k), 0) << "loop " << k;
}

TEST_F(RunnerFixture, SetupPlacesANewScaledBodyAndNamesTheRunner) {
    auto& label = engine::GameObject::Create("label", &runner->transform()).AddComponent<engine::TextMesh>();
    runner->nameText = label;
    runner->Setup({1, 2, 3}, engine::kIdentity, "Ana", true);
    engine::Ref<Character> first = runner->model;
    ASSERT_TRUE(first);
    EXPECT_EQ(label.text, "Ana");
    EXPECT_NEAR(first->transform().localScale().x, 1.15f, 1e-6);
    EXPECT_EQ(runner->CongaLength(), 0);
    EXPECT_TRUE(runner->playerInput);

    runner->Setup({1, 2, 3}, engine::kIdentity, "Ana", true);
    engine.RunFrame(kDt);
    EXPECT_FALSE(first);  // the old body is gone
    EXPECT_TRUE(runner->model);
    EXPECT_EQ(runner->gameObject().GetComponents<PlayerInput>().size(), 1u);
}

TEST_F(RunnerFixture, ARivalWaitsWhereItWasPlacedWithoutAnError) {
    runner->Setup({4, 0, 0}, engine::kIdentity, "Rival", false);
    holder->setGameState(GameState::Game);
    engine.RunFrames(120, kDt);
    EXPECT_EQ(runner->statePlayer, StatePlayer::Waiting);
    EXPECT_EQ(runner->walkedDistance, 0);
    EXPECT_EQ(runner->transform().position(), engine::Vec3(4, 0, 0));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(RunnerFixture, StartWaitsForTheGameCamera) {
    cameras->mainCamera->currentCamera = &View("menu view", GameState::Menu);
    GameParameters::Instance().cameraTransitionToGameDuration = 2;
    engine.RunFrame(kDt);  // the camera manager starts, on the menu viewpoint
    runner->Setup({0, 0, 0}, engine::kIdentity, "You", true);
    holder->setGameState(GameState::Game);
    engine.RunFrames(110, kDt);  // the main camera still blends from the menu viewpoint
    EXPECT_FALSE(MainCamera::Instance()->IsGameCamera());
    EXPECT_EQ(runner->statePlayer, StatePlayer::Waiting);
    engine.RunFrames(40, kDt);
    EXPECT_TRUE(MainCamera::Instance()->IsGameCamera());
    EXPECT_EQ(runner->statePlayer, StatePlayer::Waiting);  // one second of start animation first
    engine.RunFrames(60, kDt);
    EXPECT_EQ(runner->statePlayer, StatePlayer::Movement);
}

// The first step enters loop 0 as every later loop is entered, so a finger pressed in the
// opening and still down holds from the runner's first step; one lifted before it holds nothing.
TEST_F(RunnerFixture, APressInTheOpeningHoldsFromTheRunnersFirstStep) {
    for (const bool lifted : {false, true}) {
        SCOPED_TRACE(lifted ? "lifted before the start" : "held into the start");
        runner->Setup({0, 0, 0}, engine::kIdentity, "You", true);
        time->Setup();
        holder->setGameState(GameState::Game);
        engine.RunFrames(10, kDt);
        ASSERT_EQ(runner->statePlayer, StatePlayer::Waiting);
        runner->DoPress();
        if (lifted) runner->DoRelease();
        for (int i = 0; i < 200 && runner->walkedDistance == 0; ++i) engine.RunFrame(kDt);
        ASSERT_GT(runner->walkedDistance, 0);
        EXPECT_EQ(runner->previousFrameLoop, 0);
        EXPECT_EQ(runner->GetHoldingTime(0) > 0, !lifted);
        RunTo(7);
        EXPECT_EQ(engine::Engine::current().clock().timeScale < 1, !lifted);
        runner->DoRelease();
        EXPECT_NEAR(runner->GetJumpHeight(0), lifted ? 3 : 9, 1e-4);  // held through loop 0: a full hop
        engine.RunFrames(30, kDt);
    }
}

TEST_F(RunnerFixture, DragIsBrakedWhileRunningUnlessMovingAutomatically) {
    GameParameters::Instance().factorBrake = 4;  // used clamped: all of the drag goes at once
    StartLevel();
    runner->drag = {0.5f, 0};
    engine.RunFrame(kDt);
    EXPECT_EQ(runner->drag, engine::Vec2(0, 0));

    GameParameters::Instance().factorBrake = 0.5f;
    GameParameters::Instance().moveAutomaticallyForward = true;
    runner->drag = {0.5f, 0};
    engine.RunFrame(kDt);
    EXPECT_EQ(runner->drag, engine::Vec2(0.5f, 0));
}

TEST_F(RunnerFixture, AfterTheExitTheRunnerHopsOnAtBaseSpeed) {
    StartLevel();
    RunTo(12);
    runner->DoPress();
    holder->setGameState(GameState::EndPhase);
    runner->loopHoldingTime[1] = 0.5f;  // a full hop overhead: no slower for it
    runner->walkedDistance = 25;
    engine.RunFrame(kDt);
    EXPECT_NEAR(runner->walkedDistance - 25, kDt * 10, 1e-4);
    engine.RunFrame(kDt);
    EXPECT_FLOAT_EQ(engine::Engine::current().clock().timeScale, 1);  // a hold no longer slows time
}

}  // namespace
}  // namespace game
