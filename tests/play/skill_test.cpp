// Tests: content/bot.cpp, content/level_content.cpp
// The hold decides the reward: the same seeded levels played by the four bot styles, a few
// levels each (bench/skill measures fifty), and what the idle and the always-holding players do
// and do not touch.

#include <gtest/gtest.h>

#include "content/bot.h"
#include "engine/core/game_object.h"
#include "game/level/collectable.h"
#include "support/bot_run.h"
#include "support/game_scene.h"

namespace game {
namespace {

using content::BotStyle;

struct Tally {
    int won = 0;
    int reward = 0;
};

Tally Play(BotStyle style, int levels) {
    Tally tally;
    const testing::BotRun run = testing::PlayFromScratch(style, levels, 1);
    EXPECT_EQ(static_cast<int>(run.levels.size()), levels);
    for (const content::LevelResult& r : run.levels) {
        tally.won += r.won ? 1 : 0;
        tally.reward += r.reward;
    }
    return tally;
}

TEST(Skill, HoldingForTheCourseWinsWhereNeverOrAlwaysHoldingLoses) {
    constexpr int kLevels = 4;
    const Tally good = Play(BotStyle::good, kLevels);
    const Tally careless = Play(BotStyle::careless, kLevels);
    const Tally idle = Play(BotStyle::idle, kLevels);
    const Tally hold = Play(BotStyle::hold, kLevels);
    EXPECT_EQ(good.won, kLevels);
    // The first level has gates that take followers where none are left: red gates on the ground
    // that only a full hop clears, and red gates hung high that only a lower hop passes under.
    EXPECT_EQ(idle.won, 0);
    EXPECT_EQ(hold.won, 0);
    EXPECT_LE(idle.won, careless.won);
    EXPECT_LE(careless.won, good.won);
    EXPECT_LE(4 * idle.reward, good.reward);
    EXPECT_LE(2 * hold.reward, good.reward);
    EXPECT_LT(careless.reward, good.reward);
    EXPECT_GT(careless.reward, idle.reward);
}

// Takes the gates that take followers off the course once the run starts, so that a bot style
// that never times its hops can play a whole level; true once they are gone.
bool ClearTakingGates(bool cleared, GameState now) {
    if (cleared || now != GameState::Game) return cleared;
    for (Collectable* c : engine::FindObjectsOfType<Collectable>())
        if (c->IsMultiplier() && c->collectableValue < 0) c->collected = cleared = true;
    return cleared;
}

class IdlePlayerTest : public testing::GameSceneTest {};

TEST_F(IdlePlayerTest, NeverHoldsOrSteersButTapsThroughToTheNextLevel) {
    content::Bot bot(BotStyle::idle);
    bool cleared = false, held = false, steered = false;
    const auto results = session->Play(
        1, kDt,
        [&] {
            bot.Step();
            if (!GameDirector::instance || GameManager::instance->gameState() == GameState::Menu) return;
            cleared = ClearTakingGates(cleared, state());  // then not holding loses nothing
            held = held || (runner().holding && state() == GameState::Game);
            steered = steered || runner().drag != engine::Vec2(0, 0);
        },
        {}, 60 * 300);
    ASSERT_TRUE(cleared);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].won) << results[0].Line();  // it pressed to fire the cannon
    EXPECT_FALSE(held);
    EXPECT_FALSE(steered);
}

class HoldPlayerTest : public testing::GameSceneTest {};

TEST_F(HoldPlayerTest, HoldsFromGoToTheCannonNeverSteersAndFiresIt) {
    content::Bot bot(BotStyle::hold);
    bool cleared = false, pressedAtGo = false, letGo = false, steered = false;
    int runFrames = 0;
    const auto results = session->Play(
        1, kDt,
        [&] {
            bot.Step();
            if (!GameDirector::instance || GameManager::instance->gameState() == GameState::Menu) return;
            cleared = ClearTakingGates(cleared, state());  // then holding throughout loses nothing
            const bool running = runner().statePlayer == StatePlayer::Movement;
            // The press of "Go!" reaches the runner before it starts.
            if (state() == GameState::Game && !running) pressedAtGo = pressedAtGo || runner().holding;
            if (state() == GameState::Game && running) ++runFrames;
            if ((state() == GameState::Game || state() == GameState::EndPhase) && running &&
                !runner().holding)
                letGo = true;
            steered = steered || runner().drag != engine::Vec2(0, 0);
        },
        {}, 60 * 300);
    ASSERT_TRUE(cleared);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].won) << results[0].Line();  // it pressed to fire the cannon
    EXPECT_TRUE(pressedAtGo);
    EXPECT_GT(runFrames, 600);
    EXPECT_FALSE(letGo);
    EXPECT_FALSE(steered);
}

}  // namespace
}  // namespace game
