// The hold decides the reward: the same seeded levels played by the three bot styles, a few
// levels each (bench/skill measures fifty), and what the idle player does and does not touch.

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

TEST(Skill, HoldingWinsWhereNotHoldingLosesAndEarnsAQuarterAtMost) {
    constexpr int kLevels = 4;
    const Tally good = Play(BotStyle::good, kLevels);
    const Tally careless = Play(BotStyle::careless, kLevels);
    const Tally idle = Play(BotStyle::idle, kLevels);
    EXPECT_EQ(good.won, kLevels);
    // The first level has gates that take followers where none are left: only a hold clears them.
    EXPECT_EQ(idle.won, 0);
    EXPECT_LE(idle.won, careless.won);
    EXPECT_LE(careless.won, good.won);
    EXPECT_LE(4 * idle.reward, good.reward);
    EXPECT_LT(careless.reward, good.reward);
    EXPECT_GT(careless.reward, idle.reward);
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
            // With the gates that take followers gone, not holding loses nothing.
            if (!cleared && state() == GameState::Game)
                for (Collectable* c : engine::FindObjectsOfType<Collectable>())
                    if (c->IsMultiplier() && c->collectableValue < 0) c->collected = cleared = true;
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

}  // namespace
}  // namespace game
