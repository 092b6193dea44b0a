// Tests: app/main.cpp, content/bot.cpp, content/game_content.cpp, content/level_content.cpp, game/runner/player_manager.cpp, game/runner/follower_manager.cpp, game/level/level_manager.cpp, game/core/game_director.cpp
// Seeded headless runs of the whole game, good, careless and idle bots at 1/60 s and 1/30 s, end
// with exactly the lines in golden_levels.txt, frame counts included: a change to motion, timing
// or rules anywhere shows as a failure here. scripts/golden-levels rewrites the file on purpose.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

struct GoldenRun {
    std::vector<std::string> options;
    std::vector<std::string> lines;
};

const char* const kFile = HOPLINE_SOURCE_DIR "/tests/play/golden_levels.txt";

std::vector<GoldenRun> ReadGoldenRuns() {
    std::ifstream in(kFile);
    std::vector<GoldenRun> runs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("run:", 0) == 0) {
            std::istringstream words(line.substr(4));
            GoldenRun& run = runs.emplace_back();
            for (std::string word; words >> word;) run.options.push_back(word);
        } else if (!runs.empty()) {
            runs.back().lines.push_back(line);
        } else {
            ADD_FAILURE() << kFile << ": a line before the first run: " << line;
        }
    }
    return runs;
}

TEST(GoldenLevels, EverySeededRunPrintsItsPinnedLines) {
    const std::vector<GoldenRun> runs = ReadGoldenRuns();
    ASSERT_GE(runs.size(), 6u) << kFile << " holds too few runs (or cannot be read)";
    for (const GoldenRun& run : runs) {
        std::string name;
        for (const std::string& o : run.options) name += " " + o;
        SCOPED_TRACE("run:" + name);
        EXPECT_FALSE(run.lines.empty()) << "a run with no lines pins nothing";
        game::TempDir data;
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), run.options.begin(), run.options.end());
        args.insert(args.end(), {"--data-dir", data.path().string()});
        const game::testing::GameExit exit = game::testing::RunGame(args);
        EXPECT_EQ(exit.code, 0) << exit.err;
        EXPECT_EQ(exit.outLines(), run.lines) << "If the change is meant, scripts/golden-levels rewrites "
                                              << kFile << "; say why in the commit.";
    }
}

}  // namespace
