// Tests: app/options.cpp, app/session.cpp, engine/platform/desktop/system_languages.cpp, game/ui/language_choice.cpp
// The language on the command line: the levels play and print the same in every language, and a
// code the game does not have stops the run before it starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace game {
namespace {

std::vector<std::string> Level(const std::vector<std::string>& extra,
                               const testing::GameOptions& options = {}) {
    TempDir data;
    std::vector<std::string> args = {
        "--headless", "--autoplay", "--levels",  "1",          "--seed",
        "4",          "--dt",       "0.0166667", "--data-dir", data.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const testing::GameExit e = testing::RunGame(args, options);
    EXPECT_EQ(e.code, 0) << e.err;
    return e.outLines();
}

TEST(LanguageOption, LevelLinesReadTheSameInEveryLanguage) {
    const std::vector<std::string> english = Level({});
    ASSERT_EQ(english.size(), 1u);
    for (const std::string code : {"de", "ru", "pt-BR"})
        EXPECT_EQ(Level({"--language", code}), english) << code;
    // From the system too.
    testing::GameOptions russian;
    russian.env = {{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}};
    EXPECT_EQ(Level({}, russian), english);
}

// Checked with the other options: no window tried, no sound device, the data folder untouched.
TEST(LanguageOption, AnUnknownCodeIsABadOptionBeforeAnythingOpens) {
    testing::GameOptions noDisplay;
    noDisplay.env = {
        {"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    const std::pair<std::vector<std::string>, testing::GameOptions> runs[] = {
        {{"--headless", "--frames", "1"}, {}},
        {{"--frames", "1"}, noDisplay},  // a window would be tried, and said to fail, before the store
    };
    for (const auto& [args, options] : runs) {
        TempDir data;
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--language", "xx", "--data-dir", data.path().string()});
        const testing::GameExit e = testing::RunGame(all, options);
        SCOPED_TRACE(args.front());
        EXPECT_EQ(e.code, 2);
        EXPECT_EQ(e.err, "play: --language: unknown language 'xx' (known: en, es, pt-BR, fr, de, ru)\n");
        EXPECT_TRUE(e.out.empty()) << e.out;
        EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "the store was opened";
    }
}

}  // namespace
}  // namespace game
