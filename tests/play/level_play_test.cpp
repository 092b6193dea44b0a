// Whole levels of the real scene, headless, played by the bot through touches (buttons, holds,
// the cannon, the flight) over the real profile store and analytics file: what a run of
// `play --headless --autoplay --levels N` leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/bot.h"
#include "content/headless_session.h"
#include "game/core/game_director.h"
#include "game/input/touch_manager.h"
#include "support/game_scene.h"

namespace game {
namespace {

struct Played {
    content::LevelResult result;
    size_t touchReaders;  // began subscriptions left when the level ended
};

class BotSessionTest : public testing::GameSceneTest {
  protected:
    std::vector<Played> Play(int levels, content::BotStyle style) {
        content::Bot bot(style);
        std::vector<Played> played;
        session->Play(
            levels, kDt, [&] { bot.Step(); },
            [&](const content::LevelResult& r) {
                played.push_back({r, TouchManager::OnBeganTouch().count()});
            },
            60L * 300 * levels);
        return played;
    }

    // Whatever was won or lost: the profile advanced once per win and holds the rewards; each
    // level reported its start and its end under its slot's label.
    void ExpectStoredAndReported(const std::vector<Played>& played) const {
        int coins = 0, level = 1;
        for (const Played& p : played) {
            coins += p.result.reward;
            level += p.result.won ? 1 : 0;
        }
        EXPECT_EQ(StoredProfile(), "{\"nickname\":\"You\",\"coins\":" + std::to_string(coins) +
                                       ",\"level\":" + std::to_string(level) + "}");
        const auto lines = AnalyticsLines();
        ASSERT_EQ(lines.size(), 2 * played.size());
        for (size_t i = 0; i < played.size(); ++i) {
            const content::LevelResult& r = played[i].result;
            const std::string label = "Level" + std::to_string(r.slot);
            EXPECT_EQ(lines[2 * i]["event"], "level_started") << i;
            EXPECT_EQ(lines[2 * i]["label"], label) << i;
            EXPECT_EQ(lines[2 * i + 1]["event"], "level_finished") << i;
            EXPECT_EQ(lines[2 * i + 1]["label"], label) << i;
            EXPECT_EQ(lines[2 * i + 1]["fields"]["won"], r.won) << i;
            EXPECT_EQ(lines[2 * i + 1]["fields"]["score"], r.reward) << i;
        }
    }
};

TEST_F(BotSessionTest, FiveLevelsAreWonStoredAndReported) {
    const std::vector<Played> played = Play(5, content::BotStyle::good);
    ASSERT_EQ(played.size(), 5u);
    for (size_t i = 0; i < played.size(); ++i) {
        const content::LevelResult& r = played[i].result;
        EXPECT_TRUE(r.won) << r.Line();
        EXPECT_EQ(r.level, static_cast<int>(i) + 1) << r.Line();
        EXPECT_EQ(r.slot, static_cast<int>(i)) << r.Line();  // one slot per level while there are slots
        // A decent player: it gathers followers and flies through targets worth more than 1.
        EXPECT_GT(r.coins, 0) << r.Line();
        EXPECT_GE(r.followers, 5) << r.Line();
        EXPECT_GE(r.multiplier, 4.0f) << r.Line();
        EXPECT_EQ(r.reward, GameDirector::Reward(r.multiplier, r.coins)) << r.Line();
        // The won level let go of the finger: no began subscription is left over.
        EXPECT_EQ(played[i].touchReaders, 0u) << r.Line();
    }
    ExpectStoredAndReported(played);
}

TEST_F(BotSessionTest, ACarelessPlayerLosesLevelsAndPlaysThemAgain) {
    const std::vector<Played> played = Play(8, content::BotStyle::careless);
    ASSERT_EQ(played.size(), 8u);
    int losses = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const content::LevelResult& r = played[i].result;
        if (!r.won) {
            ++losses;
            // The coins as they are, no multiplier.
            EXPECT_EQ(r.reward, r.coins) << r.Line();
            EXPECT_EQ(r.multiplier, 1.0f) << r.Line();
        }
        if (i + 1 < played.size()) {
            EXPECT_EQ(played[i + 1].result.level, r.level + (r.won ? 1 : 0)) << r.Line();
        }
    }
    EXPECT_GE(losses, 1);
    ExpectStoredAndReported(played);
}

}  // namespace
}  // namespace game
