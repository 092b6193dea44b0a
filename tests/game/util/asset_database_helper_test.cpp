// Tests: game/util/asset_database_helper.cpp
#include "game/util/asset_database_helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/temp_dir.h"

namespace game {
namespace {

using AssetDatabaseHelper::GetUniqueFileName;

TEST(AssetDatabaseHelper, GetUniqueFileNameSkipsNamesInUse) {
    TempDir dir;
    EXPECT_EQ(GetUniqueFileName(dir.path(), "shot", ".png"), "shot000.png");
    std::ofstream(dir.path() / "shot000.png");
    std::ofstream(dir.path() / "shot001.png");
    std::ofstream(dir.path() / "shot002");  // no extension: does not count
    // 000 and 001 are taken and the bare shot002 is another name, so 002 is the first free number.
    EXPECT_EQ(GetUniqueFileName(dir.path(), "shot", ".png"), "shot002.png");
    EXPECT_EQ(GetUniqueFileName(dir.path(), "shot", ".png", false), "shot002");

    std::filesystem::create_directory(dir.path() / "sub");
    // Numbering looks in the subfolder, where nothing is taken yet, and the folder stays in the
    // result.
    EXPECT_EQ(GetUniqueFileName(dir.path(), "sub/shot", ".png"), "sub/shot000.png");
}

TEST(AssetDatabaseHelper, NamesOutsideThePathAreRejected) {
    TempDir dir;
    // Three ways out: straight up, up by more levels than the name went down, and an absolute
    // path.
    for (const char* name : {"../shot", "sub/../../shot", "/etc/shot"}) {
        EXPECT_THROW(GetUniqueFileName(dir.path(), name, ".png"), std::invalid_argument) << name;
    }
    // The extension is checked as well, because it becomes part of the path.
    EXPECT_THROW(GetUniqueFileName(dir.path(), "shot", "/../../x"), std::invalid_argument);
    EXPECT_EQ(AssetDatabaseHelper::SaveAsset(42, dir.path().string(), "a"), "");
}

}  // namespace
}  // namespace game
