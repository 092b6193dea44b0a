// Tests: game/runner/cannon_animator.cpp, game/runner/player_manager_end_phase.cpp, game/ui/finger_swipe_anim.cpp
// The cannon of a real level, in order: the runner shrinks into it, the followers gather, the
// cannon loads, the hand shows, and only the player's press fires the runner and then each
// follower in turn.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/touch_input.h"
#include "game/core/game_parameters.h"
#include "game/core/menu_director.h"
#include "game/level/level_manager.h"
#include "game/runner/cannon_animator.h"
#include "game/runner/spawned_characters.h"
#include "game/ui/finger_swipe_anim.h"
#include "game/ui/panel_game.h"
#include "support/game_scene.h"

namespace game {
namespace {

class CannonPlayTest : public testing::GameSceneTest {
  protected:
    static bool HandShown() { return MenuDirector::instance->panelGame->finger->gameObject().activeSelf(); }
    static void Press() {
        engine::Touch t;
        t.fingerId = 3;
        t.position = {270, 300};
        engine::Engine::current().service<engine::TouchInput>().Inject(t);
    }
};

TEST_F(CannonPlayTest, TheRunnerThenEachFollowerLeavesOnlyAfterThePress) {
    // The bot plays the course; the cannon is ours.
    content::Bot bot;
    ASSERT_TRUE(RunUntil(
        [&] { return state() == GameState::EndPhase && runner().statePlayer == StatePlayer::Waiting; },
        &bot));
    const std::vector<engine::Ref<FollowerManager>> line = SpawnedCharacters::Instance()->spawnedCharacters;
    ASSERT_GE(line.size(), 2u);
    const engine::Animator& cannon = *director().currentLevel().cannonAnimator->animator;
    const GameParameters& p = GameParameters::Instance();
    const double entered = engine::Engine::current().clock().time;

    std::optional<double> gathered, loaded, hand, pressed, shot, runnerOut;
    std::vector<std::optional<double>> out(line.size());
    std::optional<float> halfShrunk;
    // Until each follower was shot or, at the tail, taken by a target before its turn.
    auto settled = [&] {
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] && !out[i]) return false;
        return true;
    };
    for (int frame = 0; frame < 60 * 20 && !(runnerOut && settled()); ++frame) {
        engine->RunFrame(kDt);
        const double t = engine::Engine::current().clock().time;
        if (!halfShrunk && t - entered >= 0.5) halfShrunk = runner().transform().localScale().x;
        bool allWaiting = true;
        for (const auto& f : line) allWaiting = allWaiting && f->statePlayer == StatePlayer::Waiting;
        if (!gathered && allWaiting) gathered = t;
        if (!loaded && cannon.currentStateName() == "loaded") loaded = t;
        if (!hand && HandShown()) hand = t;
        // The routine must wait for the finger: half a second with the hand up, then press.
        if (hand && !pressed && t - *hand >= 0.5) {
            EXPECT_EQ(runner().statePlayer, StatePlayer::Waiting);
            Press();
            pressed = t;
        }
        if (!shot && cannon.currentStateName() == "fire") {
            shot = t;
            EXPECT_FALSE(HandShown());
        }
        if (!runnerOut && runner().statePlayer == StatePlayer::EndGame) {
            runnerOut = t;
            EXPECT_EQ(runner().transform().localScale(), engine::Vec3(1));
        }
        for (size_t i = 0; i < line.size(); ++i)
            if (!out[i] && line[i] && line[i]->statePlayer == StatePlayer::EndGame) out[i] = t;
    }
    ASSERT_TRUE(halfShrunk && gathered && loaded && hand && pressed && shot && runnerOut && settled());
    EXPECT_GT(*halfShrunk, 0.0f);
    EXPECT_LT(*halfShrunk, 1.0f);
    // One frame of slack for each wait.
    const double frame = kDt * 1.01;
    EXPECT_LE(*gathered, *loaded);
    EXPECT_NEAR(*hand - *loaded, 1.0, frame);
    EXPECT_GT(*shot, *pressed);
    EXPECT_LE(*shot - *pressed, frame);
    EXPECT_NEAR(*runnerOut - *shot, 0.2, frame);
    // In line order, one delay apart; those the targets took from the tail were never shot.
    ASSERT_TRUE(out[0] && out[1]);
    double previous = *runnerOut;
    for (size_t i = 0; i < out.size() && out[i]; ++i) {
        EXPECT_NEAR(*out[i] - previous, p.delayBetweenCannonShots, frame) << i;
        previous = *out[i];
    }
}

}  // namespace
}  // namespace game
