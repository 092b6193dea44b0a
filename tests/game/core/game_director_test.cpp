#include "game/core/game_director.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GameDirectorReward, PaysWhatThePlayerIsShown) {
    struct Case {
        float multiplier;
        int coins;
        int reward;
    };
    const Case cases[] = {
        {2.5f, 37, 92},   // a true fraction is floored
        {1.3f, 90, 117},  // whole in decimal, though 1.3f * 90 is 116.99999
        {1.0f, 37, 37},   // no target taken
        {5.0f, 0, 0},     {1.2f, 5, 6}, {4.0f, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDirector::Reward(c.multiplier, c.coins), c.reward) << c.multiplier << " x " << c.coins;
}

}  // namespace
}  // namespace game
