// Tests: game/ui/panel_game.cpp, game/runner/player_manager.cpp, game/sound/sound_manager.cpp
// "Go!" means go: from the countdown's last word to the runner's first hop, as the sound log of
// `play --headless --verbose` tells it, on the first level and on its retry.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace game::testing {
namespace {

constexpr double kDt = 0.0166667;

// The frame of a "[frame N] debug: sound: <effect> ..." line, when it is one.
std::optional<long> SoundFrame(const std::string& line, const std::string& effect) {
    if (line.find("] debug: sound: " + effect + " ") == std::string::npos) return std::nullopt;
    return std::stol(line.substr(line.find(' ') + 1));
}

TEST(GoToHop, TheFirstHopFollowsGoWithinASecondAndAHalfOnTheFirstLevelAndItsRetry) {
    TempDir data;
    // The idle player loses the first level and retries it.
    const GameExit e = RunGame({"--headless", "--autoplay=idle", "--levels", "2", "--seed", "1", "--dt",
                                "0.0166667", "--verbose", "--data-dir", data.path().string()});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::vector<std::string> levels = e.outLines();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].rfind("level=1 ", 0), 0u) << levels[0];
    EXPECT_NE(levels[0].find("result=lost"), std::string::npos) << levels[0];
    EXPECT_EQ(levels[1].rfind("level=1 ", 0), 0u) << levels[1];

    std::vector<double> waits;  // seconds from each "Go!" to the hop after it
    long go = -1;               // the last "Go!" not yet followed by a hop
    for (const std::string& line : e.errLines()) {
        if (auto at = SoundFrame(line, "Go")) go = *at;
        if (auto at = SoundFrame(line, "Hop"); at && go >= 0) {
            waits.push_back(static_cast<double>(*at - go) * kDt);
            go = -1;
        }
    }
    ASSERT_EQ(waits.size(), 2u) << e.err;
    for (double wait : waits) {
        // The opening and the runner's one-second start come first, and nothing more.
        EXPECT_GE(wait, 1.0);
        EXPECT_LE(wait, 1.5);
    }
}

}  // namespace
}  // namespace game::testing
