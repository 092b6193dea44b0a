// Tests: engine/platform/key_value_store.cpp, engine/platform/desktop/sqlite_key_value_storage.cpp, engine/platform/desktop/user_folders.cpp
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Exercises KeyValueStore against a real prefs.sqlite3 in a temporary directory that each test
// gets afresh. Several tests write through one store and read through another on the same
// directory, so a value counts only once it has reached the file. Two tests block the database,
// with a lock or with a directory in its place, and check that writes wait in memory and land
// later. The last one kills writer processes at varying moments and checks which generation of
// values they left behind.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    game::TempDir temp_;
    // Taken from temp_, which must stay declared above it, since members are initialized in the
    // order of their declaration.
    const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(KeyValueStoreTest, TypedValuesSurviveReopening) {
    {
        // The block ends this store before the next one opens, so the reads below can't come from
        // its memory.
        KeyValueStore store(dir_);
        store.SetString("PLAYER", R"({"nickname":"Zoë \"Z\"","coins":0,"level":1})");
        store.SetString("empty", "");
        store.SetInt("level", -7);
        store.SetFloat("speedDrag", 0.1f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetInt("retyped", 3);
        store.SetFloat("retyped", 2.5f);  // a write replaces the type as well as the value
    }
    KeyValueStore store(dir_);
    EXPECT_EQ(store.GetString("PLAYER"), R"({"nickname":"Zoë \"Z\"","coins":0,"level":1})");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("level"), -7);
    EXPECT_EQ(store.GetFloat("speedDrag"), 0.1f);
    // NaN is not equal to itself, hence isnan; a default of 1 would show that the value had been
    // lost.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
    EXPECT_EQ(store.GetFloat("retyped"), 2.5f);
}

TEST_F(KeyValueStoreTest, MissingOrMistypedKeysGiveTheDefault) {
    KeyValueStore store(dir_);
    store.SetString("name", "You");
    EXPECT_FALSE(store.HasKey("maxDragForce"));
    EXPECT_EQ(store.GetFloat("maxDragForce", 4.5f), 4.5f);
    // The key exists but holds a string, so asking for a number gives the caller's default rather
    // than a conversion.
    EXPECT_EQ(store.GetInt("name", 9), 9);
    EXPECT_EQ(store.GetFloat("name", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    KeyValueStore store(dir_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    store.Save();
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(KeyValueStoreTest, TheCurrentStoreIsTheOneOpenedAndGoesWithItsEngine) {
    {
        Engine engine;
        Engine::current().service<OpenStore>().Open(dir_).SetInt("x", 5);
        EXPECT_EQ(Engine::current().service<OpenStore>().store().GetInt("x"), 5);
        EXPECT_EQ(Engine::current().service<OpenStore>().store().path(), dir_ / "prefs.sqlite3");
        // Reopening the same directory sees what was written through the first connection.
        EXPECT_EQ(Engine::current().service<OpenStore>().Open(dir_).GetInt("x"), 5);
    }
    // A new Engine has no store yet: its first use opens the default directory.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied right away, because setenv may invalidate the pointer from getenv; after this, old
    // only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    {
        Engine engine;
        EXPECT_EQ(Engine::current().service<OpenStore>().store().path(),
                  dir_ / "xdg" / "hopline" / "prefs.sqlite3");
        // The key x was written under dir_, so its absence shows that this Engine opened another
        // database.
        EXPECT_FALSE(Engine::current().service<OpenStore>().store().HasKey("x"));
    }
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(KeyValueStoreTest, DefaultDirFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(KeyValueStore::DefaultDataDir(), std::filesystem::path("/srv/data/hopline"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The relative value is not used: the path falls back to one that ends in share/hopline.
    EXPECT_EQ(KeyValueStore::DefaultDataDir().filename(), "hopline");
    EXPECT_EQ(KeyValueStore::DefaultDataDir().parent_path().filename(), "share");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(KeyValueStoreTest, OpenFailureNamesThePath) {
    // A plain file can't have a directory below it, so here the constructor throws, unlike when
    // only the database file can't be opened.
    std::filesystem::path file = dir_ / "not-a-dir";
    { std::ofstream(file) << "x"; }
    try {
        KeyValueStore store(file / "sub");
        FAIL() << "opened a store below a plain file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST_F(KeyValueStoreTest, WritesALockKeepsOutWaitAndLandWithTheNextWrite) {
    KeyValueStore store(dir_);
    store.SetInt("kept", 1);
    store.SetInt("dropped", 2);
    std::vector<std::pair<LogLevel, std::string>> log;
    Log::SetSink([&](LogLevel level, std::string_view m) { log.emplace_back(level, m); });
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite3").c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first change, so
    // the store can't write until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // False says that the change has not reached the file; the store still keeps it in memory.
    EXPECT_FALSE(store.SetString("PLAYER", "won"));
    EXPECT_FALSE(store.SetInt("kept", 5));
    EXPECT_FALSE(store.DeleteKey("dropped"));
    // Reads see what waits; the outage is one error line with the file and the cause.
    EXPECT_EQ(store.GetString("PLAYER"), "won");
    EXPECT_EQ(store.GetInt("kept"), 5);
    EXPECT_FALSE(store.HasKey("dropped"));
    // The list is sorted by bytes, so capitals come first, and a waiting deletion counts as
    // unsaved just like a waiting value.
    EXPECT_EQ(store.unsavedKeys(), (std::vector<std::string>{"PLAYER", "dropped", "kept"}));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, LogLevel::Error);
    EXPECT_NE(log[0].second.find((dir_ / "prefs.sqlite3").string()), std::string::npos) << log[0].second;
    EXPECT_NE(log[0].second.find("locked"), std::string::npos) << log[0].second;
    EXPECT_FALSE(store.Save());

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    // This write takes the three waiting changes along, so it returns true and leaves nothing
    // unsaved.
    EXPECT_TRUE(store.SetFloat("speedDrag", 0.5f));
    Log::SetSink({});
    EXPECT_TRUE(store.unsavedKeys().empty());
    EXPECT_EQ(log.size(), 2u) << "and one line when writes land again";
    KeyValueStore reopened(dir_);
    EXPECT_EQ(reopened.GetString("PLAYER"), "won");
    EXPECT_EQ(reopened.GetInt("kept"), 5);
    EXPECT_FALSE(reopened.HasKey("dropped"));
    EXPECT_EQ(reopened.GetFloat("speedDrag"), 0.5f);
}

// A place the store cannot open for writing still gives a store: it plays from defaults, says so
// once, keeps the writes in memory and lands them once the place can be written.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeOpenedKeepsWritesUntilItCan) {
    const std::filesystem::path file = dir_ / "prefs.sqlite3";
    // A directory under the database's own name keeps SQLite from opening it, while dir_ itself
    // can still be written.
    std::filesystem::create_directories(file / "in-the-way");
    std::vector<std::pair<LogLevel, std::string>> log;
    Log::SetSink([&](LogLevel level, std::string_view m) { log.emplace_back(level, m); });
    KeyValueStore store(dir_);
    EXPECT_FALSE(store.HasKey("PLAYER"));
    EXPECT_FALSE(store.SetString("PLAYER", "won"));
    EXPECT_EQ(store.GetString("PLAYER"), "won");
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, LogLevel::Error);
    EXPECT_NE(log[0].second.find(file.string() + ": cannot write: "), std::string::npos) << log[0].second;
    EXPECT_NE(log[0].second.find("playing from defaults"), std::string::npos) << log[0].second;

    std::filesystem::remove_all(file);
    // With the directory gone, this write gets a database opened and lands together with the
    // waiting PLAYER.
    EXPECT_TRUE(store.SetInt("sound", 0));
    Log::SetSink({});
    EXPECT_TRUE(store.unsavedKeys().empty());
    EXPECT_TRUE(store.Save());
    KeyValueStore reopened(dir_);
    EXPECT_EQ(reopened.GetString("PLAYER"), "won");
    EXPECT_EQ(reopened.GetInt("sound", 1), 0);
}

TEST_F(KeyValueStoreTest, EntriesListEveryKeyWithItsTypedValue) {
    KeyValueStore store(dir_);
    store.SetString("b", "text");
    store.SetInt("a", 3);
    store.SetFloat("c", 0.25f);
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Entries come in key order, not in the order of writing: b, a, c went in and a, b, c comes
    // out.
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(std::get<int>(entries[0].value), 3);
    EXPECT_EQ(std::get<std::string>(entries[1].value), "text");
    EXPECT_EQ(std::get<float>(entries[2].value), 0.25f);
}

// Each string value carries its generation twice, so a torn value cannot pass as a whole one.
std::string Payload(int generation) {
    // The length varies from 200 to 249 and the letter from a to z, so neighbouring generations
    // differ in both text and, mostly, size. Generation 27 gives "27:", then 227 times 'b', then
    // ":27".
    return std::to_string(generation) + ":" + std::string(200 + generation % 50, 'a' + generation % 26) +
           ":" + std::to_string(generation);
}

// Reads the number before the first colon and accepts it only if the whole value equals that
// generation's Payload. A missing, cut or mixed value gives -1; text without a leading number
// makes atoi return 0, and the comparison then decides.
int GenerationOf(const std::string& value) {
    size_t colon = value.find(':');
    if (colon == std::string::npos) return -1;
    int g = std::atoi(value.substr(0, colon).c_str());
    return value == Payload(g) ? g : -1;
}

constexpr int kKeys = 8;

// A writer process: every generation rewrites all keys, then "gen", then reports the committed
// generation on the pipe. It runs until it is killed.
[[noreturn]] void WriterLoop(const std::filesystem::path& dir, int reportFd) {
    KeyValueStore store(dir);
    // Goes on from the stored generation, so the numbers keep rising across writers that were
    // killed.
    for (int g = store.GetInt("gen", 0) + 1;; ++g) {
        for (int k = 0; k < kKeys; ++k) store.SetString("key" + std::to_string(k), Payload(g));
        // Written after the keys on purpose: once gen reads g, all eight keys have been written
        // for g. In any other order the check on the keys in the test below would not hold.
        store.SetInt("gen", g);
        // Reported only after the writes have returned, so the parent never hears of a generation
        // that was not yet stored.
        if (write(reportFd, &g, sizeof g) != sizeof g) _exit(3);
    }
}

TEST_F(KeyValueStoreTest, KilledWritersLeaveOldOrNewValues) {
    std::mt19937 rng(1234);
    int lastReported = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriterLoop(dir_, fds[1]);
        }
        // The parent must drop its own write end, or the read loop below would block instead of
        // meeting the end of the pipe once the child is dead.
        close(fds[1]);
        // The delay is 2 to 26 ms, so kills fall at different points of a generation; the fixed
        // seed repeats the same delays on each run.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + rng() % 25));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with status " << status;
        for (int g; read(fds[0], &g, sizeof g) == sizeof g;) lastReported = g;
        close(fds[0]);

        KeyValueStore store(dir_);
        int gen = store.GetInt("gen", 0);
        // A committed generation is never lost; at most the one in flight may be added.
        ASSERT_GE(gen, lastReported) << "round " << round;
        ASSERT_LE(gen, lastReported + 1) << "round " << round;
        // With gen at 0 no generation was finished, so keys may be missing and there is nothing to
        // compare.
        for (int k = 0; k < kKeys && gen > 0; ++k) {
            // A key may be one ahead of gen when the kill fell between two keys: with gen at 7,
            // key0 to key2 can hold 8 while key3 to key7 still hold 7.
            int g = GenerationOf(store.GetString("key" + std::to_string(k)));
            ASSERT_TRUE(g == gen || g == gen + 1) << "round " << round << " key" << k << " gen " << g;
        }
    }
    EXPECT_GT(lastReported, 0) << "no writer got to commit anything";

    sqlite3* db = nullptr;
    // Read-only, so the check can't change the file it inspects.
    ASSERT_EQ(sqlite3_open_v2((dir_ / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // SQLite answers with a single row "ok" when it finds no damage.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
}  // namespace engine
