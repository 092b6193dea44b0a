// Tests: engine/platform/desktop/sqlite_salvage.cpp
#include "engine/platform/desktop/sqlite_salvage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/key_value_store.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes real stores through KeyValueStore, then damages or edits the database file on disk and
// checks which entries CarveEntries gets back from it. Each store lives in an inner block, so it
// is destroyed before the test touches its file.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening for both reading and writing keeps the existing contents, where writing alone would
// truncate the file. One byte is replaced and the length stays as it was, provided the offset lies
// inside the file.
void Overwrite(const fs::path& file, size_t at, char byte) {
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(static_cast<std::streamoff>(at))
        .put(byte);
}

// Every type comes back as it was stored, from a page SQLite refuses to read.
TEST(SqliteSalvage, CarvesTypedEntriesFromAPageWithADamagedHeader) {
    game::TempDir dir;
    const std::string nickname = "{\"nickname\":\"Zoë\",\"coins\":-5,\"level\":2147483647}";
    {
        KeyValueStore store(dir.path());
        store.SetString("PLAYER", nickname);
        store.SetString("empty", "");
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int
        // literal.
        store.SetInt("big", -2147483647 - 1);
        store.SetInt("small", 7);
        store.SetFloat("speedDrag", 0.08f);
        store.SetFloat("nan", std::nanf(""));
    }
    const fs::path file = dir.path() / "prefs.sqlite3";
    // With pages of 4096 bytes this is the first byte of the second page, where SQLite keeps the
    // page's type. 'X' is no valid type, so SQLite treats the page as corrupt.
    Overwrite(file, 4096, 'X');
    const auto carved = CarveEntries(file);
    // An assertion that stops the test, since at() below would throw for a missing key.
    ASSERT_EQ(carved.size(), 6u);
    EXPECT_EQ(std::get<std::string>(carved.at("PLAYER")), nickname);
    EXPECT_EQ(std::get<std::string>(carved.at("empty")), "");
    EXPECT_EQ(std::get<int>(carved.at("big")), -2147483647 - 1);
    EXPECT_EQ(std::get<int>(carved.at("small")), 7);
    EXPECT_EQ(std::get<float>(carved.at("speedDrag")), 0.08f);
    // NaN is unequal even to itself, so this entry cannot be compared with EXPECT_EQ like the
    // others.
    EXPECT_TRUE(std::isnan(std::get<float>(carved.at("nan"))));
}

// What was deleted lies on in freed pages; it must not come back.
TEST(SqliteSalvage, LeavesFreedPagesAndAFileThatIsNoStoreAlone) {
    game::TempDir dir;
    {
        KeyValueStore store(dir.path());
        store.SetString("PLAYER", "kept");
        // 200 values of 300 bytes are about 60,000 bytes, far more than one page holds, so
        // deleting them frees whole pages.
        for (int i = 0; i < 200; ++i) store.SetString("gone." + std::to_string(i), std::string(300, 'g'));
    }
    const fs::path file = dir.path() / "prefs.sqlite3";
    // Deleted the way a build of SQLite that leaves freed bytes as they were would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA secure_delete=OFF; DELETE FROM kv WHERE key LIKE 'gone.%'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Guards the test itself: had the deletion wiped the bytes, the check below would pass without
    // proving anything.
    ASSERT_NE(Bytes(file).find("gone.1"), std::string::npos) << "the deleted entries' bytes are still there";
    const auto carved = CarveEntries(file);
    ASSERT_EQ(carved.size(), 1u);
    EXPECT_EQ(std::get<std::string>(carved.at("PLAYER")), "kept");

    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is read.
    std::ofstream(dir.path() / "garbage", std::ios::binary) << std::string(8192, '\x0a');
    EXPECT_TRUE(CarveEntries(dir.path() / "garbage").empty());
    EXPECT_TRUE(CarveEntries(dir.path() / "missing").empty());
}

}  // namespace
}  // namespace engine
