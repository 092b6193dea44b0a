// Tests: content/headless_session.cpp, content/bot.cpp, game/core/game_director.cpp, game/core/player_director.cpp, game/input/touch_manager.cpp
// Whole levels of the real scene, headless, played by the bot through touches (buttons, holds,
// the cannon, the flight) over the real profile store and analytics file: what a run of
// `play --headless --autoplay --levels N` leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/bot.h"
#include "content/headless_session.h"
#include "game/core/player_director.h"
#include "game/input/touch_manager.h"
#include "support/game_scene.h"

namespace game {
namespace {

struct Played {
    content::LevelResult result;
    size_t touchReaders;  // began subscriptions left when the level ended
    int balance;          // the profile's coins when the level ended
};

// What a level pays by its printed line: the coins as they are when lost; when won, the coins
// times the multiplier shown (targets are worth tenths), rounded down.
int PaidFor(const content::LevelResult& r) {
    if (!r.won) return r.coins;
    const std::string line = r.Line();
    const size_t at = line.find("multiplier=") + 11;
    const std::string shown = line.substr(at, line.find(' ', at) - at);  // "<whole>.<tenth>"
    const int tenths = std::stoi(shown.substr(0, shown.size() - 2)) * 10 + (shown.back() - '0');
    return r.coins * tenths / 10;
}

class BotSessionTest : public testing::GameSceneTest {
  protected:
    std::vector<Played> Play(int levels, content::BotStyle style) {
        content::Bot bot(style);
        std::vector<Played> played;
        session->Play(
            levels, kDt, [&] { bot.Step(); },
            [&](const content::LevelResult& r) {
                played.push_back({r, TouchManager::OnBeganTouch().count(), PlayerDirector::instance->coins});
            },
            60L * 300 * levels);
        return played;
    }

    // Whatever was won or lost: each level paid into the profile what its line says it paid, by
    // the line's own figures; the profile advanced once per win; each level reported its start and
    // its end under its slot's label.
    void ExpectStoredAndReported(const std::vector<Played>& played) const {
        int coins = 0, level = 1;
        for (const Played& p : played) {
            EXPECT_EQ(p.result.reward, PaidFor(p.result)) << p.result.Line();
            EXPECT_EQ(p.balance - coins, p.result.reward) << p.result.Line();
            coins = p.balance;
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
        losses += r.won ? 0 : 1;
        if (i + 1 < played.size()) {
            EXPECT_EQ(played[i + 1].result.level, r.level + (r.won ? 1 : 0)) << r.Line();
        }
    }
    EXPECT_GE(losses, 1);
    ExpectStoredAndReported(played);
}

}  // namespace
}  // namespace game
