// Tests: game/core/game_director.cpp
#include "game/core/game_director.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/player_director.h"
#include "game/level/level_manager.h"
#include "support/game_scene.h"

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
        {5.0f, 0, 0},    {1.2f, 5, 6}, {4.0f, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDirector::Reward(c.multiplier, c.coins), c.reward) << c.multiplier << " x " << c.coins;
}

class GameDirectorSlots : public testing::GameSceneTest {
  protected:
    // Sets a level up at the profile's `level`; the slot it chose, after checking that the slot
    // alone is active and that its start was reported under its label.
    int SetupAt(int level) {
        PlayerDirector::instance->level = level;
        director().Setup();
        engine->RunFrame(kDt);
        const int slot = director().idLevel();
        for (int k = 0; k < static_cast<int>(director().listLevels.size()); ++k)
            EXPECT_EQ(director().listLevels[k]->gameObject().activeSelf(), k == slot) << k;
        const auto lines = AnalyticsLines();
        EXPECT_EQ(lines.back()["event"], "level_started");
        EXPECT_EQ(lines.back()["label"], "Level" + std::to_string(slot));
        return slot;
    }
};

TEST_F(GameDirectorSlots, TheLevelNumberPicksTheSlotUntilThePlayerIsPastThemAll) {
    director().listLevels.resize(3);
    EXPECT_EQ(SetupAt(1), 0);
    EXPECT_EQ(SetupAt(3), 2);
    // Past the last slot every set-up draws one anew, any of the three.
    std::set<int> drawn;
    for (int i = 0; i < 30; ++i) {
        const int slot = SetupAt(4);
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, 3);
        drawn.insert(slot);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(GameDirectorSlots, FinishersAreRecordedInOrderUntilTheNextSetup) {
    SetupAt(1);
    EXPECT_TRUE(director().listPositionPlayer().empty());
    PlayerManager& me = director().playerManagerMe();
    director().FinishIA(me);
    director().FinishPlayer(me);
    EXPECT_EQ(director().listPositionPlayer().size(), 2u);
    EXPECT_EQ(director().listPositionPlayer().front().get(), &me);
    SetupAt(1);
    EXPECT_TRUE(director().listPositionPlayer().empty());
}

}  // namespace
}  // namespace game
