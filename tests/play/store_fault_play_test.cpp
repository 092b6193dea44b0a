// Tests: game/core/player_director.cpp, engine/platform/key_value_store.cpp, engine/platform/desktop/sqlite_key_value_storage.cpp, game/ui/panel_result.cpp
// The store at the end of a level. Levels played while it will not take writes (another
// connection holds its write lock) must not notice beyond one logged line: every level ends with
// its result card, the progress lives on in memory, and it lands as soon as the store takes writes
// again. Each level's save reaches the store's file itself, not only its write-ahead log.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "content/bot.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/menu_director.h"
#include "game/core/player_director.h"
#include "game/ui/panel_result.h"
#include "support/game_scene.h"

namespace game {
namespace {

class LockedStoreTest : public testing::GameSceneTest {
  protected:
    LockedStoreTest() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level >= engine::LogLevel::Warning) problems.emplace_back(m);
        });
    }
    ~LockedStoreTest() override {
        engine::Log::SetSink({});
        if (holder) sqlite3_close(holder);
    }
    // A second connection takes the write lock and keeps it until Release.
    void Hold() {
        ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Release() {
        ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(holder);
        holder = nullptr;
    }
    // From the menu or a result card, through the next level.
    bool PlayLevel(content::Bot& bot) {
        const bool ended = RunUntil([&] { return !director().levelEnded(); }, &bot) &&
                           RunUntil([&] { return director().levelEnded(); }, &bot);
        // The result card comes up after the level ends, and stays up.
        RunUntil([] { return MenuDirector::instance->panelGameOver->isShowing; }, &bot, 120);
        return ended;
    }

    sqlite3* holder = nullptr;
    std::vector<std::string> problems;
};

TEST_F(LockedStoreTest, LevelsEndAndTheirProgressLandsOnceTheLockIsGone) {
    content::Bot bot;
    RunUntil([] { return PlayerDirector::instance.get() != nullptr; });
    const std::string before = StoredProfile();
    Hold();

    ASSERT_TRUE(PlayLevel(bot)) << "the level never ended";
    EXPECT_EQ(state(), GameState::GameOver);
    EXPECT_TRUE(MenuDirector::instance->panelGameOver->isShowing);
    EXPECT_EQ(PlayerDirector::instance->level, 2);
    EXPECT_GT(PlayerDirector::instance->coins, 0);
    const std::string won =
        engine::Engine::current().service<engine::OpenStore>().store().GetString("PLAYER");
    EXPECT_NE(won, before) << "reads see the progress that waits";
    PanelGameOver& card = *MenuDirector::instance->panelGameOver;
    EXPECT_TRUE(card.noticeUnsaved->activeSelf()) << "the card says the progress is not being saved";
    const float withNotice = card.card->rect().height;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find((dir.path() / "prefs.sqlite3").string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("locked"), std::string::npos) << problems[0];

    Release();
    ASSERT_TRUE(PlayLevel(bot)) << "the second level never ended";
    EXPECT_EQ(PlayerDirector::instance->level, 3);
    EXPECT_TRUE(engine::Engine::current().service<engine::OpenStore>().store().unsavedKeys().empty());
    EXPECT_FALSE(card.noticeUnsaved->activeSelf());
    EXPECT_FLOAT_EQ(card.card->rect().height, withNotice - card.noticeRoom)
        << "a card with nothing to say has no room left for the notice";
    EXPECT_EQ(problems.size(), 1u) << "one line for the whole outage";
    const std::string stored = StoredProfile();
    EXPECT_NE(stored.find("\"level\":3"), std::string::npos) << stored;
}

// Each level's save is folded into the store's file then, not only at quit: what a reader of the
// file alone (no write-ahead log) finds is the level just won.
TEST_F(LockedStoreTest, EachLevelsSaveReachesTheStoresFile) {
    content::Bot bot;
    ASSERT_TRUE(PlayLevel(bot)) << "the level never ended";
    sqlite3* file = nullptr;
    const std::string uri = "file:" + (dir.path() / "prefs.sqlite3").string() + "?immutable=1";
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
              SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file, "SELECT value FROM kv WHERE key = 'PLAYER'", -1, &read, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    const std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    sqlite3_finalize(read);
    sqlite3_close(file);
    EXPECT_NE(stored.find("\"level\":2"), std::string::npos) << stored;
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace game
